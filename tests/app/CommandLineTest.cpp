// The command line as a user meets it: help, version, the run options, Qt's
// own options, the usual answer to anything it does not know, and the one
// line without a display.
#include "app/CommandLine.h"
#include "tests/support/Ports.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>

namespace {

// Creates the one QCoreApplication the tests share on its first call and returns that same object
// afterwards. Each test calls it before it parses or starts a process, so the application object
// already exists by then.
QCoreApplication& Application()
{
    // These are static because QCoreApplication keeps references to argc and argv for its whole
    // life. Locals would dangle once this function returns.
    static int argc = 1;
    static char name[] = "norvo-firmware-upgrade";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);  // lives until the process ends
    return *application;
}

// This closing line follows the message line of every usage error in these cases.
const QString kTryHelp = QStringLiteral("Try 'norvo-firmware-upgrade --help' for more information.\n");

// Describes one parse and every result field it must produce. The first seven fields are given in
// every case. The later ones default to a plain window run with no run options, so a case lists
// fields only up to the last one it changes.
struct CommandLineCase {
    const char* name;
    QStringList arguments;  // after the program's name
    // Whether the program goes on to run after parsing. It is false for help, for version and for
    // every usage error.
    bool run;
    // The status to exit with when the program does not run: 0 for help and version, UsageExitCode
    // for errors.
    int exitCode;
    QString output;  // expected standard output, or a part of it for help
    // The expected standard-error text, compared in full. It is empty when nothing is wrong.
    QString error;
    // The expected value of Options.AllowPlaceholderFirmware.
    bool allowPlaceholder;
    const char* platform = "";  // the window system asked for with -platform
    // A run without the window, and what it was given.
    TRunMode mode = TRunMode::Window;
    const char* router = "";
    const char* restoreFile = "";
    const char* passwordFile = "";
    bool quiet = false;
    bool newBackup = false;
    const char* forgetFile = "";
};

// Lets gtest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// Parses the case's arguments and checks each field of the result against the case, so an
// unexpected side effect in any option also fails.
TEST_P(CommandLine, AnswersAsExpected)
{
    const CommandLineCase& c = GetParam();
    Application();
    // The program's name is put first because ParseCommandLine is given the whole list, first
    // element included, as argv holds it.
    const TCommandLine result = ParseCommandLine(QStringList{QStringLiteral("norvo-firmware-upgrade")} + c.arguments);

    EXPECT_EQ(result.Run, c.run);
    EXPECT_EQ(result.ExitCode, c.exitCode);
    // Help is matched by its opening only, so rewording an option's help line does not break these
    // cases. Every other output must match in full; kUsage, for example, is just the first help
    // line.
    if (c.output.startsWith(QLatin1String("Usage:")))
        EXPECT_TRUE(result.Output.startsWith(c.output)) << result.Output.toStdString();
    else
        EXPECT_EQ(result.Output, c.output);
    EXPECT_EQ(result.Error, c.error);
    EXPECT_EQ(result.Options.AllowPlaceholderFirmware, c.allowPlaceholder);
    EXPECT_EQ(result.Options.Platform, QLatin1String(c.platform));
    EXPECT_EQ(result.Options.Mode, c.mode);
    EXPECT_EQ(result.Options.Router, QLatin1String(c.router));
    EXPECT_EQ(result.Options.RestoreFile, QLatin1String(c.restoreFile));
    EXPECT_EQ(result.Options.PasswordFile, QLatin1String(c.passwordFile));
    EXPECT_EQ(result.Options.Quiet, c.quiet);
    EXPECT_EQ(result.Options.NewBackup, c.newBackup);
    EXPECT_EQ(result.Options.ForgetFile, QLatin1String(c.forgetFile));
}

// Builds a usage error the way the parser reports it: the program name, the message and a newline,
// then the try-help line.
QString Usage(const char* message)
{
    return QStringLiteral("norvo-firmware-upgrade: ") + QString::fromUtf8(message) + QLatin1Char('\n') + kTryHelp;
}

// Gives the expected error for a rejected --router value. The address is formatted into the
// message, turned into UTF-8 bytes, and handed to Usage, which decodes them again.
QString NoRouterAddress(const char* address)
{
    return Usage(QStringLiteral("'%1' is no router address: give an IPv4 address or a host name, optionally with "
                                ":port (1-65535).")
                     .arg(QLatin1String(address))
                     .toUtf8()
                     .constData());
}

// The version macro supplied by the build is pasted into the literal, so the expected text follows
// the build setting.
const QString kVersion = QStringLiteral("norvo-firmware-upgrade " NORVO_EXPECTED_VERSION "\n");
// This is only the first help line; AnswersAsExpected matches help output against it as a prefix.
const QString kUsage = QStringLiteral("Usage: norvo-firmware-upgrade [options]\n");

// Cases that set a run mode give their fields by position. forget_backup, for example, sets
// platform "", mode ForgetBackup, empty router, restore and password files, quiet and newBackup
// false, and only then forgetFile. The last argument names each test after the case's name field,
// so names must stay unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineCase{"nothing_runs_the_window", {}, true, 0, {}, {}, false},
        CommandLineCase{"list_backups",
                        {QStringLiteral("--list-backups")},
                        true, 0, {}, {}, false, "", TRunMode::ListBackups},
        CommandLineCase{"forget_backup",
                        {QStringLiteral("--forget-backup"), QStringLiteral("/tmp/b.gws")},
                        true, 0, {}, {}, false, "", TRunMode::ForgetBackup, "", "", "", false, false, "/tmp/b.gws"},
        CommandLineCase{"list_backups_goes_alone",
                        {QStringLiteral("--list-backups"), QStringLiteral("--express")},
                        false, UsageExitCode, {}, Usage("'--list-backups' and '--forget-backup' go alone."), false},
        CommandLineCase{"forget_backup_takes_no_router",
                        {QStringLiteral("--forget-backup"), QStringLiteral("b.gws"), QStringLiteral("--router"),
                         QStringLiteral("10.0.0.1")},
                        false, UsageExitCode, {}, Usage("'--router' goes with --express, --check or --restore."),
                        false},
        CommandLineCase{"help", {QStringLiteral("--help")}, false, 0, kUsage, {}, false},
        CommandLineCase{"short_help", {QStringLiteral("-h")}, false, 0, kUsage, {}, false},
        CommandLineCase{"version", {QStringLiteral("--version")}, false, 0, kVersion, {}, false},
        CommandLineCase{"short_version", {QStringLiteral("-v")}, false, 0, kVersion, {}, false},
        CommandLineCase{"help_wins_over_a_run_option",
                        {QStringLiteral("--allow-placeholder-firmware"), QStringLiteral("--help")},
                        false,
                        0,
                        kUsage,
                        {},
                        false},
        CommandLineCase{"unknown_option",
                        {QStringLiteral("--bogus")},
                        false,
                        UsageExitCode,
                        {},
                        QStringLiteral("norvo-firmware-upgrade: Unknown option 'bogus'.\n") + kTryHelp,
                        false},
        CommandLineCase{"unknown_option_beside_a_known_one",
                        {QStringLiteral("--allow-placeholder-firmware"), QStringLiteral("-x")},
                        false,
                        UsageExitCode,
                        {},
                        QStringLiteral("norvo-firmware-upgrade: Unknown option 'x'.\n") + kTryHelp,
                        false},
        CommandLineCase{"argument_the_program_does_not_take",
                        {QStringLiteral("router.bin")},
                        false,
                        UsageExitCode,
                        {},
                        QStringLiteral("norvo-firmware-upgrade: Unexpected argument 'router.bin'.\n") + kTryHelp,
                        false},
        CommandLineCase{"placeholder_option", {QStringLiteral("--allow-placeholder-firmware")}, true, 0, {}, {}, true},
        CommandLineCase{"placeholder_option_takes_no_value",
                        {QStringLiteral("--allow-placeholder-firmware=yes")},
                        false,
                        UsageExitCode,
                        {},
                        QStringLiteral("norvo-firmware-upgrade: Unexpected value after "
                                       "'--allow-placeholder-firmware'.\n") +
                            kTryHelp,
                        false},
        // Qt's own options are left to the application object, not read as
        // bundled letters ("Unknown options: p, l, a, t, f, o, r, m.").
        CommandLineCase{"qt_platform", {"-platform", "offscreen"}, true, 0, {}, {}, false, "offscreen"},
        CommandLineCase{"qt_options_with_their_values",
                        {"--platform", "xcb", "-style", "fusion", "-stylesheet", "look.qss", "-geometry",
                         "640x480+10+10", "-display", ":1", "-qwindowtitle", "Norvo", "-reverse",
                         "--allow-placeholder-firmware", "-platform", "offscreen"},
                        true,
                        0,
                        {},
                        {},
                        true,
                        "offscreen"},
        CommandLineCase{
            "qt_style_given_with_equals", {"-style=fusion", "--stylesheet=look.qss"}, true, 0, {}, {}, false},
        CommandLineCase{"qt_option_without_its_value",
                        {"-platform"},
                        false,
                        UsageExitCode,
                        {},
                        QStringLiteral("norvo-firmware-upgrade: Missing value after '-platform'.\n") + kTryHelp,
                        false},
        CommandLineCase{"unknown_single_dash_word",
                        {"-bogus"},
                        false,
                        UsageExitCode,
                        {},
                        QStringLiteral("norvo-firmware-upgrade: Unknown option 'bogus'.\n") + kTryHelp,
                        false},
        CommandLineCase{"help_beside_a_qt_option", {"-platform", "offscreen", "-h"}, false, 0, kUsage, {}, false},
        // Runs without the window.
        CommandLineCase{"express", {"--express"}, true, 0, {}, {}, false, "", TRunMode::Express},
        CommandLineCase{"check", {"--check"}, true, 0, {}, {}, false, "", TRunMode::Check},
        CommandLineCase{
            "restore", {"--restore", "old.gws"}, true, 0, {}, {}, false, "", TRunMode::Restore, "", "old.gws"},
        CommandLineCase{"express_with_everything",
                        {"--express", "--router", "192.168.1.1:8080", "--password-file", "pw.txt", "--quiet",
                         "--new-backup", "--allow-placeholder-firmware"},
                        true,
                        0,
                        {},
                        {},
                        true,
                        "",
                        TRunMode::Express,
                        "192.168.1.1:8080",
                        "",
                        "pw.txt",
                        true,
                        true},
        CommandLineCase{"router_host_name",
                        {"--check", "--router=gw-1.lan"},
                        true,
                        0,
                        {},
                        {},
                        false,
                        "",
                        TRunMode::Check,
                        "gw-1.lan"},
        CommandLineCase{"router_highest_port",
                        {"--check", "--router", "router:65535"},
                        true,
                        0,
                        {},
                        {},
                        false,
                        "",
                        TRunMode::Check,
                        "router:65535"},
        CommandLineCase{"two_modes",
                        {"--express", "--check"},
                        false,
                        UsageExitCode,
                        {},
                        Usage("Only one of --express, --check and --restore at a time."),
                        false},
        CommandLineCase{"router_without_a_mode",
                        {"--router", "10.0.0.1"},
                        false,
                        UsageExitCode,
                        {},
                        Usage("'--router' goes with --express, --check or --restore."),
                        false},
        CommandLineCase{"password_file_without_a_mode",
                        {"--password-file", "pw"},
                        false,
                        UsageExitCode,
                        {},
                        Usage("'--password-file' goes with --express, --check or --restore."),
                        false},
        CommandLineCase{"quiet_without_a_mode",
                        {"--quiet"},
                        false,
                        UsageExitCode,
                        {},
                        Usage("'--quiet' goes with --express, --check or --restore."),
                        false},
        CommandLineCase{"new_backup_with_check",
                        {"--check", "--new-backup"},
                        false,
                        UsageExitCode,
                        {},
                        Usage("'--new-backup' goes with --express only."),
                        false},
        CommandLineCase{"restore_without_its_file",
                        {"--restore"},
                        false,
                        UsageExitCode,
                        {},
                        Usage("Missing value after '--restore'."),
                        false},
        CommandLineCase{"restore_with_an_empty_file",
                        {"--restore", ""},
                        false,
                        UsageExitCode,
                        {},
                        Usage("'--restore' needs a file."),
                        false},
        CommandLineCase{"router_twice",
                        {"--check", "--router", "a", "--router", "b"},
                        false,
                        UsageExitCode,
                        {},
                        Usage("'--router' given more than once."),
                        false},
        CommandLineCase{"router_octet_too_big",
                        {"--check", "--router", "192.168.1.256"},
                        false,
                        UsageExitCode,
                        {},
                        NoRouterAddress("192.168.1.256"),
                        false},
        CommandLineCase{"router_three_numbers",
                        {"--check", "--router", "10.0.1"},
                        false,
                        UsageExitCode,
                        {},
                        NoRouterAddress("10.0.1"),
                        false},
        CommandLineCase{"router_leading_zero",
                        {"--check", "--router", "010.0.0.1"},
                        false,
                        UsageExitCode,
                        {},
                        NoRouterAddress("010.0.0.1"),
                        false},
        CommandLineCase{"router_port_zero",
                        {"--check", "--router", "10.0.0.1:0"},
                        false,
                        UsageExitCode,
                        {},
                        NoRouterAddress("10.0.0.1:0"),
                        false},
        CommandLineCase{"router_port_too_big",
                        {"--check", "--router", "10.0.0.1:65536"},
                        false,
                        UsageExitCode,
                        {},
                        NoRouterAddress("10.0.0.1:65536"),
                        false},
        CommandLineCase{"router_empty_port",
                        {"--check", "--router", "10.0.0.1:"},
                        false,
                        UsageExitCode,
                        {},
                        NoRouterAddress("10.0.0.1:"),
                        false},
        CommandLineCase{"router_url",
                        {"--check", "--router", "http://10.0.0.1"},
                        false,
                        UsageExitCode,
                        {},
                        NoRouterAddress("http://10.0.0.1"),
                        false},
        CommandLineCase{"router_path",
                        {"--check", "--router", "10.0.0.1/admin"},
                        false,
                        UsageExitCode,
                        {},
                        NoRouterAddress("10.0.0.1/admin"),
                        false},
        CommandLineCase{"router_label_with_a_leading_hyphen",
                        {"--check", "--router", "-gw.lan"},
                        false,
                        UsageExitCode,
                        {},
                        NoRouterAddress("-gw.lan"),
                        false},
        CommandLineCase{"router_empty_label",
                        {"--check", "--router", "gw..lan"},
                        false,
                        UsageExitCode,
                        {},
                        NoRouterAddress("gw..lan"),
                        false},
        CommandLineCase{"router_space",
                        {"--check", "--router", "gw lan"},
                        false,
                        UsageExitCode,
                        {},
                        NoRouterAddress("gw lan"),
                        false}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks that help names each option and that each exit status from 0 to 10 begins a line of the
// status table. arg(code, 3) right-aligns the number to width 3: status 7 must appear as a
// newline, two spaces, 7 and two spaces, and 10 as a newline, one space, 10 and two spaces.
TEST(CommandLineHelp, ListsEveryOption)
{
    Application();
    // Only Output is read here; the other result fields are covered by the parameterized cases.
    const QString help = ParseCommandLine({QStringLiteral("norvo-firmware-upgrade"), QStringLiteral("--help")}).Output;
    for (const char* option : {"--help", "--version", "--allow-placeholder-firmware", "--express", "--check",
                               "--restore", "--router", "--password-file", "--quiet", "--new-backup",
                               "--list-backups", "--forget-backup", "--json"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    // Every exit status a script may meet is explained.
    for (int code = 0; code <= 10; ++code)
        EXPECT_TRUE(help.contains(QStringLiteral("\n%1  ").arg(code, 3))) << code;
    EXPECT_FALSE(help.contains(QLatin1String("--help-all")));  // Qt's options are not listed as the program's
    EXPECT_TRUE(help.contains(QLatin1String("-platform NAME"))) << "Qt's options are named in a sentence";
}

// exitCode 0 means the parse must let the run go ahead. mode is checked only in that case, so the
// failing cases put Window there without effect.
struct JsonOptionCase {
    const char* name;
    QStringList arguments;
    int exitCode;  // 0: the run goes ahead
    bool json;     // the run writes JSON
    // The run mode expected when the parse succeeds.
    TRunMode mode;
};

void PrintTo(const JsonOptionCase& c, std::ostream* os) { *os << c.name; }

class JsonOption : public ::testing::TestWithParam<JsonOptionCase> {};

// --json goes with the runs and the list of backups; elsewhere it is a usage
// error, which a script that asked for JSON still gets as JSON (main writes
// it when JsonRequested is set).
TEST_P(JsonOption, GoesWithTheRunsAndTheList)
{
    const JsonOptionCase& c = GetParam();
    Application();
    const TCommandLine result = ParseCommandLine(QStringList{QStringLiteral("norvo-firmware-upgrade")} + c.arguments);
    EXPECT_EQ(result.ExitCode, c.exitCode) << result.Error.toStdString();
    // Run must be true exactly when no exit status is expected.
    EXPECT_EQ(result.Run, c.exitCode == 0);
    // Options.Json is set only on an accepted line. The alone case therefore has JsonRequested
    // true but Json false.
    EXPECT_EQ(result.Options.Json, c.json);
    // JsonRequested follows the literal --json argument even when the line is rejected.
    // QStringList::contains matches whole elements, so for takes_no_value, whose argument is
    // --json=yes, it must be false.
    EXPECT_EQ(result.JsonRequested, c.arguments.contains(QStringLiteral("--json")));
    if (c.exitCode == 0) {
        EXPECT_EQ(result.Options.Mode, c.mode);
    }
}

// forget_backup shows that --json is refused beside --forget-backup, even though it is accepted
// beside --list-backups.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonOption,
    ::testing::Values(
        JsonOptionCase{"express", {"--express", "--json"}, 0, true, TRunMode::Express},
        JsonOptionCase{"check_quiet", {"--check", "--quiet", "--json"}, 0, true, TRunMode::Check},
        JsonOptionCase{"restore", {"--restore", "a.gws", "--json"}, 0, true, TRunMode::Restore},
        JsonOptionCase{"list_backups", {"--list-backups", "--json"}, 0, true, TRunMode::ListBackups},
        JsonOptionCase{"without_json", {"--express"}, 0, false, TRunMode::Express},
        JsonOptionCase{"alone", {"--json"}, UsageExitCode, false, TRunMode::Window},
        JsonOptionCase{"forget_backup", {"--forget-backup", "a.gws", "--json"}, UsageExitCode, false,
                       TRunMode::Window},
        JsonOptionCase{"unknown_option_beside_it", {"--express", "--json", "--bogus"}, UsageExitCode, false,
                       TRunMode::Window},
        JsonOptionCase{"takes_no_value", {"--express", "--json=yes"}, UsageExitCode, false, TRunMode::Window}),
    [](const auto& info) { return std::string(info.param.name); });

// Inputs for NoDisplayMessage: the DISPLAY and WAYLAND_DISPLAY values and the window system asked
// for, with an empty string meaning none.
struct DisplayCase {
    const char* name;
    const char* display;
    const char* wayland;
    const char* platform;
    const char* why;  // the part in parentheses
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class Display : public ::testing::TestWithParam<DisplayCase> {};

// The one line names what was tried.
TEST_P(Display, MissingOneIsNamedInOneLine)
{
    const DisplayCase& c = GetParam();
    // The expected line wraps the case's reason in fixed text. The x11 case, for example, expects
    // the parenthesis to read: none could be reached through DISPLAY=:93.
    EXPECT_EQ(NoDisplayMessage(QString::fromLatin1(c.display), QString::fromLatin1(c.wayland),
                               QString::fromLatin1(c.platform)),
              QStringLiteral("norvo-firmware-upgrade: no display to show the window on (%1); start it from a desktop "
                             "session.")
                  .arg(QLatin1String(c.why)));
}

// A chosen window system decides the reason on its own. platform_chosen has DISPLAY=:0 set, yet
// the line names only the window system that failed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Display,
    ::testing::Values(
        DisplayCase{"none", "", "", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        DisplayCase{"x11", ":93", "", "", "none could be reached through DISPLAY=:93"},
        DisplayCase{"wayland", "", "wayland-0", "", "none could be reached through WAYLAND_DISPLAY=wayland-0"},
        DisplayCase{"both", ":93", "wayland-0", "",
                    "none could be reached through DISPLAY=:93 or WAYLAND_DISPLAY=wayland-0"},
        DisplayCase{"platform_chosen", ":0", "", "bogus", "the window system \"bogus\" could not be started"}),
    [](const auto& info) { return std::string(info.param.name); });

// The program itself, started where no window can open: no display set (as
// over SSH), a DISPLAY no server answers, only WAYLAND_DISPLAY in a build
// without the Wayland plugin, a window system Qt does not have. Qt is left to
// try; its failure comes out as the one line, never as its abort (exit 134).
struct StartCase {
    const char* name;
    QStringList arguments;
    const char* display;  // nullptr: unset; "FREE": an X display number no server holds
    const char* wayland;  // nullptr: unset
    // The exit status the program must end with.
    int exitCode;
    // Standard output must begin with this text; an empty string accepts any output.
    const char* standardOutputStart;
    const char* standardError;  // "{DISPLAY}" stands for the display used
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// ":N" for the first N from 93 up whose X server socket does not exist.
QString FreeDisplay()
{
    // An X server listens on the socket /tmp/.X11-unix/XN for display :N. If X93 and X94 exist,
    // the loop stops at 95 and returns :95.
    int number = 93;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    return QStringLiteral(":%1").arg(number);
}

class ProgramWithoutDisplay : public ::testing::TestWithParam<StartCase> {};

// Runs the built program as a child process in an environment stripped of every display hint, then
// adds back only the case's own. It checks that the program ends normally, its exit status and
// both output streams.
TEST_P(ProgramWithoutDisplay, AnswersWithoutQtsAbort)
{
    const StartCase& c = GetParam();
    Application();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM and XDG_SESSION_TYPE are removed as well, so the test machine's own settings
    // cannot choose a window system for the child.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QLatin1String(name));
    // This is computed for every case, so {DISPLAY} in the expected error can be replaced even
    // when the case sets no display.
    const QString display = FreeDisplay();
    if (c.display)
        environment.insert(QStringLiteral("DISPLAY"), qstrcmp(c.display, "FREE") == 0 ? display : c.display);
    if (c.wayland)
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QLatin1String(c.wayland));
    // The user's folders of this test only: a run writes its support log there.
    QTemporaryDir folders;
    ASSERT_TRUE(folders.isValid());
    // The child's data, config and runtime folders all point into the temporary directory. Its
    // support log therefore stays out of the user's home and is removed with the directory when
    // the test ends.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folders.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folders.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    QStringList arguments = c.arguments;
    // {CLOSED} in an argument becomes the port from testsupport::ClosedPort. check_needs_none uses
    // it so that no router answers.
    arguments.replaceInStrings(QStringLiteral("{CLOSED}"), QString::number(testsupport::ClosedPort()));
    // The program's path is a macro supplied by the build.
    program.start(QStringLiteral(NORVO_PROGRAM_FILE), arguments);
    // A run reads its password from standard input: here an empty line.
    program.write("\n");
    // Closing the channel gives the child end of input after that one line, so a second read
    // returns at once instead of waiting.
    program.closeWriteChannel();
    // Thirty seconds bounds a child that hangs. The ASSERT ends the test there instead of reading
    // output from a process still running.
    ASSERT_TRUE(program.waitForFinished(30000));

    // NormalExit rules out an end by crash or by signal, such as the abort the case comment
    // mentions.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.exitCode);
    EXPECT_TRUE(program.readAllStandardOutput().startsWith(c.standardOutputStart));
    // Standard error is decoded with the local 8-bit codec and compared in full, after {DISPLAY}
    // is replaced by the display chosen above.
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()),
              QString::fromLatin1(c.standardError).replace(QLatin1String("{DISPLAY}"), display));
}

// json_usage_error pins both streams: the start of the JSON result object on standard output and
// the full two-line message on standard error. check_needs_none expects status 10 and the router
// line with no display set at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramWithoutDisplay,
    ::testing::Values(
        StartCase{"window_needs_a_display",
                  {},
                  nullptr,
                  nullptr,
                  1,
                  "",
                  "norvo-firmware-upgrade: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                  "set); start it from a desktop session.\n"},
        StartCase{"display_no_server_answers",
                  {},
                  "FREE",
                  nullptr,
                  1,
                  "",
                  "norvo-firmware-upgrade: no display to show the window on (none could be reached through "
                  "DISPLAY={DISPLAY}); start it from a desktop session.\n"},
        StartCase{"wayland_only",
                  {},
                  nullptr,
                  "wayland-93",
                  1,
                  "",
                  "norvo-firmware-upgrade: no display to show the window on (none could be reached through "
                  "WAYLAND_DISPLAY=wayland-93); start it from a desktop session.\n"},
        StartCase{"window_system_qt_does_not_have",
                  {QStringLiteral("-platform"), QStringLiteral("bogus")},
                  "FREE",
                  nullptr,
                  1,
                  "",
                  "norvo-firmware-upgrade: no display to show the window on (the window system \"bogus\" could not "
                  "be started); start it from a desktop session.\n"},
        StartCase{
            "version_needs_none", {QStringLiteral("--version")}, nullptr, nullptr, 0, "norvo-firmware-upgrade ", ""},
        StartCase{"help_needs_none", {QStringLiteral("--help")}, nullptr, nullptr, 0, "Usage: ", ""},
        // A script that asked for JSON gets its result object also when the
        // command line is wrong.
        StartCase{"json_usage_error",
                  {QStringLiteral("--json")},
                  nullptr,
                  nullptr,
                  2,
                  "{\"backup\":null,\"error\":{\"detail\":null,\"id\":\"usage\",",
                  "norvo-firmware-upgrade: '--json' goes with --express, --check, --restore or --list-backups.\n"
                  "Try 'norvo-firmware-upgrade --help' for more information.\n"},
        // A command-line run opens no window: no display is asked for.
        StartCase{"check_needs_none",
                  {QStringLiteral("--check"), QStringLiteral("--router"), QStringLiteral("127.0.0.1:{CLOSED}")},
                  nullptr,
                  nullptr,
                  // Nothing listens there: the status of a router that does not answer.
                  10,
                  "The router at 127.0.0.1:",
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

// In another language the user reads what was wrong in it, and the JSON
// result, read by scripts, says it in English.
TEST(ProgramInAnotherLanguage, AUsageErrorIsTranslatedOnlyForThePerson)
{
    // Called as in the other process tests, so a QCoreApplication exists before the QProcess
    // starts.
    Application();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LANGUAGE asks for German messages.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    // LC_ALL selects a UTF-8 locale, so the standard-error text can be decoded as UTF-8 below.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(environment);
    // --check makes --json acceptable, so the only error on this line is the unknown --bogus.
    program.start(QStringLiteral(NORVO_PROGRAM_FILE), {QStringLiteral("--json"), QStringLiteral("--check"),
                                                       QStringLiteral("--bogus")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), UsageExitCode);
    // Output that is not JSON gives a null document and an empty object. The comparison below then
    // fails instead of the test stopping.
    const QJsonObject result = QJsonDocument::fromJson(program.readAllStandardOutput()).object();
    // The JSON text is only the first message line, in English, with no newline and no try-help
    // line.
    EXPECT_EQ(result.value(QStringLiteral("error")).toObject().value(QStringLiteral("text")).toString(),
              QStringLiteral("norvo-firmware-upgrade: Unknown option 'bogus'."));
    // Only the start is compared, so the translated try-help line that follows is not pinned.
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError())
                    .startsWith(QStringLiteral("norvo-firmware-upgrade: Unbekannte Option 'bogus'.")));
}

// Writing to a reader that has gone: the program's answer is lost, but the
// program ends as it would have, not by SIGPIPE.
struct ClosedPipeCase {
    const char* name;
    const char* argument;
    int stream;  // the standard stream whose reader has gone
    // The status the program must exit with even though its output cannot be delivered.
    int exitCode;
};

void PrintTo(const ClosedPipeCase& c, std::ostream* os) { *os << c.name; }

class ProgramWritingToAClosedPipe : public ::testing::TestWithParam<ClosedPipeCase> {};

// Spawns the program with one standard stream tied to a pipe whose read end is already closed, so
// its writes there fail. The test passes only if the child exits normally with the case's status.
TEST_P(ProgramWritingToAClosedPipe, EndsAsUsual)
{
    const ClosedPipeCase& c = GetParam();
    int fds[2];
    // The read end is closed before the spawn, so no process holds it.
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);  // nobody reads
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, dup2 puts the pipe's write end on the chosen stream number, and the original
    // descriptor is then closed there, leaving only the duplicate.
    posix_spawn_file_actions_adddup2(&actions, fds[1], c.stream);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    // The child starts with SIGPIPE's default action, whatever the test runner has.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // POSIX_SPAWN_SETSIGDEF must be set for the default set to take effect. Without it, a SIGPIPE
    // ignored by the test runner would be inherited, and the test could pass even when the program
    // does nothing about the signal.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // posix_spawn takes non-const char pointers, so the path and the argument are copied into
    // writable buffers.
    char program[] = NORVO_PROGRAM_FILE;
    std::string argument = c.argument;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    // environ passes the test's own environment through. posix_spawn returns an error number
    // rather than setting errno, so its result is kept and checked after cleanup.
    const int spawned = ::posix_spawn(&pid, program, &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    // Checked only after the spawn objects and the parent's write end are released, so a failed
    // spawn leaks none of them.
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child ended by a signal fails here, and the message carries the signal's number.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
}

// Stream 1 is standard output and 2 is standard error. --version writes to the first, and an
// unknown option's message goes to the second.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramWritingToAClosedPipe,
                         ::testing::Values(ClosedPipeCase{"version_to_standard_output", "--version", 1, 0},
                                           ClosedPipeCase{"usage_error_to_standard_error", "--bogus", 2,
                                                          UsageExitCode}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
