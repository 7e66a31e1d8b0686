// The Save Settings and Restore Settings pages' runs, with the real driver,
// a fake view and the simulated router. (Save Firmware is the window's own:
// tests/wizard/WindowRouterRunTest.cpp.)
#include "tests/driver/RouterRun.h"

#include "tools/router-sim/lib/RouterPages.h"

#include <QDir>
#include <QTemporaryDir>

namespace drivertest {
namespace {

using testsupport::RouterRequest;
using testsupport::RouterSimConfig;

class SettingsPages : public RouterRun {
protected:
    void SetUp() override
    {
        RouterRun::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    bool LogIn()
    {
        TypePasswords(QStringLiteral("admin"), View().Typed.Express);
        return Driver().Login();
    }

    QStringList FolderEntries() const
    {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir folder;
};

TEST_F(SettingsPages, SaveThenRestoreRoundTripsTheSettingsAndRestartsTheRouter)
{
    Start();
    ASSERT_TRUE(LogIn());
    OpenPage(TUpgraderPage::SaveSettings);
    EXPECT_EQ(Driver().NewSettingsFileName(), SettingsFile);  // the default name
    const QString file = folder.filePath(QStringLiteral("router.gws"));

    SaveSettings(file);

    EXPECT_TRUE(Errors().isEmpty()) << ErrorText().toStdString();
    EXPECT_TRUE(ReadFile(file) == Bytes(Router().Settings()));
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("router.gws")});
    EXPECT_EQ(Page(), TUpgraderPage::SaveSettings);
    EXPECT_EQ(View().StatusText(), QStringLiteral("Saving Router Settings..."));

    // Change the router's settings, then put the saved ones back.
    const std::string saved = Router().Settings();
    const std::string other = testsupport::MakeSettingsBlob("user", "other", 4096);
    const QString otherFile = folder.filePath(QStringLiteral("other.gws"));
    WriteFile(otherFile, Bytes(other));
    Driver().RestoreSettings(otherFile);
    Driver().RestartRouter();
    ASSERT_EQ(Router().Settings(), other);
    ASSERT_FALSE(Driver().Login());  // the password changed with the settings
    TypePasswords(QStringLiteral("other"), View().Typed.Express);
    ASSERT_TRUE(Driver().Login());
    Waits.clear();

    OpenPage(TUpgraderPage::RestoreSettings);
    // The page's box takes the Save page's name (a window rule); the button
    // is enabled for a file that is there.
    ASSERT_TRUE(QFileInfo(file).isFile());
    RestoreSettings(file);

    EXPECT_TRUE(Errors().isEmpty()) << ErrorText().toStdString();
    const std::vector<testsupport::RouterUpload> uploads = Router().SettingsUploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1].data, saved);
    EXPECT_EQ(uploads[1].filename, file.toStdString());
    EXPECT_EQ(Router().Settings(), saved);  // applied by the restart
    EXPECT_EQ(Router().Password(), "admin");
    EXPECT_EQ(Waits, std::vector<int>(12, 5000));
    EXPECT_EQ(Page(), TUpgraderPage::RestoreSettings);
    EXPECT_EQ(View().StatusText(), QStringLiteral("The router has finished restarting..."));
    EXPECT_TRUE(View().RouterAnswer().contains(QStringLiteral("Settings uploaded successfully")));
    EXPECT_TRUE(NotBusy());
}

struct FailedSaveCase {
    const char* name;
    bool logIn;            // without a login the router refuses with 403
    const char* cutReply;  // what the router sends before it closes; nullptr: a normal answer
    bool missingFolder;    // the target's folder does not exist
    QString message;       // prefix of the error shown
    int downloadsSent;
};

void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.name; }

class FailedSettingsSave : public SettingsPages, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSettingsSave, KeepsTheEarlierBackupAndLeavesNoPartialFile)
{
    const FailedSaveCase& c = GetParam();
    RouterSimConfig config;
    if (c.cutReply)
        config.intercept = [c](const RouterRequest& request) -> std::optional<testsupport::ScriptedReply> {
            if (request.http.Path() == "/getconfig.cgi")
                return testsupport::ScriptedReply{c.cutReply, testsupport::ScriptedReply::Then::Close};
            return std::nullopt;
        };
    Start(config);
    if (c.logIn) {
        ASSERT_TRUE(LogIn());
    }
    const QString file = c.missingFolder ? folder.filePath(QStringLiteral("absent/router.gws"))
                                         : folder.filePath(QStringLiteral("router.gws"));
    if (!c.missingFolder) {
        WriteFile(file, "earlier backup");
    }
    OpenPage(TUpgraderPage::SaveSettings);

    SaveSettings(file);

    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(ErrorText().startsWith(c.message)) << ErrorText().toStdString();
    EXPECT_EQ(Router().CountRequests("GET", "/getconfig.cgi"), c.downloadsSent);
    if (c.missingFolder) {
        EXPECT_TRUE(FolderEntries().isEmpty());
    } else {
        EXPECT_TRUE(ReadFile(file) == QByteArray("earlier backup"));
        EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("router.gws")});
    }
    EXPECT_EQ(Page(), TUpgraderPage::SaveSettings);
    EXPECT_TRUE(NotBusy());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedSettingsSave,
    ::testing::Values(
        FailedSaveCase{"router_refuses", false, nullptr, false, QStringLiteral("HTTP/1.0 403 Forbidden"), 1},
        FailedSaveCase{"connection_closed", true, "", false, QStringLiteral("Connection Closed Gracefully."), 1},
        // Half of the announced settings, then the router closes: a cut-off
        // copy must not replace the earlier backup.
        FailedSaveCase{"closed_mid_body", true,
                       "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n0123456789012345678901234567890123456789", false,
                       QStringLiteral("Connection Closed Gracefully."), 1},
        // Nothing, or a head cut short: no backup at all, never an empty one.
        FailedSaveCase{"closed_before_the_first_announced_byte", true, "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n",
                       false, QStringLiteral("The router sent empty settings."), 1},
        FailedSaveCase{"empty_until_close", true, "HTTP/1.0 200 OK\r\n\r\n", false,
                       QStringLiteral("The router sent empty settings."), 1},
        FailedSaveCase{"empty_by_length", true, "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", false,
                       QStringLiteral("The router sent empty settings."), 1},
        FailedSaveCase{"status_line_then_close", true, "HTTP/1.0 200 OK", false,
                       QStringLiteral("Connection Closed Gracefully."), 1},
        FailedSaveCase{"head_cut_short", true, "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n", false,
                       QStringLiteral("Connection Closed Gracefully."), 1},
        FailedSaveCase{"folder_missing", true, nullptr, true, QStringLiteral("Cannot create file \""), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPages, RefusedRestoreIsShownAndDoesNotRestart)
{
    // The router refuses every password the user has: nothing is sent. Once
    // logged in, a router that refuses the upload says so for itself.
    RouterSimConfig config;
    config.intercept = [](const testsupport::RouterRequest& request) -> std::optional<testsupport::ScriptedReply> {
        if (request.http.Path() == "/setconfig.cgi")
            return Answer("HTTP/1.0 403 Forbidden");
        return std::nullopt;
    };
    Start(config);
    const QString file = folder.filePath(QStringLiteral("router.gws"));
    WriteFile(file, "settings");
    OpenPage(TUpgraderPage::RestoreSettings);
    const QString typed = QStringLiteral("  ") + file + QStringLiteral(" ");
    ASSERT_TRUE(QFileInfo(typed.trimmed()).isFile());  // the page's Restore Settings is enabled

    RestoreSettings(typed);  // the password prompt is cancelled

    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(ErrorText().contains(QStringLiteral("were not sent"))) << ErrorText().toStdString();
    EXPECT_EQ(View().PasswordPrompts().size(), 1);
    EXPECT_EQ(Router().CountRequests("POST", "/setconfig.cgi"), 0);
    EXPECT_EQ(Router().CountRequests("GET", "/reboot.cgi"), 0);

    View().PasswordAnswer = QStringLiteral("admin");
    RestoreSettings(typed);

    ASSERT_EQ(Errors().size(), 2);
    EXPECT_EQ(Errors()[1], QStringLiteral("HTTP/1.0 403 Forbidden"));
    EXPECT_EQ(Router().CountRequests("POST", "/setconfig.cgi"), 1);
    EXPECT_EQ(Router().CountRequests("GET", "/reboot.cgi"), 0);
    EXPECT_EQ(View().StatusText(), QStringLiteral("Finalizing Router Settings Upload..."));
    EXPECT_EQ(Page(), TUpgraderPage::RestoreSettings);
}

TEST_F(SettingsPages, RestoringAMissingFileFailsBeforeAnyRequest)
{
    Start();
    ASSERT_TRUE(LogIn());
    const std::size_t before = Router().Requests().size();

    EXPECT_THROW(Driver().RestoreSettings(folder.filePath(QStringLiteral("absent.gws"))), Exception);

    EXPECT_EQ(Router().Requests().size(), before);
    EXPECT_EQ(View().StatusText(), QStringLiteral("Finalizing Router Settings Upload..."));
    EXPECT_TRUE(NotBusy());
}

}  // namespace
}  // namespace drivertest
