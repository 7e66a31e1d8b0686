/*
 * Drives one command-line run from its start to an exit status. Run prints a notice for each
 * recorded backup, reads the password and builds the driver through the environment's factories,
 * then begins the run through the driver's run life. It finds the router and, unless --new-backup
 * is given, refuses an express upgrade while a pending backup may belong to that router; otherwise
 * it hands over to RunDriver. RunDriver calls the mode's driver method, catches what it throws and
 * maps the driver's result to an exit code and a last line, which Finish prints after any stopping
 * error and any kept-backup line. With --json, ViewOutput moves the view's lines to standard error
 * and ReportResult writes the final object; EndRequested and StopRequested pass signals on to the
 * run life once a driver exists.
 */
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
#include "http/IdException.h"
#include "log/SupportLog.h"
#include "resources/ProductProfile.h"

#include <QDir>

#include <exception>
#include <optional>

namespace {

// Every file named in a line goes through this, so paths appear with the platform's own
// separators, for example backslashes on Windows.
QString Shown(const QString& file) { return QDir::toNativeSeparators(file); }

// A record of an earlier version names no router: it may be this one's.
bool MayBeOf(const TBackupEntry& entry, const QString& router)
{
    // Both sides go through RouterKey, so two spellings of an address that give the same key count
    // as one router. A record with an empty Router matches any address.
    return entry.Router.isEmpty() || RouterKey(entry.Router) == RouterKey(router);
}

TMessage BackupNotice(const TBackupEntry& entry)
{
    // The router is a message of its own and becomes %2 of the notice, so both parts are
    // translated.
    const TMessage router = entry.Router.isEmpty()
                                ? CliMessage(TCliMessageId::RouterNotRecorded)
                                : CliMessage(TCliMessageId::RouterNamed, {Value(entry.Router)});
    // %3 carries its own leading ", ", so an invalid time leaves it empty and the parentheses hold
    // only the router; a valid time adds ", " and the year, month, day, hours and minutes.
    const QString time = entry.Time.isValid()
                             ? QStringLiteral(", ") + entry.Time.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                             : QString();
    // Any state other than KeptUnproven gets the pending wording.
    return CliMessage(entry.State == TBackupState::KeptUnproven ? TCliMessageId::KeptBackupNotice
                                                                 : TCliMessageId::PendingBackupNotice,
                      {Value(Shown(entry.File)), router, Value(time)});
}

}  // namespace

TCliEnvironment ProcessEnvironment(const TFirmwareSource& firmware)
{
    TCliEnvironment environment;
    // The lambda captures firmware by value, so each driver it makes gets its own copy of the
    // source while the view is passed by reference.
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
    // run_ goes first because it was begun from driver_->Life(); then the driver, while view_ and
    // adapters_ still exist.
    driver_.reset();
}

int RunCommandLine(const TCliRequest& request, TCliEnvironment environment)
{
    // The run object is a temporary, so each call makes exactly one run.
    return TCommandLineRun(request, std::move(environment)).Run();
}

int TCommandLineRun::Run()
{
    // ViewOutput runs while view_ is being built and creates json_ when --json is on, which is why
    // the test below can already see json_.
    adapters_ = environment_.MakeAdapterQuery();
    view_ = std::make_unique<TTerminalView>(ViewOutput(), *adapters_, request_.Quiet);
    if (json_) {
        view_->ReportSteps([this](const TMessage& text) { json_->Step(text); });
        view_->WithholdQuestions();
    }

    // Indexed by TMode's value, so the names must stay in the order Express, Check, Restore.
    static const char* const kModeNames[] = {"--express", "--check", "--restore"};
    SupportLogLine(lcCli(),
                   QStringLiteral("Command-line run: ") + QLatin1String(kModeNames[static_cast<int>(request_.Mode)]) +
                       (request_.Router.isEmpty() ? QString() : QStringLiteral(" --router ") + request_.Router) +
                       (request_.NewBackup ? QStringLiteral(" --new-backup") : QString()));

    // Before anything else: a backup an earlier upgrade left may be the only
    // copy of some router's settings.
    const QList<TBackupEntry> kept =
        request_.Mode == TCliRequest::TMode::Restore ? QList<TBackupEntry>() : TSettingsBackups().Entries();
    // In restore mode kept is empty, so there are no notices and the pending check later finds
    // nothing to refuse on; otherwise every record, pending or kept, gets one notice.
    for (const TBackupEntry& entry : kept)
        Notice(BackupNotice(entry));

    // Without a password there is no driver yet, so the error is printed once to standard error
    // and only ReportResult runs, not Finish.
    const TPasswordRead password = environment_.ReadPassword(request_.PasswordFile);
    if (!password.Password) {
        view_->PrintError(password.Error);
        ReportResult(ExitCode::CannotRun, password.Error);
        return ExitCode::CannotRun;
    }
    driver_ = environment_.MakeDriver(*view_);
    view_->SetDriver(driver_.get());
    // The driver may ask for another password only when this one was typed.
    driver_->SetPasswordPromptAllowed(password.Typed);
    driver_->Life().SetTakeRunLock(environment_.TakeRunLock);
    driver_->Life().SetEndProgramNow(environment_.EndProgramNow);
    if (environment_.OnRunStarting)
        environment_.OnRunStarting();
    try {
        // BeginRun uses the run lock given just above. A refusal because another run holds the
        // lock gives RunInProgress, and any other refusal gives CannotRun. run_ then holds the run
        // until this object is destroyed.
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
    // An empty address means the gateway lookup found nothing and --router was not given.
    if (view_->RouterAddress().isEmpty())
        return Finish(ExitCode::NoRouter, CliMessage(TCliMessageId::NoRouter));
    SupportLogLine(lcCli(), QStringLiteral("Router: ") + view_->RouterAddress());

    // Upgrading this router again would leave its earlier backup behind a
    // new one taken from a router that may now be on factory settings.
    if (request_.Mode == TCliRequest::TMode::Express && !request_.NewBackup) {
        // Walks the records from the last to the first, so the refusal names the last pending
        // record in Entries order that MayBeOf matches; KeptUnproven records never block.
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
    std::optional<TMessage> transportWords;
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
        transportWords = TransportWords(caught, *error);
        // Only the transport's own exceptions leave a detail, which ReportResult puts into the
        // JSON object as one line of English.
        if (dynamic_cast<const EIdException*>(&caught))
            transportDetail_ = QString::fromStdString(error->English()).simplified();
    } catch (...) {
        // An exception not derived from std::exception has no text, so it gets UnknownError and is
        // never checked for transport words.
        error = CliMessage(TCliMessageId::UnknownError);
    }
    if (error) {
        SupportLogLine(lcCli(), QStringLiteral("Error: ") + EnglishText(*error));
        // Printed by Finish, unless the last line says it already.
        error_ = *error;
        // Transport words already contain the error's text and become the last line, so Finish
        // must not print the error a second time.
        errorInOutcome_ = transportWords.has_value();
    }
    // Words for a transport failure; else the driver's own outcome where it
    // showed one; otherwise words for what its result means here, the
    // error's message where there was one.
    const TMessage& shown = view_->Outcome();
    // Transport words come first, then the view's outcome, then the fallback. For example, a
    // LoginFailed run that threw nothing and showed no outcome ends with the LoginFailed text.
    const auto outcome = [&](const TMessage& fallback) {
        return transportWords ? *transportWords : !shown.IsNull() ? shown : fallback;
    };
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
        // A failed login where the router never answered ends with NoAnswer and the address, not
        // with advice about the password.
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
        // --json asks for no other password: the last line says so.
        if (driver_->Life().RouterChangesSeen() == 0 && view_->Withheld() == TTerminalView::TWithheld::Password)
            return Finish(ExitCode::LoginFailed, CliMessage(TCliMessageId::PasswordPromptNotAllowed,
                                                            {Value(Shown(request_.RestoreFile))}));
        // Once any change has reached the router its settings may be half restored, so the code is
        // FailedBackupKept; with none it is a login problem.
        return Finish(driver_->Life().RouterChangesSeen() > 0 ? ExitCode::FailedBackupKept : ExitCode::LoginFailed,
                      outcome(failure));
    case TRunResult::Failed:
    // Failed and None leave the switch and end with CannotRun, carrying the error's text or
    // RunFailed.
    case TRunResult::None:
        break;
    }
    return Finish(ExitCode::CannotRun, outcome(failure));
}

// ReportResult applies the same test, so the JSON BackupFile is always the backup named in this
// line.
TMessage TCommandLineRun::BackupLine() const
{
    if (!driver_)
        return {};
    const TRunResult result = driver_->Result();
    // Only these two results keep a backup worth naming, and only when the driver offered a file.
    if (result != TRunResult::FailedBackupKept && result != TRunResult::UpgradedUnproven)
        return {};
    const QString backup = driver_->OfferedBackup();
    if (backup.isEmpty())
        return {};
    return CliMessage(TCliMessageId::BackupKept, {Value(Shown(backup))});
}

// Goes to the support log and to the JSON notices as well; --quiet sends it to standard error,
// which keeps standard output for the outcome alone.
void TCommandLineRun::Notice(const TMessage& text)
{
    SupportLogLine(lcCli(), EnglishText(text));
    if (json_)
        json_->Notice(text);
    if (request_.Quiet)
        view_->PrintError(text);
    else
        view_->PrintLine(text);
}

// Prints in a fixed order: the stopping error, the backup line, then the outcome as the last line,
// then the JSON object. After a cut-off answer following the backup, errorInOutcome_ is set, so
// only the backup line and the AfterBackup text appear.
int TCommandLineRun::Finish(int exitCode, const TMessage& outcome)
{
    // The error the run stopped on, once: not again when the last line is it
    // or says it in other words.
    if (error_ && !errorInOutcome_ && *error_ != outcome)
        view_->PrintError(*error_);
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
    ReportResult(exitCode, outcome);
    return exitCode;
}

TTerminalOutput TCommandLineRun::ViewOutput()
{
    // json_ is given the unchanged output, so its objects still reach the real standard output
    // while the view's copy sends Out to Err.
    TTerminalOutput output = environment_.Output;
    if (!request_.Json)
        return output;
    json_ = std::make_unique<TJsonReport>(environment_.Output, request_.Quiet);
    // Standard output carries the objects only: the lines for people go to
    // standard error, without progress figures.
    output.Out = output.Err;
    output.OutIsTerminal = false;
    // Nobody answers a question a script's run would wait for.
    output.AskHidden = nullptr;
    output.AskYesNo = nullptr;
    return output;
}

std::optional<TMessage> TCommandLineRun::TransportWords(const std::exception& error, const TMessage& detail) const
{
    enum class TKind { CutOff, Silent, Refused };
    TKind kind;
    // The cut-off types are tested first, so an exception matching several casts counts as cut
    // off; socket errors mean no answer in time, HTTP protocol errors mean refused, and anything
    // else keeps its own words.
    if (dynamic_cast<const EIdInvalidChunkSize*>(&error) || dynamic_cast<const EIdConnClosedGracefully*>(&error) ||
        dynamic_cast<const EIdResponseTooLarge*>(&error) || dynamic_cast<const EIdReadLnMaxLineLengthExceeded*>(&error))
        kind = TKind::CutOff;
    else if (dynamic_cast<const EIdSocketError*>(&error))
        kind = TKind::Silent;
    else if (dynamic_cast<const EIdHTTPProtocolException*>(&error))
        kind = TKind::Refused;
    else
        return std::nullopt;
    const auto pick = [kind](TCliMessageId cutOff, TCliMessageId silent, TCliMessageId refused) {
        return kind == TKind::CutOff ? cutOff : kind == TKind::Silent ? silent : refused;
    };
    // The transport's words as they are: the router's status line, a socket
    // error's text on one line.
    const TMessage shown = Value(QString::fromStdString(detail.English()).simplified());
    // The stage picks the text. An express upgrade that failed with a backup gets AfterBackup,
    // with the backup as %2. A restore that failed after changes reached the router gets
    // WhileRestoring, with the restore file. An express failure while the status still shows
    // SavingSettings gets NothingChanged. Anything else returns none.
    const TRunResult result = driver_->Result();
    if (request_.Mode == TCliRequest::TMode::Express && result == TRunResult::FailedBackupKept &&
        !driver_->OfferedBackup().isEmpty())
        return CliMessage(pick(TCliMessageId::CutOffAfterBackup, TCliMessageId::SilentAfterBackup,
                               TCliMessageId::RefusedAfterBackup),
                          {shown, Value(Shown(driver_->OfferedBackup()))});
    if (request_.Mode == TCliRequest::TMode::Restore && result == TRunResult::RestoreFailed &&
        driver_->Life().RouterChangesSeen() > 0)
        return CliMessage(pick(TCliMessageId::CutOffWhileRestoring, TCliMessageId::SilentWhileRestoring,
                               TCliMessageId::RefusedWhileRestoring),
                          {shown, Value(Shown(request_.RestoreFile))});
    if (request_.Mode == TCliRequest::TMode::Express && result == TRunResult::Failed &&
        view_->Status() == Message(TMessageId::SavingSettings))
        return CliMessage(pick(TCliMessageId::CutOffNothingChanged, TCliMessageId::SilentNothingChanged,
                               TCliMessageId::RefusedNothingChanged),
                          {shown});
    return std::nullopt;
}

QString TCommandLineRun::ResultName(int exitCode) const
{
    // Ok is split further by the driver's result. Any code not listed, such as 128 plus a signal's
    // number, is named ended-by-signal.
    switch (exitCode) {
    case ExitCode::Ok:
        switch (driver_ ? driver_->Result() : TRunResult::None) {
        case TRunResult::Upgraded:
            return QStringLiteral("upgraded");
        case TRunResult::AlreadyCurrent:
            return QStringLiteral("already-current");
        case TRunResult::VersionRead:
            return QStringLiteral("version-read");
        case TRunResult::Restored:
            return QStringLiteral("restored");
        default:
            return QStringLiteral("ok");
        }
    case ExitCode::CannotRun:
        return QStringLiteral("cannot-run");
    case ExitCode::Usage:
        return QStringLiteral("usage");
    case ExitCode::LoginFailed:
        return QStringLiteral("login-failed");
    case ExitCode::FailedBackupKept:
        return QStringLiteral("failed-backup-kept");
    case ExitCode::UpgradedUnproven:
        return QStringLiteral("upgraded-unproven");
    case ExitCode::FirmwareProblem:
        return QStringLiteral("firmware-problem");
    case ExitCode::NoRouter:
        return QStringLiteral("no-router");
    case ExitCode::RunInProgress:
        return QStringLiteral("run-in-progress");
    case ExitCode::BackupPending:
        return QStringLiteral("backup-pending");
    case ExitCode::NoAnswer:
        return QStringLiteral("no-answer");
    default:
        return QStringLiteral("ended-by-signal");  // 128 + the signal's number
    }
}

void TCommandLineRun::ReportResult(int exitCode, const TMessage& outcome)
{
    // Does nothing without --json or once json_->Finished() is true, so a signal's report and the
    // run's own report cannot both write a final object.
    if (!json_ || json_->Finished())
        return;
    TJsonResult result;
    result.Result = ResultName(exitCode);
    result.ExitStatus = exitCode;
    // The address that was found, else the one asked for with --router, which may be empty.
    result.Router = view_ && !view_->RouterAddress().isEmpty() ? view_->RouterAddress() : request_.Router;
    const QList<TBackupEntry> entries = TSettingsBackups().Entries();
    if (driver_) {
        const TRunResult run = driver_->Result();
        result.FirmwareBefore = driver_->VersionAtLogin();
        // Only a run whose outcome proved the version names it.
        if (run == TRunResult::Upgraded || run == TRunResult::UpgradedUnproven || run == TRunResult::AlreadyCurrent)
            result.FirmwareAfter = driver_->VersionAtEnd();
        // In check mode Current is true or false only after VersionRead, comparing the version at
        // login with the profile's target version; in every other case it is null.
        if (request_.Mode == TCliRequest::TMode::Check)
            result.Current = run == TRunResult::VersionRead
                                 ? QJsonValue(result.FirmwareBefore ==
                                              QLatin1String(ProductProfile::TargetFirmwareVersion))
                                 : QJsonValue();
        // This run's backup, when it is kept: the same as the line before the outcome.
        if (!BackupLine().IsNull()) {
            result.BackupFile = driver_->OfferedBackup();
            for (const TBackupEntry& entry : entries)
                if (entry.File == result.BackupFile)
                    result.BackupState =
                        entry.State == TBackupState::Pending ? QStringLiteral("pending") : QStringLiteral("kept");
        }
    } else if (request_.Mode == TCliRequest::TMode::Check) {
        result.Current = QJsonValue();
    }
    // Upgraded without proof of the settings is no failure: the backup says the rest.
    if (exitCode != ExitCode::Ok && exitCode != ExitCode::UpgradedUnproven) {
        result.Error = outcome.IsNull() ? CliMessage(TCliMessageId::RunFailed) : outcome;
        // Codes above 128 come from signals, as in ResultName.
        if (exitCode > 128)
            result.ErrorId = QStringLiteral("ended-by-signal");
        result.Detail = transportDetail_;
    }
    json_->Finish(result, entries);
}

void TCommandLineRun::EndRequested(const QString& who, int exitCode)
{
    // Before the driver exists nothing has begun: the program ends as usual.
    if (!driver_) {
        SupportLogLine(lcCli(), who + QStringLiteral(": ending the program"));
        ReportResult(exitCode, CliMessage(TCliMessageId::SignalEndsNow, {Value(who)}));
        environment_.EndProgramNow(exitCode);
        return;
    }
    // The callback prints for Refuse and EndNow, and for EndNow it also writes the final object,
    // since nothing else runs afterwards. This code ends the program itself only for Close.
    const TEndAnswer answer = driver_->Life().EndRequested(who, exitCode, [&](TEndAnswer decided) {
        if (decided == TEndAnswer::Refuse) {
            view_->PrintError(CliMessage(TCliMessageId::SignalRefused, {Value(who)}));
        } else if (decided == TEndAnswer::EndNow) {
            view_->PrintError(CliMessage(TCliMessageId::SignalEndsNow, {Value(who)}));
            // The final object before the program ends (it runs nothing further).
            ReportResult(exitCode, CliMessage(TCliMessageId::SignalEndsNow, {Value(who)}));
        }
    });
    // A run that has ended, or none yet: the program ends as usual.
    if (answer == TEndAnswer::Close) {
        ReportResult(exitCode, CliMessage(TCliMessageId::SignalEndsNow, {Value(who)}));
        environment_.EndProgramNow(exitCode);
    }
}

TStopAnswer TCommandLineRun::StopRequested(const QString& name) const
{
    // With no driver yet, the stop is answered through AnswerStopRequest with false.
    return driver_ ? driver_->Life().StopRequested(name) : AnswerStopRequest(false);
}
