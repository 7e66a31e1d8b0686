// The support log: a whole run against the simulated router leaves the steps
// a support person needs and nothing secret; the log keeps the last runs only.
#include "tests/support/ProductTexts.h"
#include "tests/wizard/WindowRouterRun.h"

#include "log/SupportLog.h"
#include "tools/router-sim/lib/RouterPages.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <mutex>

namespace windowrouter {
namespace {

using testsupport::RouterSimConfig;

// Reads the whole log file through the shared ReadFile helper, so each check below works on one
// byte snapshot of the file taken at that moment.
QByteArray ReadLog(const QString& path) { return ReadFile(path); }

// Every needle, in this order, somewhere in the log.
void ExpectInOrder(const QByteArray& log, const std::vector<QByteArray>& needles)
{
    // The search start moves past each match, so each needle must begin after the end of the one
    // before; with log "abcab" and needles "b" then "a", "b" is found at 1, the search resumes at
    // 2, and "a" is found at 3.
    qsizetype from = 0;
    for (const QByteArray& needle : needles) {
        const qsizetype at = log.indexOf(needle, from);
        EXPECT_GE(at, 0) << "missing after offset " << from << ": " << needle.toStdString();
        // A missing needle leaves the start where it was, so the needles after it are still
        // searched from the last match and each missing one gets its own failure.
        if (at >= 0)
            from = at + needle.size();
    }
}

// Adds a support log in a temporary folder to the router run; the log exists only after a test
// calls OpenLog, so tests that skip it run without one.
class SupportLogRun : public RouterRun {
protected:
    // The path lies inside folder_, and QTemporaryDir removes that folder when the fixture is
    // destroyed, so no log outlives the test.
    QString LogPath() const { return folder_.filePath(QStringLiteral("norvo-firmware-upgrade.log")); }
    // Replaces any log opened earlier; "=== test run" is the header the whole-run test expects to
    // find first.
    void OpenLog() { log_ = std::make_unique<TSupportLog>(LogPath(), QStringLiteral("=== test run")); }
    void TearDown() override
    {
        // Closes the log before the base fixture's teardown runs, so the file is complete and no
        // longer held open from then on.
        log_.reset();
        RouterRun::TearDown();
    }

private:
    QTemporaryDir folder_;
    // Stays null until OpenLog, which is how a test runs without a log.
    std::unique_ptr<TSupportLog> log_;
};

TEST_F(SupportLogRun, WholeRunLogsItsStepsAndNothingSecret)
{
    OpenLog();
    RouterSimConfig config;
    // The router's password, which the log must never contain, not even once.
    config.password = "s3cret";
    Start(config);
    // Taken before the run, so the test knows the size the settings download should report and
    // which settings bytes must not show up in the log.
    const std::string settings = Router().Settings();

    PressNext(QStringLiteral("s3cret"));
    ASSERT_EQ(OutcomeText(), Text(ProductTexts::UpgradeSucceeded.c_str()));

    // Read only after the success outcome is asserted, so every step of the run has already been
    // written.
    const QByteArray log = ReadLog(LogPath());
    // Every HTTP line names the simulator on the loopback address with its own port.
    const QByteArray url = QByteArray("http://127.0.0.1:") + QByteArray::number(Router().Port());
    // The login line must show the token as <redacted>, and the settings download line must report
    // only the byte count, which is settings.size(), and not the bytes themselves.
    ExpectInOrder(log, {
                           "=== test run",
                           "norvo.http GET " + url + " -> HTTP/1.0 200 OK, ",
                           "norvo.http GET " + url + "/post_login.xml?hash=<redacted> -> HTTP/1.0 200 OK, ",
                           "norvo.driver Login accepted",
                           "norvo.driver Firmware version: 3.5",
                           "norvo.wizard Status: Saving Router Settings...",
                           "norvo.http GET " + url + "/getconfig.cgi -> HTTP/1.0 200 OK, " +
                               QByteArray::number(qsizetype(settings.size())) + " bytes",
                           "norvo.driver Settings saved to " + SettingsFile.toUtf8(),
                           "norvo.wizard Status: Upgrading Firmware...",
                           "norvo.http POST " + url + "/upload.cgi (",
                           "norvo.wizard Status: Restarting Router...",
                           "norvo.http GET " + url + "/reboot.cgi?reset=false -> HTTP/1.0 200 OK",
                           "norvo.wizard Status: The router has finished restarting...",
                           "norvo.wizard Status: Uploading Router Settings...",
                           "norvo.http POST " + url + "/setconfig.cgi (",
                           "norvo.wizard Outcome: success: " + QByteArray(ProductTexts::UpgradeSucceeded.c_str()),
                       });
    // Each line starts with its time.
    const QRegularExpression timeFirst(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} "));
    // The empty piece after the final line break is skipped; each other line must begin with a
    // date and a time to the millisecond, followed by a space.
    for (const QByteArray& line : log.split('\n')) {
        if (!line.isEmpty()) {
            EXPECT_TRUE(timeFirst.match(QString::fromUtf8(line)).hasMatch()) << line.toStdString();
        }
    }

    // Nothing secret: not the password, not any login token or its digest,
    // not the settings' bytes.
    EXPECT_FALSE(log.contains("s3cret"));
    const auto logins = LoginRequests();
    // Without at least one login request, the loop below would check nothing and the test would
    // pass for no reason.
    ASSERT_FALSE(logins.empty());
    for (const auto& login : logins) {
        // The token is the salt followed by a 32-character hex digest, so it is at least 32
        // characters long.
        const std::string token = login.http.Query("hash");
        ASSERT_GE(token.size(), 32u);
        EXPECT_FALSE(log.contains(Bytes(token)));
        // The last 32 characters are the digest alone; they are checked separately, so a log that
        // dropped the salt but kept the digest still fails.
        EXPECT_FALSE(log.contains(Bytes(token.substr(token.size() - 32))));
    }
    // Takes 24 bytes of the settings at offset 200 as a sample of their content; this needs
    // settings of at least 200 bytes.
    EXPECT_FALSE(log.contains(Bytes(settings.substr(200, 24))));
    EXPECT_FALSE(log.contains("profile=user"));
}

struct FailureCase {
    // Becomes the test name's suffix through the lambda given to INSTANTIATE_TEST_SUITE_P.
    const char* name;
    // Decides whether the run opens a support log at all.
    bool logOpen;
};

// Makes gtest print the case's name instead of the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureOutcome : public SupportLogRun, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureOutcome, NamesTheLogWhenThereIsOne)
{
    if (GetParam().logOpen)
        OpenLog();
    RouterSimConfig config;
    config.factoryPassword = "factory";  // the login after the upgrade fails
    Start(config);

    // The first login is accepted; the failure comes only from the factory password after the
    // upgrade.
    PressNext(QStringLiteral("admin"));

    ASSERT_EQ(OutcomeText(), UpgradeErrorText);
    // The label counts only when it is visible on the outcome page, and it must be shown exactly
    // when a log was opened.
    EXPECT_EQ(Form().lblSupportLog->isVisibleTo(Form().tsOutcome), GetParam().logOpen);
    if (GetParam().logOpen) {
        // The label ends with the log's full path, so the user can find the file.
        EXPECT_TRUE(Form().lblSupportLog->text().endsWith(LogPath()));
        ExpectInOrder(ReadLog(LogPath()),
                      {"norvo.driver Login refused", "norvo.wizard Outcome: failure: " + UpgradeErrorText.toUtf8()});
    }
}

INSTANTIATE_TEST_SUITE_P(Logs, FailureOutcome,
                         ::testing::Values(FailureCase{"with_log", true}, FailureCase{"without_log", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SupportLogRun, SuccessDoesNotShowTheLog)
{
    OpenLog();
    Start();
    PressNext(QStringLiteral("admin"));
    ASSERT_TRUE(OutcomeIsSuccess());
    // On success the outcome page does not point at the log, even though one was written.
    EXPECT_FALSE(Form().lblSupportLog->isVisibleTo(Form().tsOutcome));
}

TEST_F(SupportLogRun, ErrorThatEndsTheRunIsLogged)
{
    OpenLog();
    // The closed port is fetched before the run starts, so the login request fails at the socket.
    const QString closed = QString::number(ClosedPort());
    Start();
    Form().edPort->setText(closed);

    PressNext(QStringLiteral("admin"));
    // Puts the real port back once the failed attempt is over.
    Form().edPort->setText(QString::number(Router().Port()));
    ASSERT_EQ(Page(), Form().tsUpgradeType);  // nothing answered the login

    const QByteArray log = ReadLog(LogPath());
    // Only the text up to the error number is matched, so the number itself does not matter.
    ExpectInOrder(log, {"norvo.http GET http://127.0.0.1:" + closed.toLatin1() + " -> failed: Socket Error # ",
                        "norvo.driver Login refused"});
}

// ---- The log file itself ---------------------------------------------------

TEST(SupportLogFile, AppendsRunAfterRunAndRotatesPastItsSize)
{
    QTemporaryDir folder;
    const QString path =
        folder.filePath(QStringLiteral("sub/dir/norvo-firmware-upgrade.log"));  // folder made on demand
    // A 400-byte limit is small enough for the lines below to rotate the file more than once.
    constexpr qint64 limit = 400;
    {
        TSupportLog first(path, QStringLiteral("=== run 1"), limit);
        first.Append("norvo.wizard", QStringLiteral("first run's step"));
    }
    {
        TSupportLog second(path, QStringLiteral("=== run 2"), limit);
        EXPECT_TRUE(ReadLog(path).contains("first run's step"));  // appended, not replaced
        // Twenty lines of roughly 60 bytes each, with their time and category, make well over
        // twice the limit.
        for (int i = 0; i < 20; ++i)
            second.Append("norvo.wizard", QStringLiteral("step %1 of the second run").arg(i));
    }
    const QByteArray current = ReadLog(path);
    // The previous contents are renamed with a ".1" suffix when the file rotates.
    const QByteArray previous = ReadLog(path + QStringLiteral(".1"));
    EXPECT_LE(current.size(), limit);
    EXPECT_LE(previous.size(), limit);
    EXPECT_TRUE(current.contains("step 19 of the second run"));
    EXPECT_FALSE(current.contains("first run's step"));
    EXPECT_FALSE(previous.contains("first run's step"));  // two rotations: the oldest lines are gone
    // Only one earlier file is kept.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".2")));
}

TEST(SupportLogFile, OneLinePerStepAlsoForTextsWithLineBreaks)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("norvo-firmware-upgrade.log"));
    {
        TSupportLog log(path, QStringLiteral("=== run"));
        // A text with a CR LF inside it, like a socket error message that runs over two lines.
        log.Append("norvo.http", QStringLiteral("failed: Socket Error # 111\r\nConnection refused."));
    }
    const QList<QByteArray> lines = ReadLog(path).split('\n');
    ASSERT_EQ(lines.size(), 3);  // two lines and the empty rest after the last line break
    // The first line is the header; the CR LF in the step's text comes out as a single space.
    EXPECT_TRUE(lines[1].endsWith("norvo.http failed: Socket Error # 111 Connection refused."));
}

TEST(SupportLogFile, UnwritableFolderLeavesTheRunWithoutALog)
{
    QTemporaryDir folder;
    const QString blocker = folder.filePath(QStringLiteral("file"));
    // A plain file sits where the log's folder should be, so the folder cannot be made and the log
    // cannot open.
    WriteFile(blocker, "not a folder");
    TSupportLog log(blocker + QStringLiteral("/norvo-firmware-upgrade.log"), QStringLiteral("=== run"));
    // The log reports that it is closed instead of throwing.
    EXPECT_FALSE(log.IsOpen());
    log.Append("norvo.wizard", QStringLiteral("goes nowhere"));  // no error
}

// The categories reach Qt's message handler, as QT_LOGGING_RULES expects;
// switching a category off keeps its lines in the file.
std::mutex messagesMutex;
// The Qt messages RecordMessage has captured, each as a pair of category and text; the mutex
// guards them because Qt may call the handler from any thread.
std::vector<std::pair<std::string, std::string>> messages;

void RecordMessage(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    std::lock_guard<std::mutex> lock(messagesMutex);
    // A message with no category is stored with an empty category name.
    messages.emplace_back(context.category ? context.category : "", text.toStdString());
}

TEST(SupportLogCategories, GoToQtsHandlerUnlessSwitchedOff)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("norvo-firmware-upgrade.log"));
    TSupportLog log(path, QStringLiteral("=== run"));
    // The list is shared with HostileSaltLogin, so it is cleared before it is filled.
    messages.clear();
    // The previous handler is kept so it can be put back before any assertion runs.
    const QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
    SupportLogLine(lcHttp(), QStringLiteral("shown"));
    // Switches off only norvo.http, so the driver line that follows still reaches the handler.
    QLoggingCategory::setFilterRules(QStringLiteral("norvo.http=false"));
    SupportLogLine(lcHttp(), QStringLiteral("switched off"));
    SupportLogLine(lcDriver(), QStringLiteral("other category"));
    // An empty rule set takes the filter back off, so later tests are not affected.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    using Message = std::pair<std::string, std::string>;
    // The switched-off line is missing from Qt's handler, while the other two arrive in order.
    EXPECT_EQ(messages, (std::vector<Message>{{"norvo.http", "shown"}, {"norvo.driver", "other category"}}));
    // The file gets all three lines, whatever the filter rules say.
    ExpectInOrder(ReadLog(path), {"norvo.http shown", "norvo.http switched off", "norvo.driver other category"});
}

struct RedactionCase {
    const char* url;
    const char* logged;
};

void PrintTo(const RedactionCase& c, std::ostream* os) { *os << c.url; }

class Redaction : public ::testing::TestWithParam<RedactionCase> {};

// The examples cover a normal token, an empty token that still gets the <redacted> mark, an
// upper-case HASH name whose following parameter is cut as well, and URLs with no token, which
// pass through unchanged.
TEST_P(Redaction, CutsTheLoginToken) { EXPECT_EQ(RedactedUrl(GetParam().url), QString::fromLatin1(GetParam().logged)); }

INSTANTIATE_TEST_SUITE_P(
    Urls, Redaction,
    ::testing::Values(
        RedactionCase{"http://192.168.0.1/post_login.xml?hash=salt0123abcd",
                      "http://192.168.0.1/post_login.xml?hash=<redacted>"},
        RedactionCase{"http://192.168.0.1/post_login.xml?hash=", "http://192.168.0.1/post_login.xml?hash=<redacted>"},
        // Everything after the token's name goes: the token has no end the log could trust.
        RedactionCase{"http://192.168.0.1/x?a=1&HASH=abc&b=2", "http://192.168.0.1/x?a=1&HASH=<redacted>"},
        RedactionCase{"http://192.168.0.1/reboot.cgi?reset=false", "http://192.168.0.1/reboot.cgi?reset=false"},
        RedactionCase{"http://192.168.0.1:8080/", "http://192.168.0.1:8080/"}));

// Salts are the router's to choose and addresses the user's to type: none
// of them may bring any of the digest into the log.
struct HostileTokenCase {
    const char* name;
    const char* address;
    const char* salt;
};

void PrintTo(const HostileTokenCase& c, std::ostream* os) { *os << c.name; }

// 32 hex characters, the length of an MD5 digest in hex.
const std::string kDigest = "0123456789abcdef0123456789abcdef";

class HostileToken : public ::testing::TestWithParam<HostileTokenCase> {};

TEST_P(HostileToken, LeavesNoneOfTheDigest)
{
    const HostileTokenCase& c = GetParam();
    // The salt goes directly before the digest, as the login token has it, so each hostile salt
    // and address sits right next to the digest.
    const std::string url = std::string("http://") + c.address + "/post_login.xml?hash=" + c.salt + kDigest;
    const QString logged = RedactedUrl(url);
    // The end is compared without regard to case, so either spelling of the token's name may close
    // the redacted URL.
    EXPECT_TRUE(logged.endsWith(QStringLiteral("hash=<redacted>"), Qt::CaseInsensitive)) << logged.toStdString();
    // Checks every 8-character window of the digest, 25 windows from offset 0 to 24, so no piece
    // of 8 or more characters may survive.
    for (std::size_t piece = 0; piece + 8 <= kDigest.size(); ++piece)
        EXPECT_FALSE(logged.contains(QString::fromStdString(kDigest.substr(piece, 8)))) << logged.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Urls, HostileToken,
    ::testing::Values(HostileTokenCase{"ampersand", "192.168.0.1", "ab&cd"},
                      HostileTokenCase{"ampersand_and_a_second_name", "192.168.0.1", "x&hash=&y="},
                      HostileTokenCase{"question_mark", "192.168.0.1", "a?b"},
                      HostileTokenCase{"hash_sign", "192.168.0.1", "a#b"},
                      HostileTokenCase{"equals", "192.168.0.1", "a=b=c"},
                      HostileTokenCase{"percent", "192.168.0.1", "%26%23%3F"},
                      HostileTokenCase{"spaces", "192.168.0.1", "a b\tc"},
                      HostileTokenCase{"address_with_question_mark", "192.168.0.1?x=1", "salt"},
                      HostileTokenCase{"address_with_question_mark_and_hostile_salt", "192.168.0.1?", "&#?= %"},
                      HostileTokenCase{"address_naming_the_token_itself", "192.168.0.1/HASH=", "&x"},
                      HostileTokenCase{"address_with_port_and_hash_sign", "192.168.0.1:8080#", "s&"}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole login against a router whose salt is hostile: neither the support
// log nor the lines for standard error carry any of the digest.
struct HostileSaltCase {
    const char* name;
    const char* salt;
    // Checked against the driver's login result, so the digest checks also cover the refused
    // requests.
    bool accepted;  // a "#" or a blank breaks the request itself: the router refuses it
};

void PrintTo(const HostileSaltCase& c, std::ostream* os) { *os << c.name; }

class HostileSaltLogin : public SupportLogRun, public ::testing::WithParamInterface<HostileSaltCase> {};

TEST_P(HostileSaltLogin, LogsNoDigest)
{
    OpenLog();
    RouterSimConfig config;
    config.salt = GetParam().salt;
    config.password = "s3cret";
    Start(config);
    // Cleared before capture, because the list is shared with the category test.
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
    Form().edPassword->setText(QStringLiteral("s3cret"));
    // Calls the driver's login directly, and the handler is put back right after, so only this
    // login's messages are captured.
    const bool accepted = Driver().Login();
    qInstallMessageHandler(previous);

    EXPECT_EQ(accepted, GetParam().accepted);
    // The token rebuilt with the same salt, password and zero padding as the driver uses; its last
    // 32 characters are the digest.
    const std::string token = testsupport::ExpectedLoginToken(GetParam().salt, "s3cret", 0x00);
    const std::string digest = token.substr(token.size() - 32);
    const QByteArray log = ReadLog(LogPath());
    EXPECT_TRUE(log.contains("/post_login.xml?hash=<redacted>"));
    std::string standardError;
    for (const auto& message : messages)
        standardError += message.second + "\n";
    // The redacted URL must have reached the handler, or the digest checks below would pass on an
    // empty text.
    EXPECT_NE(standardError.find("hash=<redacted>"), std::string::npos);
    for (std::size_t piece = 0; piece + 8 <= digest.size(); ++piece) {
        EXPECT_FALSE(log.contains(Bytes(digest.substr(piece, 8)))) << log.toStdString();
        EXPECT_EQ(standardError.find(digest.substr(piece, 8)), std::string::npos) << standardError;
    }
}

INSTANTIATE_TEST_SUITE_P(Salts, HostileSaltLogin,
                         ::testing::Values(HostileSaltCase{"ampersand", "ab&cd", true},
                                           HostileSaltCase{"question_mark", "a?b&c", true},
                                           HostileSaltCase{"equals_and_percent", "a=%41&=", true},
                                           HostileSaltCase{"hash_sign", "a#b", false},
                                           HostileSaltCase{"blank", "a b", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace windowrouter
