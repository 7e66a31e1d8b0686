// Whole command-line runs against the simulated router: what each ends with
// (exit status, last line), what the router ends as, and which files stay.
#include "tests/support/ProductTexts.h"
#include "driver/SettingsBackups.h"
#include "resources/ProductProfile.h"
#include "tests/cli/CliRunFixture.h"
#include "tests/support/Files.h"
#include "tests/support/Ports.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace clitest {
namespace {

using TMode = TCliRequest::TMode;

// Drives whole runs of TCommandLineRun, through the CliRun fixture, against a simulated router,
// and checks how each ends: exit status, last output line, the router's firmware, settings,
// restart and upload counts, the files left in the folder, and whether a backup stays recorded as
// pending. Table-driven suites (Runs, Refusals, Output, Signals, Pending) each take a case struct
// of expected outcomes, and PrintTo names each case. Every test calls StartRouter first, then sets
// fixture fields such as Password, Adapters, LockFolder or HiddenAnswer, which the next Run reads.
// Single tests cover the restart bound, the lock folder, a silent address, password prompts,
// restore file names and the terminal echo.
const QString kSucceeded = QString::fromLatin1(ProductTexts::UpgradeSucceeded.c_str());
const QString kAlreadyCurrent = QString::fromLatin1(ProductTexts::AlreadyCurrent.c_str());
// The upgrade error is a fixed sentence plus the shared retry advice, so a change to
// ProductTexts::RetryAdvice moves the expected line with it.
const QString kUpgradeError = QStringLiteral("There was an error with the upgrade process. ") +
                              QString::fromLatin1(ProductTexts::RetryAdvice.c_str());
const QString kFirmwareProblem =
    QStringLiteral("There is a problem with the firmware in this installer. Please try downloading it again.");
const QString kLoginFailed = QStringLiteral(
    "Cannot log in to the router. Please check the wiring and the password, then run the program again.");
// A bare file name: FolderPath turns it into the full path the run writes, while FilesLeft reports
// bare names, so filesLeft entries compare against kBackup directly.
const QString kBackup = QString::fromLatin1(ProductProfile::SettingsFileName);

// One whole express, check or restore run and everything it must end with. Going by the
// expectations below, the default simulated router runs firmware 3.5 and accepts the password
// admin.
struct RunCase {
    const char* name;
    std::function<void(testsupport::RouterSimConfig&)> router;  // how the router differs from the default
    TMode mode;
    const char* password;
    // False makes the run refuse the firmware it carries: placeholder_refused then ends with
    // FirmwareProblem and no upload at all.
    bool allowPlaceholder;
    int exitCode;
    QString lastLine;       // "%1" stands for the backup file's path
    bool backupLine;        // "Settings backup kept: PATH" just before it
    std::string routerEnd;  // the router's final state, see State()
    QStringList filesLeft;  // in the program's folder
    // Whether the backup's path is still recorded as pending in TSettingsBackups once the run is
    // over.
    bool backupPending;
};

// Lets googletest print a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class Runs : public CliRun, public ::testing::WithParamInterface<RunCase> {
protected:
    // Sums the router up in one comparable string; a finished express upgrade reads "firmware 3.6,
    // settings original, restarts 2, firmware uploads 1, settings uploads 1".
    std::string State() const
    {
        // Settings are classed by comparing the whole settings data: equal to what the router
        // started with is original, equal to the simulator's factory settings is factory, anything
        // else other. Original is tested first, so it wins if both would match.
        const std::string settings = Router().Settings() == OriginalSettings             ? "original"
                                     : Router().Settings() == Router().FactorySettings() ? "factory"
                                                                                         : "other";
        return "firmware " + Router().FirmwareVersion() + ", settings " + settings + ", restarts " +
               std::to_string(Router().Reboots()) + ", firmware uploads " +
               std::to_string(Router().FirmwareUploads().size()) + ", settings uploads " +
               std::to_string(Router().SettingsUploads().size());
    }
};

TEST_P(Runs, EndAsExpected)
{
    const RunCase& c = GetParam();
    testsupport::RouterSimConfig config;
    // An empty std::function leaves the default config unchanged, hence the check before calling
    // it.
    if (c.router)
        c.router(config);
    StartRouter(config);
    // A gateway elsewhere: the router named on the command line must stay
    // the router through the restart waits, which look the gateway up again.
    Adapters = {{IfType::Ethernet, "127.0.0.2"}};
    AllowPlaceholder = c.allowPlaceholder;
    // The second member is the read error to report; empty here means the password was read
    // without trouble.
    Password = {QString::fromLatin1(c.password), {}};
    TCliRequest request;
    request.Mode = c.mode;
    request.Router = RouterAddress();
    // A restore needs a file to send: it holds the router's current settings, so a good restore
    // still ends at original settings, and the file stays in the folder.
    if (c.mode == TMode::Restore) {
        // A backup an earlier run left, of the router as it is.
        request.RestoreFile = FolderPath(kBackup);
        QFile file(request.RestoreFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OriginalSettings.data(), static_cast<qint64>(OriginalSettings.size()));
        file.close();
        // Recorded with no router, as a backup of an earlier run would be.
        TSettingsBackups().Record(request.RestoreFile);
    }

    // Standard output and standard error are printed only on a mismatch, to show what the run said
    // on the way.
    EXPECT_EQ(Run(request), c.exitCode) << Out.toStdString() << Err.toStdString();

    const QString backup = FolderPath(kBackup);
    // An expected line holding %1 gets the backup's full path, e.g. the restore case expects the
    // path between quotes; other lines are compared exactly as given.
    EXPECT_EQ(LastLine(), c.lastLine.contains(QLatin1String("%1")) ? c.lastLine.arg(backup) : c.lastLine);
    const QStringList lines = OutLines();
    // The kept-backup line counts only as the second-to-last line, directly before the outcome;
    // with fewer than two lines it cannot be there and counts as absent.
    const bool backupLine =
        lines.size() >= 2 && lines[lines.size() - 2] == QStringLiteral("Settings backup kept: ") + backup;
    EXPECT_EQ(backupLine, c.backupLine) << Out.toStdString();
    EXPECT_EQ(State(), c.routerEnd);
    EXPECT_EQ(FilesLeft(), c.filesLeft);
    // Asked for the path the run would write to, whether or not the file still exists.
    EXPECT_EQ(TSettingsBackups().IsPending(backup), c.backupPending);
}

// A full express upgrade restarts the router twice, once after the firmware and once after the
// settings, with one upload of each; runs stopped before any change show 3.5, zero restarts and
// zero uploads.
INSTANTIATE_TEST_SUITE_P(
    Cases, Runs,
    ::testing::Values(
        RunCase{"express_success",
                {},
                TMode::Express,
                "admin",
                true,
                ExitCode::Ok,
                kSucceeded,
                false,
                "firmware 3.6, settings original, restarts 2, firmware uploads 1, settings uploads 1",
                {},
                false},
        RunCase{"already_current",
                [](auto& r) { r.firmwareVersion = "3.6"; },
                TMode::Express,
                "admin",
                true,
                ExitCode::Ok,
                kAlreadyCurrent,
                false,
                "firmware 3.6, settings original, restarts 0, firmware uploads 0, settings uploads 0",
                {},
                false},
        RunCase{"wrong_password",
                {},
                TMode::Express,
                "not-the-password",
                true,
                ExitCode::LoginFailed,
                kLoginFailed,
                false,
                "firmware 3.5, settings original, restarts 0, firmware uploads 0, settings uploads 0",
                {},
                false},
        RunCase{"placeholder_refused",
                {},
                TMode::Express,
                "admin",
                false,
                ExitCode::FirmwareProblem,
                kFirmwareProblem,
                false,
                "firmware 3.5, settings original, restarts 0, firmware uploads 0, settings uploads 0",
                {},
                false},
        // With no password nothing proves that the router took its settings back.
        RunCase{"restore_ignored_without_a_password",
                [](auto& r) {
                    // With both passwords empty the login succeeds, yet the settings upload is
                    // ignored: the router ends on factory settings under the new firmware, the run
                    // cannot prove the restore, and keeps the backup file without leaving it
                    // recorded as pending.
                    r.password = "";
                    // The ignored upload still counts in settings uploads, which is why the
                    // expected state has one upload but factory settings.
                    r.ignoredSettingsUploads = 1;
                },
                TMode::Express,
                "",
                true,
                ExitCode::UpgradedUnproven,
                kSucceeded,
                true,
                "firmware 3.6, settings factory, restarts 2, firmware uploads 1, settings uploads 1",
                {kBackup},
                false},
        RunCase{"router_never_back",
                [](auto& r) { r.rebootDowntimeMs = std::int64_t{1} << 40; },
                TMode::Express,
                "admin",
                true,
                ExitCode::FailedBackupKept,
                kUpgradeError,
                true,
                "firmware 3.5, settings original, restarts 0, firmware uploads 1, settings uploads 0",
                {kBackup},
                true},
        RunCase{"check",
                {},
                TMode::Check,
                "admin",
                true,
                ExitCode::Ok,
                QStringLiteral("Router firmware version: 3.5"),
                false,
                "firmware 3.5, settings original, restarts 0, firmware uploads 0, settings uploads 0",
                {},
                false},
        RunCase{"check_wrong_password",
                {},
                TMode::Check,
                "nope",
                true,
                ExitCode::LoginFailed,
                QStringLiteral("Error logging into router. ") + QString::fromLatin1(ProductTexts::RetryAdvice.c_str()),
                false,
                "firmware 3.5, settings original, restarts 0, firmware uploads 0, settings uploads 0",
                {},
                false},
        RunCase{"restore",
                {},
                TMode::Restore,
                "admin",
                true,
                ExitCode::Ok,
                QStringLiteral("The router settings from \"%1\" are restored."),
                false,
                "firmware 3.5, settings original, restarts 1, firmware uploads 0, settings uploads 1",
                {kBackup},
                false},
        RunCase{"restore_without_a_login",
                [](auto& r) { r.password = "other"; },
                TMode::Restore,
                "admin",
                true,
                ExitCode::LoginFailed,
                QStringLiteral("Cannot log in to the router, so the settings from \"%1\" were not sent. Please check "
                               "the wiring and the password, then click Restore Settings again."),
                false,
                "firmware 3.5, settings original, restarts 0, firmware uploads 0, settings uploads 0",
                {kBackup},
                true}),
    [](const auto& info) { return std::string(info.param.name); });

// The restart wait is bounded: a router that never comes back gets its
// answer within that bound (twice: the first restart's wait, then the
// checks after it fail at once).
TEST_F(CliRun, ARouterThatNeverComesBackIsAnsweredWithinTheRestartBound)
{
    testsupport::RouterSimConfig config;
    // 2^40 ms is about 1.1e12 ms, some 35 years, so the router never comes back within any wait
    // the run makes.
    config.rebootDowntimeMs = std::int64_t{1} << 40;
    StartRouter(config);
    TCliRequest request;
    request.Router = RouterAddress();
    // Only the first restart's wait is spent; the checks after it fail at once, as the comment
    // above says.
    EXPECT_EQ(Run(request), ExitCode::FailedBackupKept);
    // Now is the simulated clock: above zero shows the run did wait, at most RestartWaitMs shows
    // the wait stopped at its bound instead of running as long as the router's downtime.
    EXPECT_GT(Now, 0);
    EXPECT_LE(Now, RestartWaitMs);
}

struct RefusalCase {
    const char* name;
    // False makes the run find the lock already held, as by another run.
    bool lockFree;
    TAdapterList adapters;  // no --router: the gateway comes from these
    int exitCode;
    QString lastLine;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public CliRun, public ::testing::WithParamInterface<RefusalCase> {};

// Runs that never reach the router.
TEST_P(Refusals, LeaveTheRouterAlone)
{
    const RefusalCase& c = GetParam();
    // A router is started even though these runs must never reach it, so Requests can prove it got
    // nothing.
    StartRouter();
    LockFree = c.lockFree;
    Adapters = c.adapters;
    TCliRequest request;
    EXPECT_EQ(Run(request), c.exitCode);
    EXPECT_EQ(LastLine(), c.lastLine);
    // An empty request list shows the run sent the router nothing, not even a login.
    EXPECT_TRUE(Router().Requests().empty());
    // Refused runs leave no file in the program's folder, not even a backup.
    EXPECT_TRUE(FilesLeft().isEmpty());
}

// Unguarded, a second run could change the same router at the same time.
TEST_F(CliRun, ALockThatCannotBeMadeRefusesTheRunNamingItsFolder)
{
    StartRouter();
    // A folder the lock file cannot be made in; the refusal must quote it unchanged.
    LockFolder = QStringLiteral("/run/user/none");
    TCliRequest request;
    request.Router = RouterAddress();
    // The lock is checked before any contact, so the refusal ends with CannotRun and the router
    // sees no request.
    EXPECT_EQ(Run(request), ExitCode::CannotRun);
    EXPECT_EQ(LastLine(), QStringLiteral("The lock that keeps two runs of this program from changing a router at the "
                                         "same time cannot be made in the folder \"/run/user/none\", so nothing was "
                                         "sent to the router. Make sure you can write to that folder, then try "
                                         "again."));
    EXPECT_TRUE(Router().Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(
        RefusalCase{"no_gateway",
                    true,
                    {{IfType::Ethernet, ""}},
                    ExitCode::NoRouter,
                    QStringLiteral("No router found: this PC has no default gateway. Check the cable to the router, "
                                   "or name the router with --router.")},
        RefusalCase{"no_adapter",
                    true,
                    {},
                    ExitCode::NoRouter,
                    QStringLiteral("No router found: this PC has no default gateway. Check the cable to the router, "
                                   "or name the router with --router.")},
        RefusalCase{"another_run",
                    false,
                    {{IfType::Ethernet, "127.0.0.1"}},
                    ExitCode::RunInProgress,
                    QStringLiteral("Another run of this program is changing a router from this PC. Try again when it "
                                   "has finished.")}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing listens at the router's address: its own status and words, not
// the refused-login status, and nothing changed. The same for a router that
// answers: a refused login stays 3.
TEST_F(CliRun, ARouterThatDoesNotAnswerEndsWithItsOwnStatus)
{
    StartRouter();
    // The address keeps the loopback host with a port from ClosedPort, and the expected line
    // quotes it with that port.
    const QString silent = QStringLiteral("127.0.0.1:%1").arg(testsupport::ClosedPort());
    // Each mode gets its own request; a restore file is written on every pass so restore mode has
    // real data to send.
    for (const TMode mode : {TMode::Express, TMode::Check, TMode::Restore}) {
        TCliRequest request;
        request.Mode = mode;
        request.Router = silent;
        request.RestoreFile = FolderPath(QStringLiteral("restore-me.gws"));
        testsupport::WriteFile(request.RestoreFile, QByteArray("settings"));
        // int(mode) names the failing mode in the message, since the three passes share one test.
        EXPECT_EQ(Run(request), ExitCode::NoAnswer) << int(mode);
        EXPECT_EQ(LastLine(), QStringLiteral("The router at %1 does not answer: nothing on it was changed. Check the "
                                             "cable and that the router is switched on, then run the program again.")
                                  .arg(silent))
            << int(mode);
    }
    // Against the live simulator a wrong password still ends as LoginFailed, keeping NoAnswer and
    // a refused login apart.
    Password = {QStringLiteral("wrong"), {}};
    TCliRequest refused;
    refused.Router = RouterAddress();
    EXPECT_EQ(Run(refused), ExitCode::LoginFailed);
}

// Every status line carries the same time of day from the fixture's clock, in the order of an
// express upgrade, with the restart and its end twice.
const QString kExpressLines = QStringLiteral(
    "12:00:00 Saving Router Settings...\n"
    "12:00:00 Upgrading Firmware...\n"
    "12:00:00 Finalizing Firmware Upgrade...\n"
    "12:00:00 Restarting Router...\n"
    "12:00:00 The router has finished restarting...\n"
    "12:00:00 Uploading Router Settings...\n"
    "12:00:00 Finalizing Router Settings Upload...\n"
    "12:00:00 Restarting Router...\n"
    "12:00:00 The router has finished restarting...\n");

struct OutputCase {
    const char* name;
    bool terminal;
    bool quiet;
    // A terminal's rewritten seconds are stripped before the comparison, so both terminal cases
    // share their pipe twin's text.
    QString out;  // standard output as a whole; with a terminal, after the progress figures are taken out
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class Output : public CliRun, public ::testing::WithParamInterface<OutputCase> {};

// One line per new status text, the outcome last. A terminal also gets the
// seconds a step has taken, rewritten on its line; a pipe or file gets no
// control character at all; --quiet only the outcome.
TEST_P(Output, OfAnExpressUpgrade)
{
    const OutputCase& c = GetParam();
    StartRouter();
    // Makes the run treat standard output as a terminal, which switches on the seconds rewritten
    // on each step's line.
    OutIsTerminal = c.terminal;
    TCliRequest request;
    request.Router = RouterAddress();
    request.Quiet = c.quiet;
    // ASSERT rather than EXPECT: the output checks only mean something after a successful upgrade.
    ASSERT_EQ(Run(request), ExitCode::Ok);

    QString out = Out;
    if (c.terminal && !c.quiet) {
        // The restart waits (a minute and more on the driver's clock) show their seconds.
        EXPECT_TRUE(out.contains(QStringLiteral("\r12:00:00 Restarting Router... 60 s"))) << out.toStdString();
        // Each rewrite repeats its line: keep only the last version of each.
        QStringList lines = out.split(QLatin1Char('\n'));
        // section with -1 keeps the text after the last carriage return, e.g. "A\rA 1 s\rA 60 s"
        // becomes "A 60 s"; a line without one is kept whole.
        for (QString& line : lines)
            line = line.section(QLatin1Char('\r'), -1);
        out = lines.join(QLatin1Char('\n'));
        // After the rewrites are folded, each restart wait must be one line, exactly two of them,
        // each with its status text and a seconds figure at the end.
        const QStringList restart = out.split(QLatin1Char('\n')).filter(QStringLiteral("Restarting Router"));
        ASSERT_EQ(restart.size(), 2);
        EXPECT_TRUE(restart[0].startsWith(QStringLiteral("12:00:00 Restarting Router... ")))
            << restart[0].toStdString();
        EXPECT_TRUE(restart[0].endsWith(QStringLiteral(" s"))) << restart[0].toStdString();
        // The seconds are cut from the end of each line, e.g. "Restarting Router... 60 s" becomes
        // "Restarting Router...", so the text can match kExpressLines exactly.
        out.replace(QRegularExpression(QStringLiteral(" \\d+ s\n")), QStringLiteral("\n"));
    } else {
        // On a pipe, and under --quiet even on a terminal, no carriage return and no escape
        // character may appear at all.
        EXPECT_FALSE(out.contains(QLatin1Char('\r')));
        EXPECT_FALSE(out.contains(QLatin1Char('\x1b')));
    }
    // Compared as a whole, so a missing, extra or reordered status line fails the case.
    EXPECT_EQ(out, c.out);
}

// The quiet cases expect the outcome line alone, on a terminal just as on a pipe.
INSTANTIATE_TEST_SUITE_P(Cases, Output,
                         ::testing::Values(OutputCase{"pipe", false, false, kExpressLines + kSucceeded + '\n'},
                                           OutputCase{"terminal", true, false, kExpressLines + kSucceeded + '\n'},
                                           OutputCase{"pipe_quiet", false, true, kSucceeded + '\n'},
                                           OutputCase{"terminal_quiet", true, true, kSucceeded + '\n'}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SignalCase {
    const char* name;
    const char* statusLine;  // the signal comes as this status line is printed
    // The status the fixture saw the run end with; none when the run refused to end and went on.
    std::optional<int> ended;
    const char* error;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class Signals : public CliRun, public ::testing::WithParamInterface<SignalCase> {};

// A request to end the run is decided as in the window: at once while the
// router is unchanged, refused while it is being changed.
TEST_P(Signals, AreAnsweredByWhatTheRunDoesToTheRouter)
{
    const SignalCase& c = GetParam();
    StartRouter();
    TCliRequest request;
    request.Router = RouterAddress();
    // The run is built here instead of through Run, so the Output.Out callback can be wrapped; the
    // wrapper still appends to Out.
    TCliEnvironment environment = Environment();
    // The callback needs the run, which exists only after the environment is moved into it, so it
    // reaches the run through this pointer, set before Run starts.
    TCommandLineRun* running = nullptr;
    bool sent = false;
    environment.Output.Out = [&](const QString& text) {
        Out += text;
        // sent makes the end request go out once, on the first text holding the chosen status
        // line.
        if (!sent && text.contains(QLatin1String(c.statusLine))) {
            sent = true;
            // 128 + 15 = 143, the shell's status for a process ended by SIGTERM (signal 15); the
            // saving-settings case expects exactly that in Ended.
            running->EndRequested(QStringLiteral("SIGTERM"), 128 + 15);
        }
    };
    TCommandLineRun run(request, std::move(environment));
    running = &run;
    run.Run();
    // Without the status line the request was never made, and the checks below would prove
    // nothing.
    ASSERT_TRUE(sent);
    EXPECT_EQ(Ended, c.ended);
    EXPECT_EQ(Err, QString::fromLatin1(c.error));
}

// Only while settings are being saved does the run end; once firmware or settings are being
// uploaded the request is refused and Ended stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, Signals,
    ::testing::Values(SignalCase{"while_saving_settings", "Saving Router Settings...", 143,
                                 "SIGTERM: ending now; nothing on the router has changed.\n"},
                      SignalCase{"while_upgrading", "Upgrading Firmware...", std::nullopt,
                                 "SIGTERM refused: the router is being changed; the run goes on.\n"},
                      SignalCase{"while_restoring_settings", "Uploading Router Settings...", std::nullopt,
                                 "SIGTERM refused: the router is being changed; the run goes on.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// How the earlier backup is recorded for the Pending cases: for the router under test, for another
// address, or with no router at all.
enum class TRecord { ThisRouter, OtherRouter, WithoutRouter };

struct PendingCase {
    const char* name;
    TRecord record;
    TMode mode;
    bool newBackup;
    int exitCode;
    int firmwareUploads;
};

void PrintTo(const PendingCase& c, std::ostream* os) { *os << c.name; }

class Pending : public CliRun, public ::testing::WithParamInterface<PendingCase> {};

// A backup an earlier upgrade left is named before anything else; an
// upgrade of the router it belongs to stops unless --new-backup. A record
// of an earlier version names no router: it may belong to this one.
TEST_P(Pending, BackupIsNamedFirstAndGuardsItsRouter)
{
    const PendingCase& c = GetParam();
    StartRouter();
    // The earlier backup has kBackup's name, the single file FilesLeft must show at the end in
    // every case.
    const QString earlier = FolderPath(kBackup);
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("settings of an earlier run");
    }
    // A fixed clock makes the recorded time predictable, so the first line can show it to the
    // minute; it is reset after the run.
    ProgramFiles::SetClock([] { return QDateTime(QDate(2026, 12, 10), QTime(14, 5, 9)); });
    QString recordedRouter;
    if (c.record == TRecord::WithoutRouter) {
        // Writes the pending list straight into QSettings as bare paths with no router, the form
        // the run must still read.
        QSettings(QStringLiteral("norvo"), QStringLiteral("firmware-upgrade"))
            .setValue(QStringLiteral("PendingSettingsBackups"), QStringList{earlier});
    } else {
        // Another router's address differs from RouterAddress(), so the guard must let that
        // upgrade go on.
        recordedRouter = c.record == TRecord::ThisRouter ? RouterAddress() : QStringLiteral("192.168.9.1");
        TSettingsBackups().Record(earlier, recordedRouter);
    }
    TCliRequest request;
    request.Mode = c.mode;
    request.Router = RouterAddress();
    request.NewBackup = c.newBackup;

    EXPECT_EQ(Run(request), c.exitCode) << Out.toStdString();
    ProgramFiles::SetClock({});

    // The details name the recorded router and the time to the minute, or say no router was
    // recorded.
    const QString details = recordedRouter.isEmpty()
                                ? QStringLiteral("router not recorded")
                                : QStringLiteral("router %1, 2026-12-10 14:05").arg(recordedRouter);
    ASSERT_FALSE(OutLines().isEmpty());
    EXPECT_EQ(OutLines().constFirst(),
              QStringLiteral("A settings backup from an earlier upgrade is pending: %1 (%2). Restore it with --restore "
                             "%1.")
                  .arg(earlier, details));
    // Only a stopped run ends with the guard's own line; the others end with their normal outcome.
    if (c.exitCode == ExitCode::BackupPending) {
        EXPECT_EQ(LastLine(), QStringLiteral("A settings backup of this router from an earlier upgrade is still "
                                             "pending: %1. Restore it with --restore %1, or upgrade anyway with "
                                             "--new-backup.")
                                  .arg(earlier));
    }
    // Zero firmware uploads proves the guard stopped the run before any firmware left; one shows
    // the upgrade went through.
    EXPECT_EQ(static_cast<int>(Router().FirmwareUploads().size()), c.firmwareUploads);
    // The earlier backup stays, recorded, whatever this run did.
    EXPECT_TRUE(TSettingsBackups().IsPending(earlier));
    EXPECT_EQ(FilesLeft(), QStringList{kBackup});
}

// A record naming no router blocks like one of this router; --new-backup and another router let
// the upgrade through; check mode names the backup yet ends Ok with no upload.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pending,
    ::testing::Values(
        PendingCase{"this_router", TRecord::ThisRouter, TMode::Express, false, ExitCode::BackupPending, 0},
        PendingCase{"this_router_new_backup", TRecord::ThisRouter, TMode::Express, true, ExitCode::Ok, 1},
        PendingCase{"another_router", TRecord::OtherRouter, TMode::Express, false, ExitCode::Ok, 1},
        PendingCase{"record_without_router", TRecord::WithoutRouter, TMode::Express, false, ExitCode::BackupPending, 0},
        PendingCase{"check", TRecord::ThisRouter, TMode::Check, false, ExitCode::Ok, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The record of an express run's backup names the router it came from.
TEST_F(CliRun, AKeptBackupIsRecordedWithItsRouterAndTime)
{
    testsupport::RouterSimConfig config;
    // The router never comes back, so the run ends with its backup kept, which is what must be
    // recorded.
    config.rebootDowntimeMs = std::int64_t{1} << 40;
    StartRouter(config);
    // Fixed clock, so the recorded time can be compared exactly below.
    ProgramFiles::SetClock([] { return QDateTime(QDate(2026, 12, 10), QTime(14, 5, 9)); });
    TCliRequest request;
    request.Router = RouterAddress();
    EXPECT_EQ(Run(request), ExitCode::FailedBackupKept);
    ProgramFiles::SetClock({});
    // Exactly one entry: the backup this failed run kept, with its path, router address and the
    // fixed time.
    const QList<TBackupEntry> entries = TSettingsBackups().Entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].File, FolderPath(kBackup));
    EXPECT_EQ(entries[0].Router, RouterAddress());
    EXPECT_EQ(entries[0].Time, QDateTime(QDate(2026, 12, 10), QTime(14, 5, 9)));
}

TEST_F(CliRun, APasswordThatCannotBeReadEndsTheRunBeforeAnything)
{
    StartRouter();
    // A password that cannot be read: no value, plus the message the run must show.
    Password = {std::nullopt, TMessage::Value("Cannot read the password file \"pw\".")};
    TCliRequest request;
    request.Router = RouterAddress();
    request.PasswordFile = QStringLiteral("pw");
    EXPECT_EQ(Run(request), ExitCode::CannotRun);
    // PasswordFileAsked holds the name the run asked the fixture to read, so the request's file
    // name reaches the reader unchanged.
    EXPECT_EQ(PasswordFileAsked, QStringLiteral("pw"));
    // The message goes to standard error with its newline, and standard output stays empty: no
    // status line was printed.
    EXPECT_EQ(Err, QStringLiteral("Cannot read the password file \"pw\".\n"));
    EXPECT_TRUE(Out.isEmpty());
    EXPECT_TRUE(Router().Requests().empty());
}

const QString kAskAgain = QStringLiteral(
    "The router did not accept the password. Type the router's current admin password to restore the settings:");

// A restore whose password the router refuses asks on the terminal for its
// current one, but only when the user typed the first one there: a password
// from a file or standard input means a script, and the run ends as a
// refused login without a prompt nobody would answer.
TEST_F(CliRun, ARestoreAsksAgainOnlyWhenThePasswordWasTyped)
{
    struct TCase {
        const char* Name;
        bool Typed;
        std::optional<QString> Answer;  // typed at the second prompt
        int ExitCode;
        int Prompts;
        std::size_t SettingsUploads;
    };
    // The router's password is other while the run starts with admin, so the first login is
    // refused in every pass.
    for (const TCase& c : {TCase{"from a file or standard input", false, QStringLiteral("other"), ExitCode::LoginFailed,
                                 0, 0},
                           TCase{"typed, then the current one", true, QStringLiteral("other"), ExitCode::Ok, 1, 1},
                           TCase{"typed, then nothing", true, std::nullopt, ExitCode::LoginFailed, 1, 0}}) {
        testsupport::RouterSimConfig config;
        config.password = "other";
        // A fresh router on each pass, so upload counts belong to that pass alone.
        StartRouter(config);
        // The third member says whether the password was typed on the terminal; only then may the
        // run ask again.
        Password = {QStringLiteral("admin"), {}, c.Typed};
        // What the fixture's hidden prompt returns; none stands for no answer typed.
        HiddenAnswer = c.Answer;
        // Cleared so each pass counts and reads only its own prompts and output.
        HiddenPrompts.clear();
        Out.clear();
        TCliRequest request;
        request.Mode = TMode::Restore;
        request.Router = RouterAddress();
        // A typed password comes with no password file; the scripted pass names one.
        request.PasswordFile = c.Typed ? QString() : QStringLiteral("pw");
        request.RestoreFile = FolderPath(kBackup);
        QFile file(request.RestoreFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OriginalSettings.data(), static_cast<qint64>(OriginalSettings.size()));
        file.close();

        EXPECT_EQ(Run(request), c.ExitCode) << c.Name << ": " << Out.toStdString() << Err.toStdString();
        // One prompt for a typed password whether or not it is answered, none for a scripted one.
        EXPECT_EQ(HiddenPrompts.size(), c.Prompts) << c.Name;
        if (!HiddenPrompts.isEmpty()) {
            EXPECT_EQ(HiddenPrompts.constFirst(), kAskAgain) << c.Name;
        }
        // One upload only when the second password was the router's current one.
        EXPECT_EQ(Router().SettingsUploads().size(), c.SettingsUploads) << c.Name;
        // A refused login names the restore file in the last line and says nothing was sent.
        if (c.ExitCode == ExitCode::LoginFailed) {
            EXPECT_EQ(LastLine(), QStringLiteral("Cannot log in to the router, so the settings from \"%1\" were not "
                                                 "sent. Please check the wiring and the password, then click Restore "
                                                 "Settings again.")
                                      .arg(request.RestoreFile))
                << c.Name;
        }
    }
}

// The restore file's name goes into the upload's part header between
// quotes: a name with a quote or a line break is refused before anything is
// asked or sent; any other name goes to the router exactly as it is.
TEST_F(CliRun, ARestoreFileNameMustFitThePartHeader)
{
    struct TCase {
        const char* Name;
        QString File;
        QString Shown;  // empty: the name is sent
    };
    for (const TCase& c :
         {TCase{"quote", QStringLiteral("my \"best\" settings.gws"), QStringLiteral("my \"best\" settings.gws")},
          TCase{"line feed", QStringLiteral("a\nX-Made-Up: 1.gws"), QStringLiteral("a\\nX-Made-Up: 1.gws")},
          TCase{"carriage return", QStringLiteral("a\rb.gws"), QStringLiteral("a\\rb.gws")},
          TCase{"other odd characters", QStringLiteral("it's; a=b \\ %22 \u00FC.gws"), QString()}}) {
        StartRouter();
        // An answer is ready in case the run asks, so a prompt lands in HiddenPrompts instead of
        // blocking.
        HiddenAnswer = QStringLiteral("admin");
        HiddenPrompts.clear();
        Out.clear();
        Err.clear();
        Password = {QStringLiteral("admin"), {}, true};
        TCliRequest request;
        request.Mode = TMode::Restore;
        request.Router = RouterAddress();
        // The file really gets this name on disk, line breaks included, so a refusal comes from
        // the name check and not from a missing file.
        request.RestoreFile = FolderPath(c.File);
        QFile file(request.RestoreFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.Name;
        file.write(OriginalSettings.data(), static_cast<qint64>(OriginalSettings.size()));
        file.close();

        const int exitCode = Run(request);
        if (c.Shown.isEmpty()) {
            EXPECT_EQ(exitCode, ExitCode::Ok) << c.Name << ": " << Err.toStdString();
            ASSERT_EQ(Router().SettingsUploads().size(), 1u) << c.Name;
            // The simulator's recorded filename must equal the full path as given, with no
            // escaping applied.
            EXPECT_EQ(QString::fromStdString(Router().SettingsUploads()[0].filename), request.RestoreFile) << c.Name;
            continue;
        }
        // The refusal shows line feeds and carriage returns as backslash-n and backslash-r, as
        // Shown holds them, so the message stays on one line; a quote appears as it is.
        const QString refusal = QStringLiteral("The file name \"%1\" holds a quote or a line break, which cannot be "
                                               "sent to the router. Rename the file or move it to another folder, "
                                               "then try again.")
                                    .arg(FolderPath(c.Shown));
        EXPECT_EQ(exitCode, ExitCode::CannotRun) << c.Name;
        // Said once, as the last line: not on standard error as well.
        EXPECT_EQ(Err, QString()) << c.Name;
        EXPECT_EQ(LastLine(), refusal) << c.Name;
        EXPECT_TRUE(Router().Requests().empty()) << c.Name;
        // No prompt either: the name is refused before any password is asked.
        EXPECT_TRUE(HiddenPrompts.isEmpty()) << c.Name;
    }
}

// The second prompt reads as the first: the echo is off before the prompt
// shows, the typed password is never shown, and the echo comes back.
TEST(HiddenQuestion, SwitchesTheEchoOffBeforeThePromptShows)
{
    int master = -1;
    int slave = -1;
    // openpty gives a pair: the slave acts as the terminal the question uses, the master as what
    // the user sees and types.
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // Reads the slave's local flags; ECHO set means typed characters are shown back.
    const auto echoes = [&] {
        termios settings{};
        EXPECT_EQ(::tcgetattr(slave, &settings), 0);
        return (settings.c_lflag & ECHO) != 0;
    };
    // A fresh pty starts with echo on, so echo found off later proves the question switched it.
    ASSERT_TRUE(echoes());
    std::optional<QString> typed;
    // A thread, because AskHiddenOnTerminal blocks reading the slave until a line is typed.
    std::thread asking([&] { typed = AskHiddenOnTerminal(slave, kAskAgain); });
    QByteArray shown;
    // The prompt followed by one space is what must appear on the master.
    const QByteArray prompt = kAskAgain.toUtf8() + ' ';
    // Reads the master until the whole prompt has arrived, waiting up to 5 s per poll.
    while (!shown.contains(prompt)) {
        pollfd poll{master, POLLIN, 0};
        if (::poll(&poll, 1, 5000) <= 0)
            break;  // only a fault keeps the prompt away this long
        char buffer[256];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        shown.append(buffer, n);
    }
    EXPECT_TRUE(shown.contains(prompt)) << shown.toStdString();
    // Checked while the question still waits, once the prompt is visible: echo must already be off
    // by the time the prompt shows.
    EXPECT_FALSE(echoes());
    // Seven bytes: six characters plus the newline that ends the answer.
    ASSERT_EQ(::write(master, "s3cr3t\n", 7), 7);
    asking.join();
    // The ending newline is not part of the answer.
    EXPECT_EQ(typed, QStringLiteral("s3cr3t"));
    // Echo must be back on once the answer has been read.
    EXPECT_TRUE(echoes());
    char buffer[256];
    // Collects what else the question writes, polling 50 ms at a time until nothing more comes.
    pollfd poll{master, POLLIN, 0};
    while (::poll(&poll, 1, 50) > 0) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        shown.append(buffer, n);
    }
    // The secret never came back through the master, so it was not echoed.
    EXPECT_FALSE(shown.contains("s3cr3t")) << shown.toStdString();
    ::close(master);
    ::close(slave);
}

}  // namespace
}  // namespace clitest
