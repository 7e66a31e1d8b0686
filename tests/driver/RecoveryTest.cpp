// The ways back after an upgrade goes wrong, the driver with a fake view
// against the simulated router: the kept backup and its restore, the router's
// address through the restart wait, files where the user can write them, and
// a failure at every request of the run. (The window's refused close is a
// window test: tests/wizard/WindowRouterRunTest.cpp.)
#include "tests/support/ProductTexts.h"
#include "tests/driver/RouterRun.h"

#include "driver/ProgramFiles.h"
#include "driver/SettingsBackups.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace drivertest {
namespace {

using testsupport::RouterRequest;
using testsupport::RouterSimConfig;

TEST_F(RouterRun, IgnoredRestoreKeepsTheBackupAndTheOfferRestoresIt)
{
    RouterSimConfig config;
    config.ignoredSettingsUploads = 1;
    Start(config);
    const std::string settingsBefore = Router().Settings();

    PressNext(QStringLiteral("admin"));

    // The router took the restore with 200 and kept its factory settings, so
    // the last login with the user's password fails.
    EXPECT_EQ(OutcomeText(), UpgradeErrorText);
    ExpectBackupOffered();
    ASSERT_NE(Router().Settings(), settingsBefore);

    RestoreOfferedBackup();
    EXPECT_EQ(Page(), TUpgraderPage::RestoreSettings);
    EXPECT_EQ(View().Opened, SettingsFile);
    ASSERT_TRUE(PreviousCommandEnabled());
    PressPrevious();
    EXPECT_EQ(Page(), TUpgraderPage::Outcome);

    RestoreOfferedBackup();
    ASSERT_TRUE(QFileInfo(View().Opened).isFile());  // the page's Restore Settings is enabled
    RestoreSettings(View().Opened);

    // Logged in to the factory router without a password, restored, restarted.
    EXPECT_TRUE(Errors().isEmpty()) << ErrorText().toStdString();
    EXPECT_EQ(Router().Settings(), settingsBefore);
    EXPECT_EQ(Router().Password(), "admin");
    EXPECT_EQ(Page(), TUpgraderPage::RestoreSettings);
    EXPECT_EQ(View().Typed.Express, QStringLiteral("admin"));
    // Restored: no longer pending, but the user's file stays.
    EXPECT_TRUE(TSettingsBackups().NewestPending().isEmpty());
    EXPECT_TRUE(QFile::exists(SettingsFile));
    PressPrevious();
    EXPECT_EQ(Page(), TUpgraderPage::Outcome);
}

TEST_F(RouterRun, RestartWaitKeepsTheAddressWhenNoGatewayIsFound)
{
    Start();
    OnWait = [&] { Gateway.clear(); };  // the link went down

    PressNext(QStringLiteral("admin"));

    EXPECT_TRUE(View().Calls.contains(QStringLiteral("GetDefaultGateway")));
    EXPECT_EQ(Address(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(OutcomeText(), Text(ProductTexts::UpgradeSucceeded.c_str()));
    EXPECT_EQ(Router().FirmwareVersion(), "3.6");
    EXPECT_EQ(Router().SettingsUploads().size(), 1u);
}

// A folder that this process cannot create files in, root included: the
// immutable attribute where the file system has it, else no write permission.
class ReadOnlyFolder {
public:
    ReadOnlyFolder()
    {
        fd_ = ::open(QFile::encodeName(dir_.path()).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (!immutable_)
            QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~ReadOnlyFolder()
    {
        int flags = 0;
        if (immutable_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0)
            ::close(fd_);
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    QString Path() const { return dir_.path(); }
    bool IsReadOnly() const
    {
        QFile probe(dir_.filePath(QStringLiteral("probe")));
        const bool created = probe.open(QIODevice::WriteOnly);
        if (created)
            probe.remove();
        return !created;
    }

private:
    QTemporaryDir dir_;
    int fd_ = -1;
    bool immutable_ = false;
};

TEST_F(RouterRun, ReadOnlyProgramFolderPutsTheFilesInTheDataFolder)
{
    ReadOnlyFolder program;
    if (!program.IsReadOnly())
        GTEST_SKIP() << "no way to make a folder read-only here";
    ProgramFiles::SetProgramFolder(program.Path());
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    ASSERT_TRUE(data.startsWith(testsupport::UserFolders().path()));  // never the real home
    QDir(data).removeRecursively();
    RouterSimConfig config;
    config.factoryPassword = "factory";  // the run fails after the upgrade: the backup stays
    Start(config);

    PressNext(QStringLiteral("admin"));

    const QString backup = data + QStringLiteral("/SaveRouterSettings.gws");
    EXPECT_EQ(OutcomeText(), UpgradeErrorText);
    EXPECT_TRUE(QFile::exists(backup));
    EXPECT_EQ(TSettingsBackups().NewestPending(), backup);
    EXPECT_TRUE(Offers(backup)) << View().Backup.toStdString();
    const auto firmware = Router().FirmwareUploads();
    ASSERT_EQ(firmware.size(), 1u);
    EXPECT_EQ(firmware[0].filename, (data + QStringLiteral("/WRX-270C2_FW306B01.bin")).toStdString());
    EXPECT_TRUE(QDir(program.Path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // Save Settings and Save Firmware offer the same folder; while the
    // backup is pending, Save Settings offers a new name beside it.
    OpenPage(TUpgraderPage::SaveSettings);
    EXPECT_TRUE(Driver().NewSettingsFileName().startsWith(data + QStringLiteral("/SaveRouterSettings-")))
        << Driver().NewSettingsFileName().toStdString();
    QFile::remove(backup);
}

// ---- A failure at every request of the run ----------------------------------

enum class Fault { Reset, Answer500 };

class FailAtEveryRequest : public RouterRun, public ::testing::WithParamInterface<Fault> {};

TEST_P(FailAtEveryRequest, EndsInWordsAndKeepsAWayBack)
{
    // The whole run's requests, as the router receives them.
    Start();
    PressNext(QStringLiteral("admin"));
    ASSERT_EQ(OutcomeText(), Text(ProductTexts::UpgradeSucceeded.c_str()));
    const std::vector<std::string> run = Received();
    const auto upload = std::find(run.begin(), run.end(), "POST /upload.cgi") - run.begin();

    for (std::size_t n = 0; n < run.size(); ++n) {
        SCOPED_TRACE("request " + std::to_string(n) + ": " + run[n]);
        QFile::remove(SettingsFile);
        QFile::remove(FirmwareFile);
        TSettingsBackups().ForgetAll();
        RouterSimConfig config;
        auto seen = std::make_shared<std::size_t>(0);
        const Fault fault = GetParam();
        config.intercept = [seen, n, fault](const RouterRequest&) -> std::optional<testsupport::ScriptedReply> {
            if ((*seen)++ != n)
                return std::nullopt;
            if (fault == Fault::Reset)
                return testsupport::ScriptedReply{"", testsupport::ScriptedReply::Then::Close};
            return Answer("HTTP/1.0 500 Internal Server Error");
        };
        Start(config);
        const std::string settingsBefore = Router().Settings();

        PressNext(QStringLiteral("admin"));

        // In words: an outcome, the login prompt again, or an error's box.
        const bool outcome = Page() == TUpgraderPage::Outcome && !OutcomeText().isEmpty();
        const bool prompt = Page() == TUpgraderPage::UpgradeType && View().LoginPrompt() == LoginFailedText;
        EXPECT_TRUE(outcome || prompt || !Errors().isEmpty());
        EXPECT_TRUE(NotBusy());
        EXPECT_TRUE(View().CancelEnabled);
        if (static_cast<std::ptrdiff_t>(n) < upload)
            continue;
        // From the upload on the router may have changed: either the upgrade
        // is verified with the settings back, or the backup is kept and offered.
        if (outcome && OutcomeIsSuccess()) {
            EXPECT_EQ(Router().FirmwareVersion(), "3.6");
            EXPECT_EQ(Router().Settings(), settingsBefore);
        } else {
            ExpectBackupOffered();
            EXPECT_TRUE(ReadFile(SettingsFile) == Bytes(settingsBefore));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FailAtEveryRequest, ::testing::Values(Fault::Reset, Fault::Answer500),
                         [](const auto& info) { return info.param == Fault::Reset ? "reset" : "answer_500"; });

}  // namespace
}  // namespace drivertest
