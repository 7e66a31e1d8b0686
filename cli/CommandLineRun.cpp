#include "cli/CommandLineRun.h"

#include "base/SafeFile.h"
#include "cli/ExitCodes.h"
#include "cli/inputs/PasswordSource.h"
#include "driver/RunLife.h"
#include "driver/EndRequest.h"
#include "cli/BackupCommands.h"
#include "cli/CliMessages.h"
#include "driver/MessageText.h"
#include "driver/Messages.h"
#include "driver/SettingsBackups.h"
#include "driver/utWrx310.h"
#include "log/SupportLog.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

namespace {


QString Shown(const QString& file) { return QDir::toNativeSeparators(file); }

// A record of an earlier version names no router: it may be this one's.
bool MayBeOf(const TBackupEntry& entry, const QString& router)
{
    return entry.Router.isEmpty() || RouterKey(entry.Router) == RouterKey(router);
}

TMessage BackupNotice(const TBackupEntry& entry)
{
    const TMessage router = entry.Router.isEmpty()
                                ? CliMessage(TCliMessageId::RouterNotRecorded)
                                : CliMessage(TCliMessageId::RouterNamed, {Value(entry.Router)});
    const QString time = entry.Time.isValid()
                             ? QStringLiteral(", ") + entry.Time.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                             : QString();
    return CliMessage(entry.State == TBackupState::KeptUnproven ? TCliMessageId::KeptBackupNotice
                                                                 : TCliMessageId::PendingBackupNotice,
                      {Value(Shown(entry.File)), router, Value(time)});
}

}  // namespace

TCliEnvironment ProcessEnvironment(const TFirmwareSource& firmware)
{
    TCliEnvironment environment;
    environment.MakeDriver = [firmware](IUpgraderView& view) -> std::unique_ptr<TNorvoFirmwareUpgrader> {
        return std::make_unique<TWrx310>(view, firmware);
    };
    environment.MakeAdapterQuery = MakeSystemAdapterQuery;
    environment.ReadPassword = ReadPassword;
    environment.TakeRunLock = TakeUsersRunLock;
    environment.Output = ProcessTerminalOutput();
    environment.EndProgramNow = [](int exitCode) { EndProgramAtOnce(exitCode); };
    return environment;
}

TCommandLineRun::TCommandLineRun(TCliRequest request, TCliEnvironment environment)
    : request_(std::move(request)), environment_(std::move(environment))
{
}

TCommandLineRun::~TCommandLineRun()
{
    // The run belongs to the driver's run life; the driver unhooks itself
    // from the view it points to.
    run_.reset();
    driver_.reset();
}

int RunCommandLine(const TCliRequest& request, TCliEnvironment environment)
{
    return TCommandLineRun(request, std::move(environment)).Run();
}

int TCommandLineRun::Run()
{
    adapters_ = environment_.MakeAdapterQuery();
    view_ = std::make_unique<TTerminalView>(environment_.Output, *adapters_, request_.Quiet);

    static const char* const kModeNames[] = {"--express", "--check", "--restore"};
    SupportLogLine(lcCli(),
                   QStringLiteral("Command-line run: ") + QLatin1String(kModeNames[static_cast<int>(request_.Mode)]) +
                       (request_.Router.isEmpty() ? QString() : QStringLiteral(" --router ") + request_.Router) +
                       (request_.NewBackup ? QStringLiteral(" --new-backup") : QString()));

    // Before anything else: a backup an earlier upgrade left may be the only
    // copy of some router's settings.
    const QList<TBackupEntry> kept =
        request_.Mode == TCliRequest::TMode::Restore ? QList<TBackupEntry>() : TSettingsBackups().Entries();
    for (const TBackupEntry& entry : kept)
        Notice(BackupNotice(entry));

    const TPasswordRead password = environment_.ReadPassword(request_.PasswordFile);
    if (!password.Password) {
        view_->PrintError(password.Error);
        return ExitCode::CannotRun;
    }
    driver_ = environment_.MakeDriver(*view_);
    view_->SetDriver(driver_.get());
    driver_->SetPasswordPromptAllowed(password.Typed);
    driver_->Life().SetTakeRunLock(environment_.TakeRunLock);
    driver_->Life().SetEndProgramNow(environment_.EndProgramNow);
    if (environment_.OnRunStarting)
        environment_.OnRunStarting();
    try {
        run_.emplace(driver_->Life().BeginRun());
    } catch (const ERunRefused& refused) {
        return Finish(refused.Why == TRunLockTaken::TState::Held ? ExitCode::RunInProgress : ExitCode::CannotRun,
                      refused.Text());
    }
    // The same text in the box the window's run reads it from: the Upgrade
    // Type page's for the express upgrade, the Configuration page's else.
    if (request_.Mode == TCliRequest::TMode::Express)
        driver_->SetTypedPasswords({QString(), *password.Password});
    else
        driver_->SetTypedPasswords({*password.Password, QString()});

    try {
        if (!request_.Router.isEmpty())
            view_->FixRouter(request_.Router);
        else
            view_->GetDefaultGateway(IUpgraderView::TGatewayUpdate::Always);
    } catch (const std::exception& error) {
        view_->PrintError(ErrorText(error));
        return Finish(ExitCode::CannotRun, ErrorText(error));
    }
    if (view_->RouterAddress().isEmpty())
        return Finish(ExitCode::NoRouter, CliMessage(TCliMessageId::NoRouter));
    SupportLogLine(lcCli(), QStringLiteral("Router: ") + view_->RouterAddress());

    // Upgrading this router again would leave its earlier backup behind a
    // new one taken from a router that may now be on factory settings.
    if (request_.Mode == TCliRequest::TMode::Express && !request_.NewBackup) {
        for (auto entry = kept.crbegin(); entry != kept.crend(); ++entry)
            if (entry->State == TBackupState::Pending && MayBeOf(*entry, view_->RouterAddress()))
                return Finish(ExitCode::BackupPending,
                              CliMessage(TCliMessageId::BackupPendingRefusal, {Value(Shown(entry->File))}));
    }
    return RunDriver();
}

int TCommandLineRun::RunDriver()
{
    std::optional<TMessage> error;
    try {
        switch (request_.Mode) {
        case TCliRequest::TMode::Express:
            driver_->ExpressUpgrade();
            break;
        case TCliRequest::TMode::Check:
            driver_->CheckFirmware();
            break;
        case TCliRequest::TMode::Restore:
            driver_->RestoreSettingsAndRestart(request_.RestoreFile);
            break;
        }
    } catch (const std::exception& caught) {
        error = ErrorText(caught);
    } catch (...) {
        error = CliMessage(TCliMessageId::UnknownError);
    }
    if (error) {
        SupportLogLine(lcCli(), QStringLiteral("Error: ") + EnglishText(*error));
        view_->PrintError(*error);
    }
    // The driver's own outcome where it showed one; otherwise words for
    // what its result means here, the error's message where there was one.
    const TMessage& shown = view_->Outcome();
    const auto outcome = [&](const TMessage& fallback) { return !shown.IsNull() ? shown : fallback; };
    const TMessage failure = error ? *error : CliMessage(TCliMessageId::RunFailed);
    const TMessage noAnswer = CliMessage(TCliMessageId::NoAnswer, {Value(view_->RouterAddress())});

    switch (driver_->Result()) {
    case TRunResult::Upgraded:
    case TRunResult::AlreadyCurrent:
        return Finish(ExitCode::Ok, outcome(TMessage()));
    case TRunResult::VersionRead:
        return Finish(ExitCode::Ok, CliMessage(TCliMessageId::VersionRead, {Value(view_->FirmwareVersion())}));
    case TRunResult::UpgradedUnproven:
        return Finish(ExitCode::UpgradedUnproven, outcome(TMessage()));
    case TRunResult::LoginFailed:
        if (!driver_->RouterAnswered())
            return Finish(ExitCode::NoAnswer, noAnswer);
        return Finish(ExitCode::LoginFailed, outcome(CliMessage(TCliMessageId::LoginFailed)));
    case TRunResult::FirmwareProblem:
        return Finish(ExitCode::FirmwareProblem, outcome(failure));
    case TRunResult::FailedBackupKept:
        return Finish(ExitCode::FailedBackupKept, outcome(failure));
    case TRunResult::Restored:
        return Finish(ExitCode::Ok, CliMessage(TCliMessageId::Restored, {Value(Shown(request_.RestoreFile))}));
    case TRunResult::RestoreFailed:
        // Nothing was sent when no password logged in.
        if (driver_->Life().RouterChangesSeen() == 0 && !driver_->RouterAnswered())
            return Finish(ExitCode::NoAnswer, noAnswer);
        return Finish(driver_->Life().RouterChangesSeen() > 0 ? ExitCode::FailedBackupKept : ExitCode::LoginFailed,
                      outcome(failure));
    case TRunResult::Failed:
    case TRunResult::None:
        break;
    }
    return Finish(ExitCode::CannotRun, outcome(failure));
}

TMessage TCommandLineRun::BackupLine() const
{
    if (!driver_)
        return {};
    const TRunResult result = driver_->Result();
    if (result != TRunResult::FailedBackupKept && result != TRunResult::UpgradedUnproven)
        return {};
    const QString backup = driver_->OfferedBackup();
    if (backup.isEmpty())
        return {};
    return CliMessage(TCliMessageId::BackupKept, {Value(Shown(backup))});
}

void TCommandLineRun::Notice(const TMessage& text)
{
    SupportLogLine(lcCli(), EnglishText(text));
    if (request_.Quiet)
        view_->PrintError(text);
    else
        view_->PrintLine(text);
}

int TCommandLineRun::Finish(int exitCode, const TMessage& outcome)
{
    // The backup's path matters also to a quiet run: it goes to standard
    // error then, leaving the outcome the only line on standard output.
    const TMessage backup = BackupLine();
    if (!backup.IsNull()) {
        if (request_.Quiet)
            view_->PrintError(backup);
        else
            view_->PrintLine(backup);
    }
    SupportLogLine(lcCli(), QStringLiteral("Exit status %1: %2").arg(exitCode).arg(EnglishText(outcome)));
    view_->PrintLine(outcome);
    return exitCode;
}

void TCommandLineRun::EndRequested(const QString& who, int exitCode)
{
    // Before the driver exists nothing has begun: the program ends as usual.
    if (!driver_) {
        SupportLogLine(lcCli(), who + QStringLiteral(": ending the program"));
        environment_.EndProgramNow(exitCode);
        return;
    }
    const TEndAnswer answer = driver_->Life().EndRequested(who, exitCode, [&](TEndAnswer decided) {
        if (decided == TEndAnswer::Refuse)
            view_->PrintError(CliMessage(TCliMessageId::SignalRefused, {Value(who)}));
        else if (decided == TEndAnswer::EndNow)
            view_->PrintError(CliMessage(TCliMessageId::SignalEndsNow, {Value(who)}));
    });
    // A run that has ended, or none yet: the program ends as usual.
    if (answer == TEndAnswer::Close)
        environment_.EndProgramNow(exitCode);
}

TStopAnswer TCommandLineRun::StopRequested(const QString& name) const
{
    return driver_ ? driver_->Life().StopRequested(name) : AnswerStopRequest(false);
}
