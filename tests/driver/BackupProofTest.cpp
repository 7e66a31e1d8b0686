// The settings backup goes only on proof that the router holds the settings
// again, and no backup is ever written over: the driver with a fake view
// against the simulated router.
#include "tests/support/ProductTexts.h"
#include "tests/driver/RouterRun.h"

#include "driver/ProgramFiles.h"
#include "driver/SettingsBackups.h"
#include "tests/support/UserFolders.h"
#include "tools/router-sim/lib/RouterPages.h"

#include <QDir>
#include <QFileInfo>

namespace drivertest {
namespace {

// The files of the pending backups, the newest last.
QStringList PendingFiles()
{
    QStringList files;
    for (const TBackupEntry& entry : TSettingsBackups().Pending())
        files.append(entry.File);
    return files;
}

using testsupport::RouterSimConfig;

// How the outcome page words its offer: a failure says the settings "are
// saved in" the file, a success that they "are kept in" it.
enum class Offer { None, Kept, Saved };

// A backup an earlier run left: written and recorded.
QString LeaveEarlierBackup(const QString& path)
{
    WriteFile(path, "settings of an earlier run");
    TSettingsBackups().Record(path);
    return path;
}

struct ProofCase {
    const char* name;
    std::string password;  // the router's and the user's admin password
    int ignoredSettingsUploads;
    bool success;  // the outcome
    bool backupKept;
    bool recordKept;    // the next start asks about it
    Offer offer;        // the offer on the outcome page
    TRunResult result;  // what a view without words (the command line) reports
};

void PrintTo(const ProofCase& c, std::ostream* os) { *os << c.name; }

class BackupProof : public RouterRun, public ::testing::WithParamInterface<ProofCase> {};

TEST_P(BackupProof, BackupGoesOnlyWhenTheLastLoginProvesTheRestore)
{
    const ProofCase& c = GetParam();
    RouterSimConfig config;
    config.password = c.password;
    config.ignoredSettingsUploads = c.ignoredSettingsUploads;
    Start(config);
    const std::string settingsBefore = Router().Settings();

    PressNext(QString::fromStdString(c.password));

    EXPECT_EQ(Page(), TUpgraderPage::Outcome);
    EXPECT_EQ(OutcomeIsSuccess(), c.success);
    EXPECT_EQ(Router().FirmwareVersion(), "3.6");
    EXPECT_EQ(QFile::exists(SettingsFile), c.backupKept);
    if (c.backupKept) {
        EXPECT_TRUE(ReadFile(SettingsFile) == Bytes(settingsBefore));
    }
    EXPECT_EQ(TSettingsBackups().NewestPending(), c.recordKept ? SettingsFile : QString());
    EXPECT_EQ(OffersABackup(), c.offer != Offer::None);
    if (c.offer != Offer::None) {
        EXPECT_EQ(OutcomeIsSuccess(), c.offer == Offer::Kept);
        EXPECT_TRUE(Offers(SettingsFile)) << View().Backup.toStdString();
    }
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_EQ(Driver().Result(), c.result);
    EXPECT_EQ(Driver().OfferedBackup(), c.offer == Offer::None ? QString() : SettingsFile);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BackupProof,
    ::testing::Values(
        // The factory router takes the empty password too: that login proves
        // nothing, so the file stays and is offered, but the next start won't ask.
        ProofCase{"empty_password_restore_ignored", "", 1, true, true, false, Offer::Kept,
                  TRunResult::UpgradedUnproven},
        ProofCase{"empty_password_restore_works", "", 0, true, true, false, Offer::Kept, TRunResult::UpgradedUnproven},
        ProofCase{"password_set_restore_ignored", "admin", 1, false, true, true, Offer::Saved,
                  TRunResult::FailedBackupKept},
        ProofCase{"password_set_restore_works", "admin", 0, true, false, false, Offer::None, TRunResult::Upgraded}),
    [](const auto& info) { return std::string(info.param.name); });

// A configuration folder that cannot be written (owned by root after a sudo
// run, say): a file stands where the folder should be.
class UnwritableConfigFolder {
public:
    UnwritableConfigFolder()
        : folder_(testsupport::UserFolders().filePath(QStringLiteral("config/norvo"))), aside_(folder_ + ".aside")
    {
        QDir().rename(folder_, aside_);
        QDir().mkpath(QFileInfo(folder_).path());
        WriteFile(folder_, "not a folder");
    }
    ~UnwritableConfigFolder()
    {
        QFile::remove(folder_);
        QDir().rename(aside_, folder_);
    }

private:
    QString folder_, aside_;
};

TEST_F(RouterRun, UnwritableRecordStopsTheRunBeforeTheUpload)
{
    Start();
    const std::string settingsBefore = Router().Settings();
    {
        UnwritableConfigFolder unwritable;
        PressNext(QStringLiteral("admin"));
    }

    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(ErrorText().contains(testsupport::UserFolders().filePath(QStringLiteral("config"))))
        << ErrorText().toStdString();
    EXPECT_TRUE(ErrorText().contains(QStringLiteral("The router has not been changed.")));
    // The router is as it was: no upload, no restart.
    EXPECT_EQ(Router().CountRequests("POST", "/upload.cgi"), 0);
    EXPECT_EQ(Router().Reboots(), 0);
    EXPECT_EQ(Router().FirmwareVersion(), "3.5");
    EXPECT_EQ(Router().Settings(), settingsBefore);
    EXPECT_TRUE(View().NextEnabled);
    EXPECT_TRUE(View().CancelEnabled);
    EXPECT_NE(Page(), TUpgraderPage::Outcome);
}

TEST_F(RouterRun, SecondRunNeverWritesOverAPendingBackup)
{
    ProgramFiles::SetClock([] { return QDateTime(QDate(2026, 12, 10), QTime(14, 5, 9)); });
    const QString earlier = LeaveEarlierBackup(SettingsFile);
    RouterSimConfig config;
    config.ignoredSettingsUploads = 1;  // this run fails too
    Start(config);
    const std::string settingsBefore = Router().Settings();

    PressNext(QStringLiteral("admin"));

    const QString second = QFileInfo(SettingsFile).path() + QStringLiteral("/SaveRouterSettings-20261210-140509.gws");
    EXPECT_TRUE(ReadFile(earlier) == "settings of an earlier run");
    EXPECT_TRUE(ReadFile(second) == Bytes(settingsBefore));
    EXPECT_EQ(PendingFiles(), QStringList({earlier, second}));
    // The outcome offers this run's backup.
    EXPECT_FALSE(OutcomeIsSuccess());
    EXPECT_TRUE(Offers(second)) << View().Backup.toStdString();
    QFile::remove(second);
    ProgramFiles::SetClock({});
}

TEST_F(RouterRun, AlreadyCurrentRouterOffersThePendingBackup)
{
    const QString earlier = LeaveEarlierBackup(SettingsFile);
    RouterSimConfig config;
    config.firmwareVersion = "3.6";  // an earlier run upgraded it and left it on factory settings
    Start(config);

    PressNext(QStringLiteral("admin"));

    EXPECT_EQ(OutcomeText(), Text(ProductTexts::AlreadyCurrent.c_str()));
    EXPECT_TRUE(OutcomeIsSuccess());
    EXPECT_TRUE(Offers(earlier)) << View().Backup.toStdString();
    EXPECT_EQ(TSettingsBackups().NewestPending(), earlier);
    EXPECT_EQ(Router().CountRequests("GET", "/getconfig.cgi"), 0);
}

TEST_F(RouterRun, SaveSettingsPageOffersANewNameWhileABackupIsPending)
{
    ProgramFiles::SetClock([] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
    const QString earlier = LeaveEarlierBackup(SettingsFile);
    Start();
    OpenPage(TUpgraderPage::SaveSettings);
    const QString proposed = QFileInfo(SettingsFile).path() + QStringLiteral("/SaveRouterSettings-20260102-030405.gws");
    EXPECT_EQ(Driver().NewSettingsFileName(), proposed);  // what the page's show rule puts in its box

    // Typing the pending backup's name asks first; No keeps it untouched.
    SaveSettings(earlier);
    ASSERT_EQ(View().BackupQuestions().size(), 1);  // the offer at start
    ASSERT_EQ(View().Questions().size(), 1);        // then this
    EXPECT_TRUE(View().Questions()[0].contains(earlier));
    EXPECT_TRUE(ReadFile(earlier) == "settings of an earlier run");
    EXPECT_EQ(Router().CountRequests("GET", "/getconfig.cgi"), 0);

    // The proposed name saves beside it; the record stays.
    TypePasswords(QStringLiteral("admin"), View().Typed.Express);
    ASSERT_TRUE(Driver().Login());
    SaveSettings(proposed);
    EXPECT_TRUE(ReadFile(proposed) == Bytes(Router().Settings()));
    EXPECT_TRUE(ReadFile(earlier) == "settings of an earlier run");
    EXPECT_EQ(PendingFiles(), QStringList{earlier});
    QFile::remove(proposed);
    ProgramFiles::SetClock({});
}

// ---- The Restore Settings page's proof ---------------------------------------

struct RestoreProofCase {
    const char* name;
    std::string factoryPassword;  // what the router takes before the restore
    int ignoredSettingsUploads;
    QString boxPassword;                  // in the Upgrade Type page's box
    std::optional<QString> promptAnswer;  // to the password prompt, if one comes
    bool sent;                            // the settings went to the router
    bool recordCleared;
    QString error;  // part of the error shown; empty: none
};

void PrintTo(const RestoreProofCase& c, std::ostream* os) { *os << c.name; }

class RestoreProof : public RouterRun, public ::testing::WithParamInterface<RestoreProofCase> {};

// The router an earlier run upgraded and left on factory settings; the user
// restores that run's pending backup from the Restore Settings page.
TEST_P(RestoreProof, RecordGoesOnlyOnProof)
{
    const RestoreProofCase& c = GetParam();
    RouterSimConfig config;
    config.password = c.factoryPassword;
    config.ignoredSettingsUploads = c.ignoredSettingsUploads;
    Start(config);
    // The backup holds the user's password "admin".
    WriteFile(SettingsFile, Bytes(testsupport::MakeSettingsBlob("user", "admin", 8192)));
    TSettingsBackups().Record(SettingsFile);
    View().PasswordAnswer = c.promptAnswer;

    OpenPage(TUpgraderPage::RestoreSettings);
    TypeExpressPassword(c.boxPassword);
    RestoreSettings(SettingsFile);

    EXPECT_EQ(Router().SettingsUploads().size(), c.sent ? 1u : 0u);
    EXPECT_EQ(Router().Reboots(), c.sent ? 1 : 0);
    EXPECT_EQ(TSettingsBackups().NewestPending(), c.recordCleared ? QString() : SettingsFile);
    EXPECT_TRUE(QFile::exists(SettingsFile));
    if (c.error.isEmpty()) {
        EXPECT_TRUE(Errors().isEmpty()) << ErrorText().toStdString();
    } else {
        ASSERT_EQ(Errors().size(), 1);
        EXPECT_TRUE(ErrorText().contains(c.error)) << ErrorText().toStdString();
    }
    EXPECT_EQ(View().Typed.Express, c.boxPassword);  // the boxes as typed
    EXPECT_EQ(Page(), TUpgraderPage::RestoreSettings);
}

const QString kNotSent = QStringLiteral("were not sent");
const QString kNotConfirmed = QStringLiteral("did not confirm");

INSTANTIATE_TEST_SUITE_P(
    Restores, RestoreProof,
    ::testing::Values(
        // Logged in with no password, restored; the user's password then works.
        RestoreProofCase{"password_proves_it", "", 0, "admin", std::nullopt, true, true, {}},
        RestoreProofCase{"router_ignores_the_restore", "", 1, "admin", std::nullopt, true, false, kNotConfirmed},
        // Without a password of the user's, the router answering again is all there is.
        RestoreProofCase{"no_password_router_came_back", "", 0, "", std::nullopt, true, true, {}},
        // Neither the box nor no password logs in: the user is asked.
        RestoreProofCase{"asked_and_cancelled", "factory", 0, "admin", std::nullopt, false, false, kNotSent},
        RestoreProofCase{"asked_and_wrong", "factory", 0, "admin", QStringLiteral("nope"), false, false, kNotSent},
        RestoreProofCase{"asked_and_right", "factory", 0, "admin", QStringLiteral("factory"), true, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drivertest
