// The window's runs that change a router hold the lock between runs on
// this PC; while another run holds it they tell the user and change nothing.
#include "driver/RunLock.h"
#include "tests/support/Files.h"
#include "tests/wizard/FakeUpgrader.h"
#include "tests/wizard/WizardTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace wizardtest;

namespace {

// The refusal is reported through Messages, not Errors. It is compared word for word in two tests,
// so a change to the window's wording must be made here too.
const QString LockedText =
    QStringLiteral("Another upgrade is running on this PC. Wait for it to finish, then try again.");

// Public: the cases of a table start runs through it.
class WindowRunLock : public ::testing::Test {
public:
    // Ticks Wired and opens the upgrade-type page so that Next starts an express run. It also
    // writes the settings file that the restore runs need to exist.
    void SetUp() override
    {
        window = MakeTestWindow(MakeFakeUpgrader);
        form().WiredChk->click();
        form().pcCards->setCurrentWidget(form().tsUpgradeType);
        settings = folder.filePath(QStringLiteral("r.gws"));
        testsupport::WriteFile(settings, "settings");
    }
    TfrmMain& form() { return window->Form(); }
    TFakeUpgrader& driver() { return FakeOf(form()); }
    // True when a second TRunLock on the same path reports Taken. The temporary ends with the full
    // expression.
    bool LockIsFree() { return TRunLock(window->Seams.RunLockPath).TryLock() == TRunLock::TResult::Taken; }
    // UpdateActions enables Restore only once the named file exists. Without that call, click()
    // would do nothing, because it has no effect on a disabled button.
    void StartRestore()
    {
        form().pcCards->setCurrentWidget(form().tsRestoreSettings);
        form().edRestoreSettingsFilename->setText(settings);
        form().UpdateActions();
        form().btnRestoreSettings->click();
    }

    std::unique_ptr<TTestWindow> window;
    QTemporaryDir folder;
    QString settings;
};

// Each case checks the lock from inside the router call, then checks it again after the run.
TEST_F(WindowRunLock, RunsThatChangeTheRouterHoldTheLockUntilTheyEnd)
{
    struct TCase {
        const char* Name;
        std::function<void(WindowRunLock&)> Start;
        const char* RouterCall;  // the driver call made inside the run
    };
    for (const TCase& c : {TCase{"express", [](WindowRunLock& t) { t.form().btnNext->click(); }, "ExpressUpgrade"},
                           TCase{"restore", [](WindowRunLock& t) { t.StartRestore(); }, "RestartRouter"}}) {
        std::optional<bool> freeDuringRun;
        // Both hooks are set so either run records the lock state. The express run reaches
        // OnExpressUpgrade, and the restore run reaches OnLogin first.
        driver().OnExpressUpgrade = [&] { freeDuringRun = LockIsFree(); };
        driver().OnLogin = [&] { freeDuringRun = LockIsFree(); };
        driver().Calls.clear();
        c.Start(*this);
        // false, not nullopt: the hook ran, and the lock was held at that moment.
        EXPECT_EQ(freeDuringRun, false) << c.Name;
        EXPECT_NE(std::find(driver().Calls.begin(), driver().Calls.end(), QString::fromUtf8(c.RouterCall)),
                  driver().Calls.end())
            << c.Name;
        EXPECT_TRUE(LockIsFree()) << c.Name;  // given back when the run ends
        // A run that got the lock shows no "another upgrade" message.
        EXPECT_TRUE(window->Seams.Messages.empty()) << c.Name;
    }
}

TEST_F(WindowRunLock, WhileAnotherRunHoldsItNothingStarts)
{
    // Held for the whole test, as another run on the same PC would hold it.
    TRunLock other(window->Seams.RunLockPath);
    ASSERT_EQ(other.TryLock(), TRunLock::TResult::Taken);
    // Hidden first, so the test can see that a refused run does not show the navigation buttons
    // again.
    form().HideNavigationButtons();
    const int gatewayLookups = window->Adapters->Calls;
    driver().Calls.clear();

    form().btnNext->click();
    EXPECT_TRUE(driver().Calls.empty());
    // The refusal comes before the gateway lookup as well as before any driver call.
    EXPECT_EQ(window->Adapters->Calls, gatewayLookups);
    EXPECT_FALSE(form().pnlNextButton->isVisible());
    EXPECT_EQ(form().pcCards->currentWidget(), form().tsUpgradeType);

    StartRestore();
    EXPECT_TRUE(driver().Calls.empty());
    EXPECT_EQ(form().pcCards->currentWidget(), form().tsRestoreSettings);

    // Each refused run adds one message, in the order the runs were tried.
    EXPECT_EQ(window->Seams.Messages, std::vector<QString>({LockedText, LockedText}));
    EXPECT_TRUE(window->Seams.Errors.empty());
}

// Reading the version or saving the settings talks to the router too: a
// run of the command line may be changing it meanwhile.
TEST_F(WindowRunLock, CheckFirmwareAndSaveSettingsWaitForTheLockToo)
{
    TRunLock other(window->Seams.RunLockPath);
    ASSERT_EQ(other.TryLock(), TRunLock::TResult::Taken);
    driver().Calls.clear();

    form().pcCards->setCurrentWidget(form().tsConfiguration);
    form().btnCheckFirmware->click();
    form().pcCards->setCurrentWidget(form().tsSaveSettings);
    form().edSaveSettingsFile->setText(folder.filePath(QStringLiteral("saved.gws")));
    form().UpdateActions();
    form().btnSaveSettings->click();

    EXPECT_TRUE(driver().Calls.empty());
    EXPECT_EQ(window->Seams.Messages, std::vector<QString>({LockedText, LockedText}));
    // The refused save creates no file.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("saved.gws"))));
}

// Unguarded, a second run could change the same router at the same time.
TEST_F(WindowRunLock, ALockThatCannotBeMadeRefusesTheRunNamingItsFolder)
{
    // The folder named in the path does not exist, so the lock file cannot be created. The error
    // must name that folder.
    window->Seams.RunLockPath = folder.filePath(QStringLiteral("no such folder/run.lock"));
    driver().Calls.clear();
    form().btnNext->click();
    EXPECT_TRUE(driver().Calls.empty());
    ASSERT_EQ(window->Seams.Errors.size(), 1u);
    EXPECT_TRUE(window->Seams.Errors[0].contains(QStringLiteral("cannot be made in the folder \"%1\"")
                                                     .arg(folder.filePath(QStringLiteral("no such folder")))))
        << window->Seams.Errors[0].toStdString();
}

TEST_F(WindowRunLock, AFailedRunGivesTheLockBack)
{
    // The driver throws inside the run. The run ends with one error, and the lock is free again
    // afterwards.
    driver().OnExpressUpgrade = [] { throw std::runtime_error("Connection refused."); };
    form().btnNext->click();
    EXPECT_EQ(window->Seams.Errors.size(), 1u);
    EXPECT_TRUE(LockIsFree());
}

}  // namespace
