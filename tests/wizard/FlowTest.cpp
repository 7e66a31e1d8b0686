// What the window does between the pages: the wired check box, Next, the
// firmware check, the outcome page, tabs, the support link, the default
// error handler.
#include "driver/Messages.h"
#include "tests/support/ProductTexts.h"
#include "driver/ProgramFiles.h"
#include "driver/SettingsBackups.h"
#include "resources/ProductProfile.h"
#include "tests/support/Files.h"
#include "tests/wizard/FakeUpgrader.h"
#include "tests/wizard/WizardTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace wizardtest;

namespace {

// Kept as a QString so the expected outcome texts below can append the retry advice to the
// window's own messages.
const QString Retry = ProductTexts::RetryAdvice.c_str();

// Each test gets a fresh test window whose driver is the fake, so recorded calls and set answers
// never carry over from one test to the next; form() and driver() both reach through the same
// window.
class Flow : public ::testing::Test {
protected:
    void SetUp() override { window = MakeTestWindow(MakeFakeUpgrader); }
    TfrmMain& form() { return window->Form(); }
    TFakeUpgrader& driver() { return FakeOf(form()); }
    std::unique_ptr<TTestWindow> window;
};

// Ticking and then unticking the box checks both directions; the second half shows that unticking
// hides the prompt but does not rewrite the label's text.
TEST_F(Flow, WiredCheckBoxArmsNextAndShowsThePasswordPrompt)
{
    const QList<QWidget*> prompt{form().lblExpressUpgrade, form().edExpressAdminPassword,
                                 form().lblExpressAdminPassword, form().lblContinue};
    form().WiredChk->click();
    EXPECT_TRUE(form().btnNext->isEnabled());
    EXPECT_EQ(form().lblExpressUpgrade->text(), "If this router requires a password. Please enter the password now.");
    for (QWidget* w : prompt)
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();

    // Marker text: if unticking reset the label, the expectation below would see the prompt text
    // instead of "kept".
    form().lblExpressUpgrade->setText("kept");
    form().WiredChk->click();
    EXPECT_FALSE(form().btnNext->isEnabled());
    EXPECT_EQ(form().lblExpressUpgrade->text(), "kept");
    for (QWidget* w : prompt)
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // The intro label and the check box stay shown after unticking, so only the listed prompt
    // widgets follow the box.
    EXPECT_TRUE(form().Label2->isVisible());
    EXPECT_TRUE(form().WiredChk->isVisible());
}

// Navigation starts hidden and the address starts as hand-typed text, and both are sampled inside
// ExpressUpgrade. This proves the buttons are shown and the gateway is looked up again before the
// driver runs, not afterwards.
TEST_F(Flow, NextShowsNavigationRefreshesTheGatewayThenRunsTheExpressUpgrade)
{
    form().HideNavigationButtons();
    form().WiredChk->click();
    form().edIPAddress->setText("typed by hand");
    bool navigationShown = false;
    QString addressAtStart;
    driver().OnExpressUpgrade = [&] {
        navigationShown = form().pnlNextButton->isVisible() && form().pnlPreviousButton->isVisible();
        addressAtStart = form().edIPAddress->text();
    };
    form().btnNext->click();
    EXPECT_TRUE(navigationShown);
    EXPECT_EQ(addressAtStart, "127.0.0.1");
    // One lookup at start-up plus the one made by Next gives two.
    EXPECT_EQ(window->Adapters->Calls, 2);
    EXPECT_EQ(driver().Calls.back(), "ExpressUpgrade");
}

// The upgrade-type page is made current first, so the page check after the error shows that the
// failing handler left the page where it was.
TEST_F(Flow, AnErrorEscapingAHandlerIsShownAndTheWindowGoesOn)
{
    form().WiredChk->click();
    form().pcCards->setCurrentWidget(form().tsUpgradeType);
    // Thrown from inside the driver call, the error has to escape the Next handler to reach the
    // default error handler, which records it in Seams.Errors.
    driver().OnExpressUpgrade = [] { throw EIdSocketError(10061, "Socket Error # 10061\r\nConnection refused."); };
    form().btnNext->click();
    ASSERT_EQ(window->Seams.Errors.size(), 1u);
    EXPECT_EQ(window->Seams.Errors[0], "Socket Error # 10061\r\nConnection refused.");
    EXPECT_EQ(form().pcCards->currentWidget(), form().tsUpgradeType);
    EXPECT_TRUE(form().isVisible());
    // A second recorded error shows that the first throw left nothing behind that blocks Next.
    form().btnNext->click();  // and again: the window still works
    EXPECT_EQ(window->Seams.Errors.size(), 2u);
}

// One row of the outcome table: the driver's result, whether the version is checked, the version
// the fake reports, and the page and text expected.
struct TOutcomeCase {
    const char* Name;
    bool Success;
    bool CheckVersion;
    const char* Version;  // nullptr: reading the version fails
    bool ExpectSuccess;
    bool ExpectMismatchText;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TOutcomeCase& c, std::ostream* os) { *os << c.Name; }

// Built on Flow, so each parameter runs against its own fresh window and fake.
class Outcome : public Flow, public ::testing::WithParamInterface<TOutcomeCase> {};

TEST_P(Outcome, ShowsThePageForTheResult)
{
    const TOutcomeCase& c = GetParam();
    // A null Version becomes an empty string, and VersionFails makes the fake throw from
    // GetFirmwareVersion instead of returning it.
    driver().Version = c.Version ? c.Version : "";
    driver().VersionFails = c.Version == nullptr;
    // Next starts enabled and Cancel disabled, so the expectations below show that the outcome
    // page itself flips both.
    form().btnNext->setEnabled(true);
    form().btnCancel->setEnabled(false);
    // Called through the driver rather than the form, so the path under test includes the driver's
    // version check.
    driver().ShowOutcome(Value("Given text."), c.Success, c.CheckVersion);

    EXPECT_EQ(form().pcCards->currentWidget(), form().tsOutcome);
    EXPECT_EQ(form().pcSuccessFailure->currentWidget(), c.ExpectSuccess ? form().tsSuccess : form().tsFailure);
    // A success whose version check fails shows the mismatch text with the retry advice; every
    // other case shows the given text unchanged.
    EXPECT_EQ(form().lblSuccessFailureMessage->text(),
              c.ExpectMismatchText ? "The firmware version does not match. " + Retry : QString("Given text."));
    EXPECT_EQ(form().pnlSaveFirmware->isVisible(), !c.ExpectSuccess);
    EXPECT_FALSE(form().btnNext->isEnabled());
    EXPECT_TRUE(form().btnCancel->isEnabled());
    EXPECT_EQ(form().btnCancel->text(), c.ExpectSuccess ? "&Close" : "&Cancel");
    // The version is asked for exactly when CheckVersion is set, whatever the reported result.
    const bool asked = std::count(driver().Calls.begin(), driver().Calls.end(), "GetFirmwareVersion") > 0;
    EXPECT_EQ(asked, c.CheckVersion);
}

// The version must match "3.6" as text: "3.06", "3.60" and an unreadable version all turn a
// success into a failure with the mismatch text. Without a check any version passes, and a failure
// stays a failure even when the version matches.
INSTANTIATE_TEST_SUITE_P(Cases, Outcome,
                         ::testing::Values(TOutcomeCase{"SuccessTargetVersion", true, true, "3.6", true, false},
                                           TOutcomeCase{"SuccessOlderVersion", true, true, "3.06", false, true},
                                           TOutcomeCase{"SuccessLongerVersion", true, true, "3.60", false, true},
                                           TOutcomeCase{"SuccessUnreachable", true, true, nullptr, false, true},
                                           TOutcomeCase{"SuccessNoVersionCheck", true, false, "1.0", true, false},
                                           TOutcomeCase{"FailureNoCheck", false, false, "3.6", false, false},
                                           TOutcomeCase{"FailureWithCheckStaysFailure", false, true, "3.6", false,
                                                        false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The second call finds the outcome page already current, so the panel has to follow each new
// result, not only the switch to the page.
TEST_F(Flow, SecondOutcomeOnTheCurrentOutcomePageUpdatesTheSaveFirmwarePanel)
{
    form().ShowOutcome(Value("Upload failed."), false);
    ASSERT_TRUE(form().pnlSaveFirmware->isVisible());
    form().ShowOutcome(Value("Done."), true);  // the page is current already
    EXPECT_FALSE(form().pnlSaveFirmware->isVisible());
}

// One row of the firmware check table: the fake's login result, version and legacy flag, then the
// outcome text expected (or null) and whether the support link ends up shown.
struct TCheckCase {
    const char* Name;
    bool Login;
    const char* Version;
    bool Legacy;
    const char* Outcome;  // nullptr: stays on the Configuration page
    bool LinkVisible;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TCheckCase& c, std::ostream* os) { *os << c.Name; }

class CheckFirmware : public Flow, public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(CheckFirmware, Outcomes)
{
    const TCheckCase& c = GetParam();
    form().pcCards->setCurrentWidget(form().tsConfiguration);
    driver().LoginResult = c.Login;
    driver().Version = c.Version;
    driver().Legacy = c.Legacy;
    // For both login failures the link starts in the opposite state from the one expected, so the
    // expectation proves the window sets it.
    form().Link_Label->setVisible(!c.Login && !c.Legacy);  // a plain login failure hides it
    form().btnCheckFirmware->click();

    // The return page from the outcome is recorded as Configuration in every row, including the
    // one that shows no outcome page.
    EXPECT_EQ(form().Pages().OutcomeReturnPage(), form().tsConfiguration);
    // The fake samples the cursor inside Login: the wait cursor must be up while the router is
    // asked and gone once the click returns.
    EXPECT_TRUE(driver().BusyDuringLogin);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    if (!c.Outcome) {
        EXPECT_EQ(form().pcCards->currentWidget(), form().tsConfiguration);
        EXPECT_EQ(form().lblFirmwareVersion->text(), c.Version);
        // The label must be at least as wide as its text needs, so a longer version is not cut
        // off.
        EXPECT_GE(form().lblFirmwareVersion->width(), form().lblFirmwareVersion->sizeHint().width());
        return;
    }
    EXPECT_EQ(form().pcCards->currentWidget(), form().tsOutcome);
    EXPECT_EQ(form().pcSuccessFailure->currentWidget(), form().tsFailure);
    EXPECT_EQ(form().lblSuccessFailureMessage->text(), c.Outcome);
    EXPECT_EQ(form().Link_Label->isVisible(), c.LinkVisible);
    // The version is read once after a good login and never after a failed one; showing the
    // outcome adds no further read.
    EXPECT_EQ(std::count(driver().Calls.begin(), driver().Calls.end(), "GetFirmwareVersion"), c.Login ? 1 : 0)
        << "no version re-check on this outcome";
}

// Kept at namespace scope because the table rows below hold c_str() pointers into these strings,
// which must outlive the test run.
const std::string NoVersion = "Could not connect to router and/or determine firmware version. " + Retry.toStdString();
const std::string LoginError = "Error logging into router. " + Retry.toStdString();
const std::string Manual = std::string("This router has firmware version 3.0. ") + ProductTexts::ManualUpgrade.c_str();

// A version that is empty or only spaces counts as no version. A failed login gives the login
// error, unless the fake reports legacy firmware; then the manual-upgrade text is shown along with
// the link.
INSTANTIATE_TEST_SUITE_P(Cases, CheckFirmware,
                         ::testing::Values(TCheckCase{"VersionRead", true, "3.4", false, nullptr, false},
                                           TCheckCase{"NoVersion", true, "", false, NoVersion.c_str(), false},
                                           TCheckCase{"BlankVersion", true, "  ", false, NoVersion.c_str(), false},
                                           TCheckCase{"LoginFails", false, "", false, LoginError.c_str(), false},
                                           TCheckCase{"LegacyRouter", false, "", true, Manual.c_str(), true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// After a good login the version read throws, and the error escapes to the default handler; the
// wait cursor must still be taken down and the page left unchanged.
TEST_F(Flow, CheckFirmwareRestoresTheCursorWhenAnErrorEscapes)
{
    form().pcCards->setCurrentWidget(form().tsConfiguration);
    driver().LoginResult = true;
    driver().VersionFails = true;
    form().btnCheckFirmware->click();
    EXPECT_EQ(window->Seams.Errors.size(), 1u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form().pcCards->currentWidget(), form().tsConfiguration);
}

TEST_F(Flow, ConfigurationPageLooksUpTheGatewayOnItsFirstShowingOnly)
{
    ASSERT_EQ(window->Adapters->Calls, 1);  // at start-up
    // The adapter list is changed after start-up, so a second lookup shows both in the call count
    // and in the address field.
    window->Adapters->Adapters = {{6, "10.0.0.138"}};
    form().pcCards->setCurrentWidget(form().tsConfiguration);
    EXPECT_EQ(window->Adapters->Calls, 2);
    EXPECT_EQ(form().edIPAddress->text(), "10.0.0.138");
    EXPECT_EQ(form().pcCards->currentWidget(), form().tsConfiguration);

    // A hand-typed address, then a round trip through another page: no new lookup happens, so the
    // typed address survives.
    form().edIPAddress->setText("10.0.0.2");
    form().pcCards->setCurrentWidget(form().tsUpgradeType);
    form().pcCards->setCurrentWidget(form().tsConfiguration);
    EXPECT_EQ(window->Adapters->Calls, 2);
    EXPECT_EQ(form().edIPAddress->text(), "10.0.0.2");
}

TEST_F(Flow, AFailedFirstConfigurationLookupIsTriedAgainAtTheNextShowing)
{
    // With the lookup failing, the first showing makes a second lookup and records one error, yet
    // the page still becomes current.
    window->Adapters->Result = IpHlpResult::NoData;
    form().ShowPage(form().tsConfiguration);
    EXPECT_EQ(window->Adapters->Calls, 2);
    EXPECT_EQ(window->Seams.Errors.size(), 1u);
    EXPECT_EQ(form().pcCards->currentWidget(), form().tsConfiguration);

    window->Adapters->Result = IpHlpResult::Success;
    window->Adapters->Adapters = {{6, "10.0.0.138"}};
    // Two round trips: the first retries and succeeds, making three calls; the second must not
    // look up again, so the count stays at three both times.
    for (int showing = 0; showing < 2; ++showing) {
        form().ShowPage(form().tsUpgradeType);
        form().ShowPage(form().tsConfiguration);
        EXPECT_EQ(window->Adapters->Calls, 3) << "one more lookup, none on its return to the page";
        EXPECT_EQ(form().pcCards->currentWidget(), form().tsConfiguration);
    }
    EXPECT_EQ(form().edIPAddress->text(), "10.0.0.138");
    EXPECT_EQ(window->Seams.Errors.size(), 1u);
}

// Whether the tab row is toggled by the check box or by SetTabsVisible, the current page must stay
// current and visible.
TEST_F(Flow, TabsShowAndHideKeepingTheActivePage)
{
    form().pcCards->setCurrentWidget(form().tsRestoreSettings);
    form().ckShowTabs->setChecked(true);
    EXPECT_TRUE(form().pcCards->tabBar()->isVisible());
    EXPECT_EQ(form().pcCards->currentWidget(), form().tsRestoreSettings);
    // With the row shown, every page has a visible tab, including pages the wizard normally keeps
    // out of reach.
    for (int i = 0; i < form().pcCards->count(); ++i)
        EXPECT_TRUE(form().pcCards->isTabVisible(i));
    form().ckShowTabs->setChecked(false);
    EXPECT_FALSE(form().pcCards->tabBar()->isVisible());
    EXPECT_EQ(form().pcCards->currentWidget(), form().tsRestoreSettings);
    EXPECT_TRUE(form().tsRestoreSettings->isVisible());
    // The same toggle is repeated for the pages at both ends of the tab row, calling
    // SetTabsVisible directly.
    for (QWidget* last : {form().tsOutcome, form().tsUpgradeType}) {  // the ends of the tab row
        form().pcCards->setCurrentWidget(last);
        form().SetTabsVisible(true);
        form().SetTabsVisible(false);
        EXPECT_EQ(form().pcCards->currentWidget(), last);
        EXPECT_TRUE(last->isVisible()) << last->objectName().toStdString();
    }
}

TEST_F(Flow, ChoosingAPageByItsTabSetsTheNavigationButtons)
{
    form().SetTabsVisible(true);
    QTabBar* tabs = form().pcCards->tabBar();
    // Lets the newly shown tab bar lay out before its tab rectangles are read for the clicks.
    QApplication::processEvents();
    struct TCase {
        QWidget* Page;
        bool Navigation;
        const char* Cancel;
    };
    // Configuration and Output show Next and Previous while Outcome and Upgrade Type hide them;
    // only Outcome turns Cancel into Close.
    const TCase cases[] = {{form().tsConfiguration, true, "&Cancel"},
                           {form().tsOutcome, false, "&Close"},
                           {form().tsOutput, true, "&Cancel"},
                           {form().tsUpgradeType, false, "&Cancel"}};
    for (const TCase& c : cases) {
        const int index = form().pcCards->indexOf(c.Page);
        // A real mouse click on the tab's centre, so the switch arrives as the user's choice
        // rather than a switch made by the program.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        EXPECT_EQ(form().pcCards->currentWidget(), c.Page);
        EXPECT_EQ(form().btnNext->isVisible(), c.Navigation) << c.Page->objectName().toStdString();
        EXPECT_EQ(form().btnPrevious->isVisible(), c.Navigation) << c.Page->objectName().toStdString();
        EXPECT_EQ(form().btnCancel->text(), c.Cancel) << c.Page->objectName().toStdString();
    }
    // The program's own page switches leave the buttons alone.
    form().pcCards->setCurrentWidget(form().tsOutcome);
    // Cancel still reads "&Cancel" from the Upgrade Type tab clicked last, although Outcome is now
    // current.
    EXPECT_EQ(form().btnCancel->text(), "&Cancel");
}

TEST_F(Flow, SupportLinkOpensTheProductPageThroughTheDesktop)
{
    // The outcome page is shown and the link forced visible so it can be clicked; the test
    // window's seam records the address instead of opening it.
    form().ShowOutcome(Value("x"), false);
    form().Link_Label->show();
    QTest::mouseClick(form().Link_Label, Qt::LeftButton);
    ASSERT_EQ(window->Seams.OpenedUrls.size(), 1u);
    const QString url = window->Seams.OpenedUrls[0];
    EXPECT_TRUE(url.startsWith("http://"));
    // The product query is compared with its characters percent-encoded, exactly as the link hands
    // it on.
    EXPECT_TRUE(url.endsWith("/products/view.asp?productid=WRX%2D270%5FrevC")) << url.toStdString();

    // The desktop's opener gets the same text as its one argument.
    QString program;
    QStringList arguments;
    // The launcher passed in records the program and its arguments and reports that it started.
    EXPECT_TRUE(OpenWithDesktopOpener(url, [&](const QString& p, const QStringList& a) {
        program = p;
        arguments = a;
        return true;
    }));
    EXPECT_EQ(program, "xdg-open");
    EXPECT_EQ(arguments, QStringList{url});
    EXPECT_FALSE(OpenWithDesktopOpener(url, [](const QString&, const QStringList&) { return false; }))
        << "an opener that cannot start leaves the address to the fallback";
}

TEST_F(Flow, CancelClosesTheWindowAndTestDoesNothing)
{
    // Test must leave no wait cursor behind and must not close the window; Cancel then closes it.
    form().btnTest->click();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form().isVisible());
    form().btnCancel->click();
    EXPECT_FALSE(form().isVisible());
}

TEST_F(Flow, ReceivedTcpTextEndsAtTheFirstNulAndNeverReadsPastTheBlock)
{
    // Bytes after the NUL must not reach the output; only "abc" is expected from this block.
    const char withNul[] = {'a', 'b', 'c', '\0', 'd', 'e', 'f'};
    int length = sizeof withNul;
    form().tcpClientReceive(nullptr, withNul, length);
    // The length is passed by reference, and the call leaves it at the block's full size of 7.
    EXPECT_EQ(length, 7);
    // Exactly three heap bytes with no terminator, so any read past the given length would leave
    // the allocation.
    const char* heap = new char[3]{'x', 'y', 'z'};  // no NUL at all
    length = 3;
    form().tcpClientReceive(nullptr, heap, length);
    delete[] heap;
    // Each received block appears as its own line of the output.
    EXPECT_EQ(form().mmoOutput->toPlainText(), "abc\nxyz");
}

}  // namespace

namespace {

// A backup that an unfinished upgrade left: the next start names it and
// offers the Restore Settings page with it chosen.
class PendingBackupAtStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with a real backup file holding content, inside a temporary folder that
        // is removed with the fixture.
        Application();
        ASSERT_TRUE(folder.isValid());
        file = folder.filePath("SaveRouterSettings.gws");
        ASSERT_NO_FATAL_FAILURE(testsupport::WriteFile(file, "settings"));
    }
    // Each call builds a new TSettingsBackups yet sees earlier records, so the records outlive
    // these objects; all are forgotten after every test so none leaks into the next test's start.
    void TearDown() override { TSettingsBackups().ForgetAll(); }

    // The start-up question's answer: 0 restore, 1 forget, 2 later; then
    // the answers to the yes/no questions after it.
    std::unique_ptr<TTestWindow> Open(std::deque<int> choice, std::deque<bool> answers = {})
    {
        // A window with the fake driver and a single Ethernet adapter, with its answers queued
        // before it is shown so the start-up question finds them.
        auto window = std::make_unique<TTestWindow>(MakeFakeUpgrader, TAdapterList{{IfType::Ethernet, "127.0.0.1"}});
        window->Seams.ChoiceAnswers = std::move(choice);
        window->Seams.YesNoAnswers = std::move(answers);
        window->Form().show();
        // Lets the start-up check for a pending backup run, and its question be answered, before
        // the window is handed back.
        QApplication::processEvents();
        return window;
    }

    QTemporaryDir folder;
    QString file;
};

TEST_F(PendingBackupAtStart, YesOpensTheRestorePageWithTheBackupChosen)
{
    TSettingsBackups().Record(file);
    auto window = Open({0});
    TfrmMain& form = window->Form();
    // Exactly one question is asked, and it names the backup file.
    ASSERT_EQ(window->Seams.Choices.size(), 1u);
    EXPECT_TRUE(window->Seams.Choices[0].contains(file));
    EXPECT_EQ(form.pcCards->currentWidget(), form.tsRestoreSettings);
    EXPECT_EQ(form.edRestoreSettingsFilename->text(), file);
    EXPECT_EQ(form.Pages().RestoreReturnPage(), form.tsUpgradeType);  // where the driver's Previous goes
}

TEST_F(PendingBackupAtStart, NoLeavesTheFirstPageAndKeepsTheRecord)
{
    TSettingsBackups().Record(file);
    auto window = Open({2});
    EXPECT_EQ(window->Seams.Choices.size(), 1u);
    EXPECT_EQ(window->Form().pcCards->currentWidget(), window->Form().tsUpgradeType);
    // Choosing later keeps the first page current and the backup still pending.
    EXPECT_EQ(TSettingsBackups().NewestPending(), file);
}

// Letting it go forgets the record, never the file; the next start asks no more.
TEST_F(PendingBackupAtStart, ForgetLetsTheRecordGoAndKeepsTheFile)
{
    TSettingsBackups().Record(file);
    // The first window forgets the record; the second, although ready to answer restore, is asked
    // nothing at all.
    EXPECT_EQ(Open({1})->Seams.Choices.size(), 1u);
    EXPECT_TRUE(TSettingsBackups().Entries().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(Open({0})->Seams.Choices.empty());
}

// A backup kept without proof (no password) is offered once, then only
// named by the command line.
TEST_F(PendingBackupAtStart, AKeptBackupIsOfferedOnce)
{
    TSettingsBackups().Record(file);
    TSettingsBackups().MarkKeptUnproven(file);
    auto first = Open({2});
    ASSERT_EQ(first->Seams.Choices.size(), 1u);
    // The offer says the backup could not be checked; the second start asks nothing, yet the
    // record stays.
    EXPECT_TRUE(first->Seams.Choices[0].contains("could not check"));
    EXPECT_TRUE(Open({2})->Seams.Choices.empty());
    EXPECT_EQ(TSettingsBackups().Entries().size(), 1);
}

TEST_F(PendingBackupAtStart, NothingIsAskedWithoutARecordOrWithoutItsFile)
{
    // The same name saved on the Save Settings page is no upgrade's backup.
    EXPECT_TRUE(Open({0})->Seams.Choices.empty());
    // A record whose file has gone is not offered either.
    TSettingsBackups().Record(file);
    QFile::remove(file);
    EXPECT_TRUE(Open({0})->Seams.Choices.empty());
}

// The pending backup may be the only copy of the router's settings: saving
// over it asks first, and whatever the answer, it stays pending.
TEST_F(PendingBackupAtStart, SavingOverItOnTheSaveSettingsPageAsksAndKeepsTheRecord)
{
    TSettingsBackups().Record(file);
    // The yes/no answers go to the two saves in order: No first, then Yes.
    auto window = Open({2}, {false, true});  // the offer at start, then two saves
    TfrmMain& form = window->Form();
    auto& driver = static_cast<TFakeUpgrader&>(form.Upgrader());
    form.ckShowTabs->setChecked(true);
    form.pcCards->setCurrentWidget(form.tsSaveSettings);
    // The page offers a name other than the backup's, so the test types the backup's name in and
    // refreshes the actions.
    EXPECT_NE(form.edSaveSettingsFile->text(), file);  // a new name is offered
    form.edSaveSettingsFile->setText(file);
    form.UpdateActions();
    // Cleared so that only calls made by the saves below are counted.
    driver.Calls.clear();

    form.btnSaveSettings->click();  // No
    ASSERT_EQ(window->Seams.Questions.size(), 1u);
    EXPECT_TRUE(window->Seams.Questions[0].contains(file));
    // After No, nothing reaches the driver.
    EXPECT_TRUE(driver.Calls.empty());

    form.btnSaveSettings->click();  // Yes
    EXPECT_EQ(driver.Calls, std::vector<QString>{"SaveSettings:" + file});
    // After Yes the driver saves over the file, and the record still names it as the newest
    // pending backup.
    EXPECT_EQ(TSettingsBackups().NewestPending(), file);
}

TEST(CloseRequest, ClosesWhenNoRouterOperationRuns)
{
    auto window = MakeTestWindow(MakeFakeUpgrader);
    // With no router operation running, close succeeds at once and no notice is shown.
    EXPECT_TRUE(window->Form().close());
    EXPECT_TRUE(window->Seams.Notices.empty());
}

}  // namespace
