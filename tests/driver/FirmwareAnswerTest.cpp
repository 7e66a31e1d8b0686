// The router's answer to the firmware upload: a router may write the image
// to its flash before it answers. A late answer within its bound lets the run
// go on; no answer at all ends the run without a restart request, which could
// catch the router mid-write.
#include "tests/driver/RouterRun.h"

#include "driver/SettingsBackups.h"


namespace drivertest {
namespace {

using testsupport::RouterRequest;
using testsupport::RouterSimConfig;
using testsupport::ScriptedReply;

const QString kWritingText =
    QStringLiteral("Please wait while the router writes the new firmware. Do not turn it off...");
const QString kUnconfirmedText = QStringLiteral(
    "The router did not confirm that it received the new firmware. It may still be writing it: do not turn the "
    "router off or unplug it for the next few minutes.");

struct UploadAnswerCase {
    const char* name;
    ScriptedReply reply;  // the router's answer to /upload.cgi
    QString outcome;
    bool restarted;  // a restart request followed the upload
};

void PrintTo(const UploadAnswerCase& c, std::ostream* os) { *os << c.name; }

ScriptedReply Late(ScriptedReply reply)
{
    reply.delayMs = 60;
    return reply;
}

class UploadAnswer : public RouterRun, public ::testing::WithParamInterface<UploadAnswerCase> {};

TEST_P(UploadAnswer, RestartOnlyAfterTheRouterAnswered)
{
    const UploadAnswerCase& c = GetParam();
    RouterSimConfig config;
    config.intercept = [c](const RouterRequest& request) -> std::optional<ScriptedReply> {
        if (request.http.Path() == "/upload.cgi")
            return c.reply;
        return std::nullopt;
    };
    Start(config);
    // The answer's bound, scaled down; the driver's clock runs a second per
    // look, so the notice is due at once.
    Driver().Limits().FirmwareUpload.AfterSendMs = 400;
    std::int64_t now = 0;
    Driver().SetClock([&] { return now += 1000; });

    PressNext(QStringLiteral("admin"));

    // The view is told (and the window's status display logs) the notice.
    EXPECT_TRUE(View().StatusTexts().contains(kWritingText)) << View().StatusTexts().join('|').toStdString();
    EXPECT_EQ(OutcomeText(), c.outcome);
    EXPECT_EQ(Router().CountRequests("GET", "/reboot.cgi") > 0, c.restarted);
    const std::vector<std::string> received = Received();
    const auto upload = std::find(received.begin(), received.end(), "POST /upload.cgi");
    ASSERT_NE(upload, received.end());
    EXPECT_EQ(std::find(received.begin(), upload, "GET /reboot.cgi"), upload);
    // Whatever the end, the backup is kept and offered, and the window may
    // be closed once the outcome is shown: the router is no longer changing.
    ExpectBackupOffered();
    EXPECT_TRUE(NotBusy());
    EXPECT_EQ(View().RouterChanges, 0);
    EXPECT_TRUE(View().CancelEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UploadAnswer,
    ::testing::Values(
        // Answered late but within the bound: the run goes on to the restart
        // (and fails later, as this router never took the image).
        UploadAnswerCase{"late_answer", Late(Answer("HTTP/1.0 200 OK", "Upgrade done")), UpgradeErrorText, true},
        UploadAnswerCase{"never_answers", ScriptedReply{"", ScriptedReply::Then::NeverAnswer}, kUnconfirmedText, false},
        UploadAnswerCase{"closes_without_an_answer", Late(ScriptedReply{"", ScriptedReply::Then::Close}),
                         kUnconfirmedText, false},
        // An answer, even a refusal, means the router is not writing.
        UploadAnswerCase{"refuses_late", Late(Answer("HTTP/1.0 500 Internal Server Error", "bad image")),
                         UpgradeErrorText, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A router that took the whole image but never answered may be writing its
// flash: for ten minutes nothing is sent to it, by any run, and the offer to
// restore the backup waits too; the hold is recorded, so a new start keeps it.
TEST_F(RouterRun, AnUnconfirmedFlashWriteHoldsEveryRequestForTenMinutes)
{
    QDateTime now(QDate(2026, 12, 13), QTime(10, 0, 0));
    ProgramFiles::SetClock([&now] { return now; });
    RouterSimConfig config;
    config.intercept = [](const RouterRequest& request) -> std::optional<ScriptedReply> {
        if (request.http.Path() == "/upload.cgi")
            return ScriptedReply{"", ScriptedReply::Then::NeverAnswer};
        return std::nullopt;
    };
    Start(config);
    Driver().Limits().FirmwareUpload.AfterSendMs = 200;
    PressNext(QStringLiteral("admin"));
    ASSERT_EQ(OutcomeText(), kUnconfirmedText);
    ExpectBackupOffered();
    // The offer's button waits until 10:10.
    EXPECT_GT(View().RestoreHeldUntil(), now);
    EXPECT_EQ(View().RestoreHeldUntil().toString(QStringLiteral("HH:mm")), QStringLiteral("10:10"));
    const QString backup = TSettingsBackups().NewestPending();
    const std::size_t sent = Router().Requests().size();

    const struct {
        const char* name;
        std::function<void()> run;
    } runs[] = {
        {"express", [&] { Driver().ExpressUpgrade(); }},
        {"restore", [&] { Driver().RestoreSettingsAndRestart(backup); }},
        {"check", [&] { Driver().CheckFirmware(); }},
        {"save", [&] { Driver().SaveSettingsFromPage(Driver().NewSettingsFileName()); }},
    };
    for (const auto& run : runs) {
        now = QDateTime(QDate(2026, 12, 13), QTime(10, 9, 0));
        EXPECT_THROW(run.run(), std::exception) << run.name;
        EXPECT_EQ(Router().Requests().size(), sent) << run.name;
    }
    // Ten minutes on, the router may be asked again.
    now = QDateTime(QDate(2026, 12, 13), QTime(10, 11, 0));
    Driver().CheckFirmware();
    EXPECT_GT(Router().Requests().size(), sent);
    ProgramFiles::SetClock({});
}

}  // namespace
}  // namespace drivertest
