/*
 * Turns the program's arguments into a TCommandLine with QCommandLineParser. The result either
 * holds a run's options or stops the program with help, the version, or a usage error and exit
 * code 2. ParseCommandLine lets ParseOptions do all the checks, then scans the raw arguments for
 * --json so that a script gets a JSON result even when parsing failed. Qt's window-system options
 * are registered hidden so the parser accepts them, and only -platform's last value is kept.
 * IsRouterAddress checks --router through the host and IPv4 helpers, and NoDisplayMessage words
 * the line for a window run that finds no display.
 */
#include "app/CommandLine.h"

#include "app/ProgramInfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// The context of the command line's texts in the translations.
struct TCommandLineTexts {
    // Gives the struct a static tr() with the context "CommandLine", so every text in this file is
    // looked up under that one context.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

QString ProgramName() { return QString::fromLatin1(ProgramInfo::Name); }

// Ends the program without a run: ExitCode is UsageExitCode (2) and Output stays empty. Error is
// two lines, each ending in a newline, e.g. "NAME: Unexpected argument 'x'." then "Try 'NAME
// --help' for more information."
TCommandLine UsageError(const QString& message)
{
    TCommandLine result;
    result.Run = false;
    result.ExitCode = UsageExitCode;
    result.Error = ProgramName() + QStringLiteral(": ") + message + QLatin1Char('\n') +
                   TCommandLineTexts::tr("Try '%1 --help' for more information.").arg(ProgramName()) +
                   QLatin1Char('\n');
    return result;
}

// The options QApplication and its X11 window system take out of the
// arguments before the program sees them; the value follows as the next
// argument. Not listed in --help.
struct TQtOption {
    const char* name;
    // When true, the parser consumes the following argument as this option's value, so the value
    // is not refused as a positional argument.
    bool takesValue;
};
// Registering these keeps the parser from failing with "unknown option" on arguments that
// QApplication itself reads later.
constexpr TQtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true},
    {"qwindowicon", true},     {"geometry", true},
    {"title", true},           {"icon", true},
    {"display", true},         {"name", true},
    {"visual", true},          {"style", true},
    {"stylesheet", true},      {"session", true},
    {"reverse", false},        {"widgetcount", false},
    {"testability", false},    {"nograb", false},
    {"dograb", false},
};

// Fails on an empty part, on more than three characters, on a leading zero in a longer part and on
// values above 255: "0" and "255" pass, "012" and "256" fail.
bool IsIPv4Number(const QString& part)
{
    if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part.startsWith(QLatin1Char('0'))))
        return false;
    bool ok = false;
    const int value = part.toInt(&ok);
    return ok && value <= 255;
}

// Accepts 1 to 63 characters of digits, hyphens and letters below code 128, neither beginning nor
// ending with a hyphen; the code test keeps out letters of other scripts.
bool IsHostLabel(const QString& label)
{
    if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : label)
        if (!(c.isDigit() || (c.unicode() < 128 && c.isLetter()) || c == QLatin1Char('-')))
            return false;
    return true;
}

// Only '0' to '9' count, not every digit QChar::isDigit knows; an empty text gives false, so an
// empty port is not taken as a number.
bool IsAllDigits(const QString& text)
{
    for (const QChar c : text)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    return !text.isEmpty();
}

bool IsHost(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    const QStringList labels = host.split(QLatin1Char('.'));
    // A name whose last label is a number would be read as an address.
    if (IsAllDigits(labels.constLast())) {
        if (labels.size() != 4)
            return false;
        for (const QString& part : labels)
            if (!IsIPv4Number(part))
                return false;
        return true;
    }
    for (const QString& label : labels)
        if (!IsHostLabel(label))
            return false;
    return true;
}

// Appended after the parser's help text; code 2 in this list is UsageExitCode, the code UsageError
// sets.
QString ExitStatusHelp()
{
    return TCommandLineTexts::tr(
        "\nExit status of --express, --check and --restore:\n"
        "  0  upgraded and verified, already current, the version read, or the settings restored\n"
        "  1  the program cannot run, or the run failed before anything on the router changed\n"
        "  2  unknown option or argument\n"
        "  3  cannot log in to the router; nothing on it changed\n"
        "  4  the run failed after the router was changed: the settings backup is kept (its path is printed)\n"
        "  5  upgraded; without a password the program could not check that the router took its settings back;\n"
        "     the backup is kept\n"
        "  6  the firmware image in this program is missing or damaged\n"
        "  7  no router found: this PC has no default gateway (name one with --router)\n"
        "  8  another run of this program is changing a router from this PC\n"
        "  9  a settings backup of this router is still pending (restore it, or use --new-backup)\n"
        " 10  nothing answers at the router's address (cable, power); nothing on the router changed\n"
        "\nThe password is never given on the command line: --password-file FILE (its first line; the file may be\n"
        "readable by you alone), else standard input when it is not a terminal, else it is asked for on the\n"
        "terminal without echo. An empty line is an empty password.\n");
}

// In QCommandLineOption an option takes a value exactly when it has a value name, so only the
// table's takesValue entries get one.
QCommandLineOption QtOption(const TQtOption& option)
{
    QCommandLineOption result(QString::fromLatin1(option.name));
    if (option.takesValue)
        result.setValueName(QStringLiteral("value"));
    result.setFlags(QCommandLineOption::HiddenFromHelp);
    return result;
}

}  // namespace

namespace {
// Declared here so ParseCommandLine, defined before it, can call it.
TCommandLine ParseOptions(const QStringList& arguments);
}  // namespace

TCommandLine ParseCommandLine(const QStringList& arguments)
{
    // Only the exact words "--json" and "-json" count, so "--json=1" does not; argument 0, the
    // program's name, is skipped.
    TCommandLine result = ParseOptions(arguments);
    // Also when the rest cannot be understood: a script that asked for JSON
    // reads its result from standard output.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i] == QLatin1String("--json") || arguments[i] == QLatin1String("-json"))
            result.JsonRequested = true;
    return result;
}

namespace {

// Registers the options, parses, then checks combinations in a fixed order. The first rule broken
// returns UsageError, so only one problem is reported. Help and version come before every other
// check, then the backup commands, then the run modes.
TCommandLine ParseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        TCommandLineTexts::tr("Upgrades the firmware of a Norvo WRX-270 router wired to this PC, over the router's web "
                              "interface.\n\nAlso takes Qt's own options, such as -platform NAME, -style NAME, "
                              "-stylesheet FILE, -geometry WxH+X+Y, -display HOST:N and -reverse."));
    // Qt's options are single words after one dash, so words are never read
    // as bundled one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): its --help-all would list Qt's options as this
    // program's own.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  TCommandLineTexts::tr("Displays this help and exits."));
    parser.addOption(help);
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     TCommandLineTexts::tr("Displays the program's name and version and exits."));
    parser.addOption(version);
    const QCommandLineOption allowPlaceholder(
        QStringLiteral("allow-placeholder-firmware"),
        TCommandLineTexts::tr(
            "Let a build without a real firmware image send and save its placeholder image. Only for "
            "simulated routers (the demo, the end-to-end tests, the benchmark): never for a real router."));
    parser.addOption(allowPlaceholder);
    const QCommandLineOption express(QStringLiteral("express"),
                                     TCommandLineTexts::tr("Upgrade the router's firmware without the window: save its "
                                                           "settings, upgrade, restore the settings, verify."));
    parser.addOption(express);
    const QCommandLineOption check(QStringLiteral("check"),
                                   TCommandLineTexts::tr("Log in to the router and print its firmware version."));
    parser.addOption(check);
    const QCommandLineOption restore(QStringLiteral("restore"),
                                     TCommandLineTexts::tr("Restore the router's settings from FILE and restart it."),
                                     QStringLiteral("FILE"));
    parser.addOption(restore);
    const QCommandLineOption router(
        QStringLiteral("router"),
        TCommandLineTexts::tr(
            "The router's address (IPv4 address or host name, optionally :port) instead of the default "
            "gateway; kept while the router restarts."),
        QStringLiteral("ADDRESS"));
    parser.addOption(router);
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        TCommandLineTexts::tr("Read the router's password from the first line of FILE (readable by you alone)."),
        QStringLiteral("FILE"));
    parser.addOption(passwordFile);
    const QCommandLineOption quiet(QStringLiteral("quiet"), TCommandLineTexts::tr("Print only the outcome."));
    parser.addOption(quiet);
    const QCommandLineOption newBackup(
        QStringLiteral("new-backup"),
        TCommandLineTexts::tr(
            "Upgrade also when a settings backup of this router from an earlier run is still pending."));
    parser.addOption(newBackup);
    const QCommandLineOption listBackups(
        QStringLiteral("list-backups"),
        TCommandLineTexts::tr("List the settings backups the program keeps: file, router, time, version, state."));
    parser.addOption(listBackups);
    const QCommandLineOption forgetBackup(
        QStringLiteral("forget-backup"),
        TCommandLineTexts::tr("Let the kept settings backup FILE go: its record is removed, the file itself stays."),
        QStringLiteral("FILE"));
    parser.addOption(forgetBackup);
    const QCommandLineOption json(
        QStringLiteral("json"),
        TCommandLineTexts::tr("With --express, --check, --restore or --list-backups: write JSON Lines (one object per "
                              "step, a result object last) to standard output, the lines for people to standard "
                              "error; ask nothing on the terminal."));
    parser.addOption(json);
    for (const TQtOption& option : kQtOptions)
        parser.addOption(QtOption(option));

    // Fails on an unknown option or a missing value; errorText is the parser's own wording.
    if (!parser.parse(arguments))
        return UsageError(parser.errorText());
    // Any positional argument is refused, and only the first one is named.
    if (!parser.positionalArguments().isEmpty())
        return UsageError(
            TCommandLineTexts::tr("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));

    TCommandLine result;
    // ExitCode stays 0. When both options are given, help wins: its text is the parser's help
    // followed by the exit statuses, while version prints "NAME VERSION".
    if (parser.isSet(help) || parser.isSet(version)) {
        result.Run = false;
        result.Output = parser.isSet(help) ? parser.helpText() + ExitStatusHelp()
                                           : ProgramName() + QLatin1Char(' ') +
                                                 QString::fromLatin1(ProgramInfo::Version) + QLatin1Char('\n');
        return result;
    }
    // Read before the mode checks, so the backup commands keep it as well.
    result.Options.AllowPlaceholderFirmware = parser.isSet(allowPlaceholder);

    // Counts the mode options given: --express --check gives 2 and is refused, while 0 leaves Mode
    // at Window unless a backup command follows.
    const int modes = int(parser.isSet(express)) + int(parser.isSet(check)) + int(parser.isSet(restore));
    if (modes > 1)
        return UsageError(TCommandLineTexts::tr("Only one of --express, --check and --restore at a time."));
    // The options of a run, given without one; empty when none is.
    const auto runOptionAlone = [&]() -> QString {
        // Checks in this order and names only the first one set, e.g. "'--router' goes with
        // --express, --check or --restore."; each of these options has a single name.
        for (const QCommandLineOption* option : {&router, &passwordFile, &quiet, &newBackup})
            if (parser.isSet(*option))
                return TCommandLineTexts::tr("'--%1' goes with --express, --check or --restore.")
                    .arg(option->names().constFirst());
        return {};
    };
    // The backup commands take no run mode, not each other, and no run option. --json is allowed
    // with --list-backups only.
    if (parser.isSet(listBackups) || parser.isSet(forgetBackup)) {
        if (modes > 0 || (parser.isSet(listBackups) && parser.isSet(forgetBackup)))
            return UsageError(TCommandLineTexts::tr("'--list-backups' and '--forget-backup' go alone."));
        if (const QString error = runOptionAlone(); !error.isEmpty())
            return UsageError(error);
        if (parser.isSet(json) && parser.isSet(forgetBackup))
            return UsageError(
                TCommandLineTexts::tr("'--json' goes with --express, --check, --restore or --list-backups."));
        result.Options.Json = parser.isSet(json);
        result.Options.Mode = parser.isSet(listBackups) ? TRunMode::ListBackups : TRunMode::ForgetBackup;
        // Empty for --list-backups. An empty value given to --forget-backup is accepted by the
        // parser, so it is refused just below.
        result.Options.ForgetFile = parser.value(forgetBackup);
        if (parser.isSet(forgetBackup) && result.Options.ForgetFile.isEmpty())
            return UsageError(TCommandLineTexts::tr("'--forget-backup' needs a file."));
        return result;
    }
    // values() keeps every occurrence, so "--router a --router b" is refused here instead of
    // value() quietly taking the last one.
    for (const QCommandLineOption* option : {&restore, &router, &passwordFile})
        if (parser.values(*option).size() > 1)
            return UsageError(TCommandLineTexts::tr("'--%1' given more than once.").arg(option->names().constFirst()));
    // Run options are refused only when no mode is given; with a mode they pass on to the checks
    // that follow.
    if (const QString error = modes == 0 ? runOptionAlone() : QString(); !error.isEmpty())
        return UsageError(error);
    if (parser.isSet(json) && modes == 0)
        return UsageError(
            TCommandLineTexts::tr("'--json' goes with --express, --check, --restore or --list-backups."));
    // --check --new-backup and --restore F --new-backup are refused.
    if (parser.isSet(newBackup) && !parser.isSet(express))
        return UsageError(TCommandLineTexts::tr("'--new-backup' goes with --express only."));
    // With none of the three set, Mode stays Window.
    if (parser.isSet(express))
        result.Options.Mode = TRunMode::Express;
    else if (parser.isSet(check))
        result.Options.Mode = TRunMode::Check;
    else if (parser.isSet(restore))
        result.Options.Mode = TRunMode::Restore;
    result.Options.RestoreFile = parser.value(restore);
    if (parser.isSet(restore) && result.Options.RestoreFile.isEmpty())
        return UsageError(TCommandLineTexts::tr("'--restore' needs a file."));
    result.Options.Router = parser.value(router);
    if (parser.isSet(router) && !IsRouterAddress(result.Options.Router))
        return UsageError(TCommandLineTexts::tr(
                              "'%1' is no router address: give an IPv4 address or a host name, optionally with :port "
                              "(1-65535).")
                              .arg(result.Options.Router));
    result.Options.PasswordFile = parser.value(passwordFile);
    if (parser.isSet(passwordFile) && result.Options.PasswordFile.isEmpty())
        return UsageError(TCommandLineTexts::tr("'--password-file' needs a file."));
    result.Options.Quiet = parser.isSet(quiet);
    result.Options.NewBackup = parser.isSet(newBackup);
    result.Options.Json = parser.isSet(json);
    // Read by name, since no object was kept for the table's options: with "-platform a -platform
    // b", Platform is "b".
    const QStringList platforms = parser.values(QStringLiteral("platform"));
    if (!platforms.isEmpty())
        result.Options.Platform = platforms.constLast();  // as Qt reads it: the last one counts
    return result;
}

}  // namespace

// Splits at the first colon. Without one, the whole text must be a host. Otherwise the part after
// it must be 1 to 5 digits, with no leading zero, in 1..65535, and the part before it a host.
// "router:8080" passes; "router:080", "router:65536" and "a:1:2" fail, the last because "1:2" is
// not all digits.
bool IsRouterAddress(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return IsHost(text);
    const QString port = text.mid(colon + 1);
    if (!IsAllDigits(port) || port.size() > 5 || port.startsWith(QLatin1Char('0')))
        return false;
    const int number = port.toInt();
    return number >= 1 && number <= 65535 && IsHost(text.left(colon));
}

QString NoDisplayMessage(const QString& display, const QString& waylandDisplay, const QString& platform)
{
    QString why;
    // A named platform wins as the reason; then the case where neither variable is set; otherwise
    // only the variables that are set are named.
    if (!platform.isEmpty()) {
        why = TCommandLineTexts::tr("the window system \"%1\" could not be started").arg(platform);
    } else if (display.isEmpty() && waylandDisplay.isEmpty()) {
        why = TCommandLineTexts::tr("neither DISPLAY nor WAYLAND_DISPLAY is set");
    } else {
        QStringList tried;
        if (!display.isEmpty())
            tried << QStringLiteral("DISPLAY=") + display;
        if (!waylandDisplay.isEmpty())
            tried << QStringLiteral("WAYLAND_DISPLAY=") + waylandDisplay;
        // The values are joined with a translated " or ", e.g. "none could be reached through
        // DISPLAY=:0 or WAYLAND_DISPLAY=wayland-0".
        why = TCommandLineTexts::tr("none could be reached through %1").arg(tried.join(TCommandLineTexts::tr(" or ")));
    }
    // One line with no trailing newline.
    return TCommandLineTexts::tr("%1: no display to show the window on (%2); start it from a desktop session.")
        .arg(ProgramName(), why);
}
