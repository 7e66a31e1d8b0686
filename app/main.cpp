// Start-up: the command line, the support log, the socket library, the
// application, the wizard window with its router driver, the data module;
// then the event loop until the window closes. A command-line run (--express,
// --check, --restore) needs no display: a core application, the same log,
// the same rules for signals, and its exit status.
#include "app/Application.h"
#include "app/CliRequest.h"
#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/Leftovers.h"
#include "app/ProgramInfo.h"
#include "app/SignalGuard.h"
#include "app/SocketLibrary.h"
#include "cli/BackupCommands.h"
#include "cli/CommandLineRun.h"
#include "cli/JsonReport.h"
#include "driver/EndRequest.h"
#include "driver/MessageText.h"
#include "driver/ProgramFiles.h"
#include "driver/utWrx310.h"
#include "i18n/Translations.h"
#include "log/SupportLog.h"
#include "net/dmMain.h"
#include "resources/FirmwareSource.h"
#include "wizard/fmMain.h"

#include <QLoggingCategory>

#include <cstdio>
#include <exception>
#include <functional>
#include <optional>

#ifdef NORVO_TEST_WAIT_DIVISOR
#include <QEventLoop>
#include <QTimer>
#endif

namespace {

#ifdef NORVO_TEST_WAIT_DIVISOR
// A build of the program for tests through a terminal against the simulated
// router, which restarts in a second: every restart pause of a command-line
// run is divided by NORVO_TEST_WAIT_DIVISOR. The shipped program has none.
void ShortenRestartPauses(TCliEnvironment& environment)
{
    const auto makeDriver = environment.MakeDriver;
    environment.MakeDriver = [makeDriver](IUpgraderView& view) {
        auto driver = makeDriver(view);
        driver->SetWait([](int milliseconds) {
            QEventLoop loop;
            QTimer::singleShot(milliseconds / NORVO_TEST_WAIT_DIVISOR, &loop, &QEventLoop::quit);
            loop.exec();
        });
        return driver;
    };
}
#endif

// --help and --version need no display: the command line is read with a
// core application only, before the window's application exists. It is read
// once more before the translations are in place: a script's JSON result
// says in English what was wrong, as every JSON text does.
TCommandLine ReadCommandLine(int& argc, char** argv)
{
    QCoreApplication parsing(argc, argv);
    const QString englishError = ParseCommandLine(QCoreApplication::arguments()).Error;
    InstallTranslations(parsing);
    TCommandLine commandLine = ParseCommandLine(QCoreApplication::arguments());
    commandLine.EnglishError = englishError.section(QLatin1Char('\n'), 0, 0);
    return commandLine;
}

QString FirstLogLine()
{
    return QStringLiteral("=== %1 %2 started")
        .arg(QLatin1String(ProgramInfo::Name), QLatin1String(ProgramInfo::Version));
}

// A run killed while writing the settings backup or the firmware file left
// its temporary file beside them.
void RemoveLeftovers()
{
    for (const QString& file : RemoveStaleProgramTemporaries(ProgramFiles::Folder()))
        SupportLogLine(lcWizard(), QStringLiteral("Removed a temporary file an earlier run left: ") + file);
}

// The run's lines go to standard output; the log's own copies on standard
// error would repeat them (QT_LOGGING_RULES still switches them on).
void QuietLogOnStandardError() { QLoggingCategory::setFilterRules(QStringLiteral("norvo.*.info=false")); }

// Ctrl+Z, and a job in the background that reads or writes its terminal:
// while the router is being changed the program goes on and says so on
// standard error (a stopped run would leave an upload or a restart wait cut
// off); otherwise it stops as usual.
void AnswerStop(TSignalGuard& guard, int signalNumber, const std::function<TStopAnswer(const QString&)>& decide,
                const std::function<bool()>& routerChanging)
{
    if (decide(QString::fromStdString(StopRequestName(signalNumber).English())) == TStopAnswer::Stop) {
        guard.StopNow(signalNumber);
        return;
    }
    const QByteArray line = (ShownText(StopHeldOffLine(signalNumber)) + QLatin1Char('\n')).toLocal8Bit();
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    guard.HoldOff(signalNumber, routerChanging);
}

// --list-backups and --forget-backup: the record only, no router, no password.
int RunBackupCommand(int& argc, char** argv, const TCommandLineOptions& options)
{
    QCoreApplication application(argc, argv);
    InstallTranslations(application);
    QuietLogOnStandardError();
    TSupportLog log(TSupportLog::DefaultPath(), FirstLogLine());
    const TTerminalOutput output = ProcessTerminalOutput();
    if (options.Mode == TRunMode::ListBackups && options.Json)
        return ListBackupsAsJson(output);
    return options.Mode == TRunMode::ListBackups ? ListBackups(output) : ForgetBackup(options.ForgetFile, output);
}

int RunWithoutWindow(int& argc, char** argv, const TCommandLineOptions& options)
{
    if (options.Mode == TRunMode::ListBackups || options.Mode == TRunMode::ForgetBackup)
        return RunBackupCommand(argc, argv, options);
    TSocketLibraryGuard sockets;
    int result = 0;
    {
        QCoreApplication application(argc, argv);
        InstallTranslations(application);
        QuietLogOnStandardError();
        TSupportLog log(TSupportLog::DefaultPath(), FirstLogLine());
        RemoveLeftovers();
        const TFirmwareSource firmware(options.AllowPlaceholderFirmware);
        TCliEnvironment environment = ProcessEnvironment(firmware);
#ifdef NORVO_TEST_WAIT_DIVISOR
        ShortenRestartPauses(environment);
#endif
        std::optional<TSignalGuard> signalGuard;
        std::optional<TCommandLineRun> run;
        // SIGTERM, SIGINT, SIGHUP and SIGQUIT get the window's answer:
        // refused while the router is being changed; so do stop requests.
        environment.OnRunStarting = [&] {
            signalGuard.emplace();
            QObject::connect(&*signalGuard, &TSignalGuard::Received, &application, [&run](int signalNumber) {
                run->EndRequested(SignalName(signalNumber), 128 + signalNumber);
            });
            QObject::connect(&*signalGuard, &TSignalGuard::StopRequested, &application,
                             [&run, &signalGuard](int signalNumber) {
                                 AnswerStop(
                                     *signalGuard, signalNumber,
                                     [&run](const QString& name) { return run->StopRequested(name); },
                                     [&run] { return run->RouterChanging(); });
                             });
        };
        run.emplace(CliRequest(options), std::move(environment));
        result = run->Run();
        signalGuard.reset();
    }
    sockets.Cleanup();
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    IgnoreBrokenPipes();
    QCoreApplication::setApplicationName(QString::fromLatin1(ProgramInfo::Name));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramInfo::Version));
    const TCommandLine commandLine = ReadCommandLine(argc, argv);
    if (!commandLine.Run) {
        std::fputs(commandLine.Output.toLocal8Bit().constData(), stdout);
        std::fputs(commandLine.Error.toLocal8Bit().constData(), stderr);
        if (commandLine.JsonRequested && commandLine.ExitCode == UsageExitCode)
            std::fputs(JsonUsageResult(commandLine.EnglishError, UsageExitCode)
                           .toLocal8Bit()
                           .constData(),
                       stdout);
        return commandLine.ExitCode;
    }
    try {
        if (commandLine.Options.Mode != TRunMode::Window)
            return RunWithoutWindow(argc, argv, commandLine.Options);
        TSocketLibraryGuard sockets;
        int result = 0;
        {
            // Without a display Qt would abort with advice to reinstall; say what is missing instead.
            TDisplayCheck display(
                NoDisplayMessage(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                                 commandLine.Options.Platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM")
                                                                        : commandLine.Options.Platform));
            TApplication application(argc, argv);
            display.Passed();
            InstallTranslations(application);
            TSupportLog log(TSupportLog::DefaultPath(), FirstLogLine());
            RemoveLeftovers();
            // The placeholder image of a build without real firmware is sent
            // (to a simulated router) and saved only when the command line asks.
            const TFirmwareSource firmware(commandLine.Options.AllowPlaceholderFirmware);
            TfrmMain frmMain([&firmware](IUpgraderView& view) -> std::unique_ptr<TNorvoFirmwareUpgrader> {
                return std::make_unique<TWrx310>(view, firmware);
            });
            TdtmMain dataModule;
            dtmMain = &dataModule;
            // SIGTERM, SIGINT, SIGHUP and SIGQUIT are requests to end the
            // program like a close of the window; stop requests are held off
            // while the router is being changed.
            TSignalGuard signalGuard;
            QObject::connect(&signalGuard, &TSignalGuard::Received, &frmMain, [&frmMain](int signalNumber) {
                frmMain.EndRequested(SignalName(signalNumber), 128 + signalNumber);
            });
            QObject::connect(&signalGuard, &TSignalGuard::StopRequested, &frmMain,
                             [&frmMain, &signalGuard](int signalNumber) {
                                 AnswerStop(
                                     signalGuard, signalNumber,
                                     [&frmMain](const QString& name) {
                                         return frmMain.Upgrader().Life().StopRequested(name);
                                     },
                                     [&frmMain] { return frmMain.RouterChanging(); });
                             });
            frmMain.move(0, 0);
            frmMain.show();
            result = application.exec();
            dtmMain = nullptr;
        }
        sockets.Cleanup();
        return result;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", ShownText(ErrorText(error)).toLocal8Bit().constData());
        return 1;
    }
}
