// --json runs against the simulated router: standard output holds JSON
// Lines only, every line an object with schema 1 and an event, exactly one
// result object and it comes last; the objects say what the router went
// through (steps in order, versions, the backup and its state, the error).
#include "cli/CliMessages.h"
#include "cli/JsonReport.h"
#include "resources/ProductProfile.h"
#include "tests/cli/CliRunFixture.h"
#include "tests/support/Files.h"
#include "tests/support/Ports.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace clitest {
namespace {

using TMode = TCliRequest::TMode;
using testsupport::RouterRequest;
using testsupport::ScriptedReply;

// Runs the program with --json against the simulated router and parses standard output as JSON
// Lines, checking the final result object against what the router went through. JsonLines parses
// every line, checks what every object must carry and returns them; Ids picks event ids in order;
// Text turns an optional C string into a JSON string or null. The JsonRuns table pairs a router
// setup and a TSetup precondition with the expected result, exit status, error id, versions and
// backup state. Single tests cover the version check, notices with --quiet, a signal mid-run,
// usage errors and the list of backups.
const QString kBackup = QString::fromLatin1(ProductProfile::SettingsFileName);

// Every line of out as an object, checked for what every object has; the
// result object is the last one.
std::vector<QJsonObject> JsonLines(const QString& out)
{
    std::vector<QJsonObject> objects;
    // Every object, the last included, must end with a newline.
    EXPECT_TRUE(out.endsWith(QLatin1Char('\n'))) << out.toStdString();
    // SkipEmptyParts drops the empty piece after the final newline, e.g. "a\nb\n" gives two lines.
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int results = 0;
    for (const QString& line : lines) {
        QJsonParseError error{};
        // A line that fails to parse is reported with its text and still added, as an empty
        // object, so the checks go on for the rest.
        const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        EXPECT_TRUE(document.isObject()) << line.toStdString();
        const QJsonObject object = document.object();
        // schema must be the number 1; the string "1" would fail, since QJsonValue compares types
        // too.
        EXPECT_EQ(object.value(QStringLiteral("schema")), QJsonValue(1)) << line.toStdString();
        EXPECT_TRUE(object.value(QStringLiteral("event")).isString()) << line.toStdString();
        if (object.value(QStringLiteral("event")) == QJsonValue(QStringLiteral("result")))
            ++results;
        objects.push_back(object);
    }
    // Exactly one result object, whatever the run did or how it ended.
    EXPECT_EQ(results, 1) << out.toStdString();
    EXPECT_FALSE(objects.empty());
    if (!objects.empty()) {
        EXPECT_EQ(objects.back().value(QStringLiteral("event")), QJsonValue(QStringLiteral("result")))
            << out.toStdString();
    }
    // Returned even when checks failed, so callers guard with ASSERT_FALSE(empty) before using
    // back().
    return objects;
}

// Collects the id of each object whose event matches, in output order and keeping repeats, so an
// express run's two restarting-router steps both appear; an object without an id gives an empty
// string.
QStringList Ids(const std::vector<QJsonObject>& objects, const char* event)
{
    QStringList ids;
    for (const QJsonObject& object : objects)
        if (object.value(QStringLiteral("event")) == QJsonValue(QLatin1String(event)))
            ids << object.value(QStringLiteral("id")).toString();
    return ids;
}

// nullptr stands for JSON null, so a case can expect a field to be null.
QJsonValue Text(const char* text) { return text ? QJsonValue(QString::fromLatin1(text)) : QJsonValue(); }

// The nine step ids of a full express upgrade, in order; restarting-router and router-restarted
// each come twice.
const QStringList kExpressSteps{
    QStringLiteral("saving-settings"),    QStringLiteral("upgrading-firmware"),  QStringLiteral("finalizing-firmware"),
    QStringLiteral("restarting-router"),  QStringLiteral("router-restarted"),    QStringLiteral("uploading-settings"),
    QStringLiteral("finalizing-settings"), QStringLiteral("restarting-router"),  QStringLiteral("router-restarted")};

enum class TSetup {
    None,
    UnreadablePassword,  // the password cannot be read: exit 1
    NoGateway,           // no --router, no default gateway: exit 7
    Locked,              // another run holds the lock: exit 8
    PendingBackup,       // a pending backup of this router: exit 9
    SilentAddress,       // nothing listens at --router: exit 10
    TypedPassword,       // typed on the terminal: the second prompt would be shown
};

struct JsonCase {
    const char* name;
    std::function<void(testsupport::RouterSimConfig&)> router;
    TMode mode;
    const char* password;
    bool allowPlaceholder;
    TSetup setup;
    int exitStatus;
    // The expected value of the result field, which is also the outcome name the exit status goes
    // with.
    const char* result;
    const char* errorId;         // nullptr: no error object
    const char* firmwareBefore;  // nullptr: null
    const char* firmwareAfter;
    const char* backupState;     // nullptr: "backup" is null
    QStringList steps;           // the step ids in order; empty: not checked
    bool hasDetail = false;      // the error object carries the transport's words
};

void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.name; }

class JsonRuns : public CliRun, public ::testing::WithParamInterface<JsonCase> {};

TEST_P(JsonRuns, WriteObjectsThatMatchTheRouter)
{
    const JsonCase& c = GetParam();
    testsupport::RouterSimConfig config;
    if (c.router)
        c.router(config);
    StartRouter(config);
    // The gateway lies elsewhere, so the result's router must be the one named with --router.
    Adapters = {{IfType::Ethernet, "127.0.0.2"}};
    AllowPlaceholder = c.allowPlaceholder;
    // TypedPassword marks the password as typed; restore_prompt_not_allowed still expects no
    // prompt, since a --json run ends with password-prompt-not-allowed instead.
    Password = {QString::fromLatin1(c.password), {}, c.setup == TSetup::TypedPassword};
    TCliRequest request;
    request.Json = true;
    request.Mode = c.mode;
    request.Router = RouterAddress();
    switch (c.setup) {
    case TSetup::UnreadablePassword:
        // Replaces the password set above: none, with the read error to report.
        Password = {std::nullopt, TMessage::Value("Cannot read the password file \"pw\".")};
        break;
    case TSetup::NoGateway:
        // With no router named and no adapter, no router is ever found, and the result's router
        // must be null.
        request.Router.clear();
        Adapters = {};
        break;
    case TSetup::Locked:
        // Another run appears to hold the lock.
        LockFree = false;
        break;
    case TSetup::PendingBackup:
        // A pending backup recorded for this very router stops the upgrade with BackupPending.
        testsupport::WriteFile(FolderPath(QStringLiteral("earlier.gws")), QByteArray("settings"));
        TSettingsBackups().Record(FolderPath(QStringLiteral("earlier.gws")), RouterAddress());
        break;
    case TSetup::SilentAddress:
        request.Router = QStringLiteral("127.0.0.1:%1").arg(testsupport::ClosedPort());
        break;
    case TSetup::TypedPassword:
        HiddenAnswer = QStringLiteral("other");  // never asked for
        break;
    case TSetup::None:
        break;
    }
    // The restore file holds the router's current settings; the QFile is closed as it goes out of
    // scope at the end of the block.
    if (c.mode == TMode::Restore) {
        request.RestoreFile = FolderPath(kBackup);
        QFile file(request.RestoreFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OriginalSettings.data(), static_cast<qint64>(OriginalSettings.size()));
    }

    EXPECT_EQ(Run(request), c.exitStatus) << Err.toStdString();

    const std::vector<QJsonObject> objects = JsonLines(Out);
    ASSERT_FALSE(objects.empty());
    const QJsonObject result = objects.back();
    // QJsonObject::value gives undefined for a missing key and undefined is not null, so fields
    // expected as null must be present and null.
    EXPECT_EQ(result.value(QStringLiteral("result")), Text(c.result)) << Out.toStdString();
    EXPECT_EQ(result.value(QStringLiteral("exit_status")), QJsonValue(c.exitStatus));
    const QJsonValue router = result.value(QStringLiteral("router"));
    if (c.setup == TSetup::NoGateway) {
        EXPECT_TRUE(router.isNull());
    } else {
        EXPECT_EQ(router, QJsonValue(request.Router)) << Out.toStdString();
    }
    EXPECT_EQ(result.value(QStringLiteral("firmware_before")), Text(c.firmwareBefore));
    EXPECT_EQ(result.value(QStringLiteral("firmware_after")), Text(c.firmwareAfter));
    // pending_backups is always an array, empty or not.
    EXPECT_TRUE(result.value(QStringLiteral("pending_backups")).isArray());

    const QJsonValue backup = result.value(QStringLiteral("backup"));
    // A kept backup must exist on disk and be listed among the recorded backups in the same state.
    if (c.backupState) {
        const QString file = backup.toObject().value(QStringLiteral("file")).toString();
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        EXPECT_EQ(backup.toObject().value(QStringLiteral("state")), Text(c.backupState));
        // It is among the recorded ones too, in the same state.
        bool listed = false;
        for (const QJsonValue entry : result.value(QStringLiteral("pending_backups")).toArray())
            listed = listed || (entry.toObject().value(QStringLiteral("file")) == QJsonValue(file) &&
                                entry.toObject().value(QStringLiteral("state")) == Text(c.backupState));
        EXPECT_TRUE(listed) << Out.toStdString();
    } else {
        EXPECT_TRUE(backup.isNull()) << Out.toStdString();
    }

    // An error carries an id, a text that is not empty, and a detail string only when the
    // transport failed.
    if (c.errorId) {
        const QJsonObject error = result.value(QStringLiteral("error")).toObject();
        EXPECT_EQ(error.value(QStringLiteral("id")).toString().toStdString(), c.errorId) << Out.toStdString();
        EXPECT_FALSE(error.value(QStringLiteral("text")).toString().isEmpty());
        EXPECT_EQ(error.value(QStringLiteral("detail")).isString(), c.hasDetail) << Out.toStdString();
    } else {
        // Results without an error carry no error key at all, not even a null one.
        EXPECT_FALSE(result.contains(QStringLiteral("error"))) << Out.toStdString();
    }
    // current appears in check results and in no others.
    EXPECT_EQ(result.contains(QStringLiteral("current")), c.mode == TMode::Check);

    // An empty list means the steps are not compared for this case.
    if (!c.steps.isEmpty()) {
        EXPECT_EQ(Ids(objects, "step"), c.steps);
    }
    // Every step is English, with its UTC time and the seconds since the start.
    for (const QJsonObject& object : objects) {
        if (object.value(QStringLiteral("event")) != QJsonValue(QStringLiteral("step")))
            continue;
        // The time is ISO 8601 in UTC, ending in Z, and elapsed_s must equal whole seconds from
        // RunStartUtc, e.g. a step 65 s after the start gives 65.
        const QDateTime time =
            QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODate);
        EXPECT_TRUE(object.value(QStringLiteral("time")).toString().endsWith(QLatin1Char('Z')));
        EXPECT_EQ(RunStartUtc.secsTo(time), object.value(QStringLiteral("elapsed_s")).toInteger());
        EXPECT_FALSE(object.value(QStringLiteral("text")).toString().isEmpty());
    }
    // People's lines go to standard error; nothing asked on the terminal.
    EXPECT_TRUE(HiddenPrompts.isEmpty());
}

// A chunked answer whose first chunk announces 10 hex, 16 bytes, and delivers them, followed by zz
// where the next size line must be hexadecimal, so the body cannot be decoded past the first
// chunk.
ScriptedReply GarbledChunks()
{
    return ScriptedReply{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                         "10\r\nWRX270CFG-partly\r\nzz\r\nthe rest\r\n0\r\n\r\n"};
}

// Cases that end before a version is read expect null for both versions; only runs that changed
// the router or read its version carry one.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRuns,
    ::testing::Values(
        JsonCase{"upgraded", {}, TMode::Express, "admin", true, TSetup::None, ExitCode::Ok, "upgraded", nullptr, "3.5",
                 "3.6", nullptr, kExpressSteps},
        JsonCase{"already_current", [](auto& r) { r.firmwareVersion = "3.6"; }, TMode::Express, "admin", true,
                 TSetup::None, ExitCode::Ok, "already-current", nullptr, "3.6", "3.6", nullptr, {}},
        JsonCase{"check", {}, TMode::Check, "admin", true, TSetup::None, ExitCode::Ok, "version-read", nullptr, "3.5",
                 nullptr, nullptr, {}},
        JsonCase{"restored", {}, TMode::Restore, "admin", true, TSetup::None, ExitCode::Ok, "restored", nullptr,
                 nullptr, nullptr, nullptr,
                 {QStringLiteral("uploading-settings"), QStringLiteral("finalizing-settings"),
                  QStringLiteral("restarting-router"), QStringLiteral("router-restarted")}},
        JsonCase{"cannot_run", {}, TMode::Express, "admin", true, TSetup::UnreadablePassword, ExitCode::CannotRun,
                 "cannot-run", "text", nullptr, nullptr, nullptr, {}},
        JsonCase{"garbled_settings_download",
                 [](auto& r) {
                     // The settings download gets the garbled reply while every other request
                     // reaches the simulator; the run stops after saving-settings with nothing
                     // changed and the transport's words as detail.
                     r.intercept = [](const RouterRequest& request) -> std::optional<ScriptedReply> {
                         if (request.http.Path() == "/getconfig.cgi")
                             return GarbledChunks();
                         return std::nullopt;
                     };
                 },
                 TMode::Express, "admin", true, TSetup::None, ExitCode::CannotRun, "cannot-run",
                 "answer-cut-off-nothing-changed", "3.5", nullptr, nullptr, {QStringLiteral("saving-settings")}, true},
        JsonCase{"login_failed", {}, TMode::Express, "wrong", true, TSetup::None, ExitCode::LoginFailed,
                 "login-failed", "cannot-log-in", nullptr, nullptr, nullptr, {}},
        JsonCase{"restore_prompt_not_allowed", [](auto& r) { r.password = "other"; }, TMode::Restore, "admin", true,
                 TSetup::TypedPassword, ExitCode::LoginFailed, "login-failed", "password-prompt-not-allowed", nullptr,
                 nullptr, nullptr, {}},
        JsonCase{"failed_after_backup_transport",
                 [](auto& r) {
                     // The settings upload, made after the backup was saved, gets an empty reply
                     // and a reset connection; the backup stays pending and the error carries the
                     // transport's words.
                     r.intercept = [](const RouterRequest& request) -> std::optional<ScriptedReply> {
                         if (request.http.Path() == "/setconfig.cgi")
                             return ScriptedReply{"", ScriptedReply::Then::Reset};
                         return std::nullopt;
                     };
                 },
                 TMode::Express, "admin", true, TSetup::None, ExitCode::FailedBackupKept, "failed-backup-kept",
                 "no-answer-after-backup", "3.5", nullptr, "pending", {}, true},
        JsonCase{"failed_backup_kept", [](auto& r) { r.rebootDowntimeMs = std::int64_t{1} << 40; }, TMode::Express,
                 "admin", true, TSetup::None, ExitCode::FailedBackupKept, "failed-backup-kept", "upgrade-error", "3.5",
                 nullptr, "pending", {}},
        JsonCase{"upgraded_unproven",
                 [](auto& r) {
                     // Empty passwords on both sides and one ignored settings upload: the upgrade
                     // completes all nine steps but the restore cannot be proved, so the backup
                     // stays as kept.
                     r.password = "";
                     r.ignoredSettingsUploads = 1;
                 },
                 TMode::Express, "", true, TSetup::None, ExitCode::UpgradedUnproven, "upgraded-unproven", nullptr,
                 "3.5", "3.6", "kept", kExpressSteps},
        JsonCase{"firmware_problem", {}, TMode::Express, "admin", false, TSetup::None, ExitCode::FirmwareProblem,
                 "firmware-problem", "firmware-problem", nullptr, nullptr, nullptr, {}},
        JsonCase{"no_router", {}, TMode::Express, "admin", true, TSetup::NoGateway, ExitCode::NoRouter, "no-router",
                 "no-router", nullptr, nullptr, nullptr, {}},
        JsonCase{"run_in_progress", {}, TMode::Express, "admin", true, TSetup::Locked, ExitCode::RunInProgress,
                 "run-in-progress", "run-locked", nullptr, nullptr, nullptr, {}},
        JsonCase{"backup_pending", {}, TMode::Express, "admin", true, TSetup::PendingBackup, ExitCode::BackupPending,
                 "backup-pending", "backup-pending", nullptr, nullptr, nullptr, {}},
        JsonCase{"no_answer", {}, TMode::Express, "admin", true, TSetup::SilentAddress, ExitCode::NoAnswer,
                 "no-answer", "no-answer", nullptr, nullptr, nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The version check: whether the router already runs the carried version.
TEST_F(CliRun, JsonCheckSaysWhetherTheRouterIsCurrent)
{
    // One router behind the target version and one on it, each in its own pass.
    for (const char* version : {"3.5", "3.6"}) {
        testsupport::RouterSimConfig config;
        config.firmwareVersion = version;
        StartRouter(config);
        // Cleared so each pass parses only its own lines.
        Out.clear();
        TCliRequest request;
        request.Json = true;
        request.Mode = TMode::Check;
        request.Router = RouterAddress();
        EXPECT_EQ(Run(request), ExitCode::Ok);
        const std::vector<QJsonObject> objects = JsonLines(Out);
        ASSERT_FALSE(objects.empty());
        EXPECT_EQ(objects.back().value(QStringLiteral("firmware_before")), QJsonValue(QLatin1String(version)));
        // current must be true exactly when the router's version equals the target version the
        // program carries.
        EXPECT_EQ(objects.back().value(QStringLiteral("current")),
                  QJsonValue(QLatin1String(version) == QLatin1String(ProductProfile::TargetFirmwareVersion)));
    }
}

// A notice before the run is an object of its own; the lines for people go
// to standard error; --quiet leaves the result object alone.
TEST_F(CliRun, JsonNoticesStepsAndQuiet)
{
    const QString earlier = FolderPath(QStringLiteral("earlier.gws"));
    testsupport::WriteFile(earlier, QByteArray("settings"));
    // Recorded for another address, so the backup is announced yet does not stop the upgrade.
    TSettingsBackups().Record(earlier, QStringLiteral("192.168.9.1"));
    for (const bool quiet : {false, true}) {
        StartRouter();
        Out.clear();
        Err.clear();
        TCliRequest request;
        request.Json = true;
        request.Quiet = quiet;
        request.Router = RouterAddress();
        EXPECT_EQ(Run(request), ExitCode::Ok);
        const std::vector<QJsonObject> objects = JsonLines(Out);
        ASSERT_FALSE(objects.empty());
        if (quiet) {
            // With --quiet the notice and step objects are left out, leaving the result alone.
            EXPECT_EQ(objects.size(), 1u) << Out.toStdString();
        } else {
            EXPECT_EQ(objects.front().value(QStringLiteral("event")), QJsonValue(QStringLiteral("notice")));
            EXPECT_EQ(objects.front().value(QStringLiteral("id")), QJsonValue(QStringLiteral("pending-backup")));
            EXPECT_EQ(Ids(objects, "step"), kExpressSteps);
            // The status lines for people still appear on standard error, with their time prefix.
            EXPECT_TRUE(Err.contains(QStringLiteral("12:00:00 Saving Router Settings...\n"))) << Err.toStdString();
        }
        // The notice reaches standard error in both modes, and the congratulation is its last
        // line.
        EXPECT_TRUE(Err.contains(QStringLiteral("A settings backup from an earlier upgrade is pending")));
        EXPECT_TRUE(Err.endsWith(QStringLiteral(
            "Congratulations! You have successfully upgraded the firmware on your router.\n")))
            << Err.toStdString();
        const QJsonArray pending = objects.back().value(QStringLiteral("pending_backups")).toArray();
        // The earlier backup is the only one recorded, since this successful run recorded none of
        // its own; its entry carries the router and a UTC time.
        ASSERT_EQ(pending.size(), 1);
        EXPECT_EQ(pending[0].toObject().value(QStringLiteral("file")), QJsonValue(earlier));
        EXPECT_EQ(pending[0].toObject().value(QStringLiteral("router")), QJsonValue(QStringLiteral("192.168.9.1")));
        EXPECT_EQ(pending[0].toObject().value(QStringLiteral("state")), QJsonValue(QStringLiteral("pending")));
        EXPECT_TRUE(pending[0].toObject().value(QStringLiteral("time")).toString().endsWith(QLatin1Char('Z')));
    }
}

// A signal that ends the run before the router was changed still leaves
// the result object as the last line, written before the program ends.
TEST_F(CliRun, JsonResultAlsoWhenASignalEndsTheRun)
{
    StartRouter();
    TCliRequest request;
    request.Json = true;
    request.Router = RouterAddress();
    TCliEnvironment environment = Environment();
    TCommandLineRun* running = nullptr;
    bool sent = false;
    environment.Output.Out = [&](const QString& text) {
        Out += text;
        // The trigger is the step id in quotes, as it appears in the JSON text of the
        // saving-settings step.
        if (!sent && text.contains(QLatin1String("\"saving-settings\""))) {
            sent = true;
            // 128 + 15 = 143, the status of a process ended by SIGTERM, which the result must
            // carry.
            running->EndRequested(QStringLiteral("SIGTERM"), 128 + 15);
        }
    };
    TCommandLineRun run(request, std::move(environment));
    running = &run;
    run.Run();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Ended, 143);
    // The in-process run goes on after EndProgramNow (which ends a real
    // process): only what came before the first result counts.
    const qsizetype end = Out.indexOf(QLatin1String("\"event\":\"result\""));
    ASSERT_GE(end, 0);
    // Keeps Out up to the newline ending that first result line, e.g. with the result starting at
    // 500 and its newline at 620, left(621) keeps it whole; with no newline, left(0) gives nothing
    // and the check below fails.
    const std::vector<QJsonObject> objects = JsonLines(Out.left(Out.indexOf(QLatin1Char('\n'), end) + 1));
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(objects.back().value(QStringLiteral("result")), QJsonValue(QStringLiteral("ended-by-signal")));
    EXPECT_EQ(objects.back().value(QStringLiteral("exit_status")), QJsonValue(143));
    EXPECT_EQ(objects.back().value(QStringLiteral("error")).toObject().value(QStringLiteral("id")),
              QJsonValue(QStringLiteral("ended-by-signal")));
    EXPECT_TRUE(Err.contains(QStringLiteral("SIGTERM: ending now; nothing on the router has changed.")));
}

// A command line that cannot be understood, and the list of backups.
TEST_F(CliRun, JsonForUsageErrorsAndTheListOfBackups)
{
    // The single result line for a command line that could not be parsed, with the parser's text
    // and exit status 2.
    const QString usage = JsonUsageResult(QStringLiteral("prog: Unknown option 'bogus'."), 2);
    const std::vector<QJsonObject> objects = JsonLines(usage);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].value(QStringLiteral("result")), QJsonValue(QStringLiteral("usage")));
    EXPECT_EQ(objects[0].value(QStringLiteral("exit_status")), QJsonValue(2));
    EXPECT_EQ(objects[0].value(QStringLiteral("error")).toObject().value(QStringLiteral("text")),
              QJsonValue(QStringLiteral("prog: Unknown option 'bogus'.")));

    const QString file = FolderPath(QStringLiteral("kept \u00FC.gws"));
    testsupport::WriteFile(file, QByteArray("settings"));
    // Recorded with a router and the firmware version before, which the list must show as
    // version_before.
    TSettingsBackups().Record(file, QStringLiteral("192.168.0.1"), QStringLiteral("3.4"));
    QString out;
    TTerminalOutput output;
    // Captures the list's output as the run would write it to standard output.
    output.Out = [&](const QString& text) { out += text; };
    // Listing the backups ends with status 0.
    EXPECT_EQ(ListBackupsAsJson(output), 0);
    EXPECT_FALSE(out.contains(QChar(0xFC))) << "non-ASCII is escaped";
    const std::vector<QJsonObject> listed = JsonLines(out);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].value(QStringLiteral("result")), QJsonValue(QStringLiteral("backups-listed")));
    const QJsonArray backups = listed[0].value(QStringLiteral("backups")).toArray();
    ASSERT_EQ(backups.size(), 1);
    // The file name comes back whole once the JSON escapes are decoded.
    EXPECT_EQ(backups[0].toObject().value(QStringLiteral("file")), QJsonValue(file));
    EXPECT_EQ(backups[0].toObject().value(QStringLiteral("version_before")), QJsonValue(QStringLiteral("3.4")));
}

}  // namespace
}  // namespace clitest
