#include "driver/utNorvoFirmwareUpgrader.h"

#include "base/Exception.h"
#include "driver/Messages.h"
#include "driver/ProgramFiles.h"
#include "driver/SettingsBackups.h"
#include "http/IdMultipartFormData.h"
#include "log/SupportLog.h"
#include "resources/ProductProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

TNorvoFirmwareUpgrader::TNorvoFirmwareUpgrader(IUpgraderView& form, TFirmwareSource firmware)
    : FForm(form),
      FLife(form),
      FPages(form),
      FRequests(form, FPages),
      FFirmware(std::move(firmware)),
      FWait([this](int milliseconds) { FForm.Waiting().Pause(milliseconds); })
{
    WireActions();
}

TNorvoFirmwareUpgrader::~TNorvoFirmwareUpgrader()
{
    // The commands outlive the driver inside the window; leave no handler
    // pointing at a destroyed object.
    FForm.SetNavigationHandlers({});
}

void TNorvoFirmwareUpgrader::WireActions()
{
    // The lambdas dispatch virtually when they run, so a concrete driver's
    // overrides are the handlers the user meets.
    FForm.SetNavigationHandlers(
        {[this](IUpgraderAction& a) { NextUpdate(a); }, [this](IUpgraderAction& a) { NextExecute(a); },
         [this](IUpgraderAction& a) { PreviousUpdate(a); }, [this](IUpgraderAction& a) { PreviousExecute(a); }});
}

namespace {

int PageIndex(TUpgraderPage page) { return static_cast<int>(page); }

// Shows the page that many places from the active one, when there is one.
void ShowPageBeside(TViewPages& pages, int steps)
{
    const int index = PageIndex(pages.ActivePage()) + steps;
    if (index >= 0 && index < kUpgraderPageCount)
        pages.ShowPage(static_cast<TUpgraderPage>(index));
}

}  // namespace

void TNorvoFirmwareUpgrader::NextUpdate(IUpgraderAction& sender)
{
    sender.SetEnabled(PageIndex(FPages.ActivePage()) < kUpgraderPageCount);
}

void TNorvoFirmwareUpgrader::NextExecute(IUpgraderAction&) { ShowPageBeside(FPages, +1); }

void TNorvoFirmwareUpgrader::PreviousUpdate(IUpgraderAction& sender)
{
    sender.SetEnabled(PageIndex(FPages.ActivePage()) > 1);
}

void TNorvoFirmwareUpgrader::PreviousExecute(IUpgraderAction&) { ShowPageBeside(FPages, -1); }

bool TNorvoFirmwareUpgrader::LogInForRestore()
{
    if (Login())
        return true;
    // After a failed upgrade the router may be on factory settings, which
    // have no password.
    const auto kept = qScopeGuard([this, typed = FTyped] { UsePasswords(typed); });
    UsePasswords({});
    if (Login())
        return true;
    if (!FPasswordPromptAllowed) {
        SupportLogLine(lcDriver(), QStringLiteral("Password prompt not shown: the password was not typed"));
        return false;
    }
    const std::optional<QString> typed = FForm.AskRouterPassword(Message(TMessageId::RestorePassword));
    if (!typed)
        return false;
    UsePasswords({*typed, *typed});
    return Login();
}

void TNorvoFirmwareUpgrader::RestoreSettingsAndRestart(const QString& fileName)
{
    const TRunLife::TRun run = FLife.BeginRun();
    FRequests.ResetAnswers();
    FVersionAtLogin.clear();
    FVersionAtEnd.clear();
    FResult = TRunResult::RestoreFailed;
    RunRestore(fileName);
    FResult = TRunResult::Restored;
}

void TNorvoFirmwareUpgrader::RefuseWhileWritingFlash() const
{
    const std::optional<QDateTime> until = TFlashWriteHolds().HeldUntil(FRouterURL);
    if (!until)
        return;
    SupportLogLine(lcDriver(), QStringLiteral("Nothing sent: the router may be writing its flash until %1")
                                   .arg(until->toString(Qt::ISODate)));
    throw Exception(Message(TMessageId::FlashWriteHold, {Value(until->toString(QStringLiteral("HH:mm")))}));
}

void TNorvoFirmwareUpgrader::RunRestore(const QString& fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    // The name goes into the upload's part header between quotes, which
    // have no escape for a quote or a line break: such a name is refused
    // here, before anything is asked or sent, and named on one line.
    if (!IdIsSendableFileName(QFile::encodeName(fileName).toStdString())) {
        FResult = TRunResult::Failed;
        QString oneLine = shown;
        oneLine.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
        SupportLogLine(lcDriver(), QStringLiteral("Restore not sent: the file name holds a quote or a line break"));
        throw Exception(Message(TMessageId::UnsendableRestoreName, {Value(oneLine)}));
    }
    // The file is checked before anything is asked or sent: a restore of
    // nothing would wipe the router.
    const QFileInfo file(fileName);
    if (!file.isFile() || !file.isReadable() || file.size() == 0) {
        FResult = TRunResult::Failed;
        throw Exception(Message(TMessageId::SettingsFileUnreadable, {Value(shown)}));
    }
    RefuseWhileWritingFlash();
    if (!LogInForRestore()) {
        SupportLogLine(lcDriver(), QStringLiteral("Restore not sent: no password logged in"));
        throw Exception(Message(TMessageId::RestoreNotLoggedIn, {Value(shown)}));
    }
    const TSettingsBackups backups;
    const bool recorded = backups.IsRecorded(fileName);
    {
        TRouterChange change(FLife);
        RestoreSettings(fileName);
        RestartRouter();
        // The restore took only if the router answered the upload (an error
        // ends here) and came back after the restart; for a recorded backup,
        // only with a login with the user's password, which a factory router
        // refuses (without a password, the router back is all there is).
        const bool proven =
            RouterCameBack() && (!recorded || GetPassword().empty() || Login());
        if (!proven) {
            SupportLogLine(lcDriver(), QStringLiteral("Restore not confirmed; file kept: %1").arg(fileName));
            throw Exception(Message(TMessageId::RestoreUnconfirmed, {Value(shown)}));
        }
    }
    if (recorded)
        backups.Forget(fileName);  // put back by the user's choice: the file stays theirs
    SupportLogLine(lcDriver(), QStringLiteral("Restore confirmed: %1").arg(fileName));
}

std::string TNorvoFirmwareUpgrader::GetURL() const { return FRouterURL.toStdString(); }

std::string TNorvoFirmwareUpgrader::GetPassword() const
{
    const QString configured = FTyped.Configuration.trimmed();
    if (!configured.isEmpty())
        return configured.toStdString();
    return FTyped.Express.trimmed().toStdString();
}

void TNorvoFirmwareUpgrader::UsePasswords(const TPasswords& passwords)
{
    FTyped = passwords;
    FForm.SetPasswords(passwords);
}

bool TNorvoFirmwareUpgrader::ShowOutcome(const TMessage& text, bool success, bool checkVersion)
{
    TMessage message = text;
    bool ok = success;
    if (checkVersion) {
        QString version;
        try {
            GetFirmwareVersion(version);
        } catch (const std::exception&) {
            version.clear();  // an unreadable version is a wrong version
        }
        FVersionAtEnd = version;
        if (version != QLatin1String(ProductProfile::TargetFirmwareVersion)) {
            message = Message(TMessageId::VersionMismatch).Then(Message(TMessageId::RetryAdvice));
            ok = false;
        }
    }
    FForm.ShowOutcome(message, ok);
    return ok;
}

void TNorvoFirmwareUpgrader::OfferBackup(const QString& file)
{
    FOfferedBackup = file;
    FForm.OfferBackup(file);
}

void TNorvoFirmwareUpgrader::ShowFirmwareVersion(const QString& version)
{
    FFirmwareVersion = version;
    FForm.ShowFirmwareVersion(version);
}

void TNorvoFirmwareUpgrader::CheckFirmware()
{
    const TRunLife::TRun run = FLife.BeginRun();
    FForm.SetReturnPage(TUpgraderPage::Outcome, TUpgraderPage::Configuration);
    const TBusyCursor busy(FForm.Waiting());
    FRequests.ResetAnswers();
    FVersionAtLogin.clear();
    FVersionAtEnd.clear();
    FResult = TRunResult::Failed;
    RefuseWhileWritingFlash();
    FResult = TRunResult::LoginFailed;
    if (Login()) {
        QString version;
        FResult = TRunResult::Failed;
        GetFirmwareVersion(version);
        FVersionAtLogin = version;
        ShowFirmwareVersion(version);
        if (FirmwareVersionShown())
            FResult = TRunResult::VersionRead;
        else
            ShowOutcome(Message(TMessageId::VersionUnreadable).Then(Message(TMessageId::RetryAdvice)), false, false);
    } else if (IsLegacyFirmware()) {
        FForm.ShowSupportLink(true);
        ShowOutcome(Message(TMessageId::LegacyFirmware).Then(Message(TMessageId::ManualUpgrade)), false, false);
    } else {
        FForm.ShowSupportLink(false);
        ShowOutcome(Message(TMessageId::LoginError).Then(Message(TMessageId::RetryAdvice)), false, false);
    }
}

QString TNorvoFirmwareUpgrader::NewSettingsFileName() const
{
    // Never the name of a file that exists: a kept backup or a copy of the
    // user's is not written over by default.
    return TSettingsBackups().NewBackupPath();
}

void TNorvoFirmwareUpgrader::SaveSettingsFromPage(const QString& fileName)
{
    const TRunLife::TRun run = FLife.BeginRun();
    RefuseWhileWritingFlash();
    // A pending backup may be the only copy of the router's settings from
    // before a failed upgrade; the router may now be on factory settings.
    if (TSettingsBackups().IsPending(fileName) &&
        !FForm.Confirm(Message(TMessageId::ReplacePendingBackup,
                               {Value(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()))})))
        return;
    SaveSettings(fileName);
}

void TNorvoFirmwareUpgrader::OfferPendingBackupAtStart()
{
    const TSettingsBackups backups;
    const std::optional<TBackupEntry> offer = backups.TakeStartOffer();
    if (!offer)
        return;
    const QString file = QDir::toNativeSeparators(offer->File);
    const TMessage text = Message(
        offer->State == TBackupState::Pending ? TMessageId::OfferPendingBackup : TMessageId::OfferKeptBackup,
        {Value(file)});
    switch (FForm.AskAboutBackup(text)) {
    case IUpgraderView::TBackupAnswer::Restore:
        FForm.OpenBackupRestore(offer->File);
        break;
    case IUpgraderView::TBackupAnswer::Forget:
        backups.Forget(offer->File);
        SupportLogLine(lcDriver(), QStringLiteral("Backup let go by the user (file kept): %1").arg(offer->File));
        break;
    case IUpgraderView::TBackupAnswer::Later:
        break;
    }
}

void TNorvoFirmwareUpgrader::OpenOfferedBackup() { FForm.OpenBackupRestore(FOfferedBackup); }
