// The Save Settings and Restore Settings pages: default name, browse
// dialogs, when the buttons are offered and what reaches the driver.
#include "tests/support/Files.h"
#include "tests/wizard/FakeUpgrader.h"
#include "tests/wizard/WizardTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace wizardtest;

namespace {

// The filter expected from every settings browse dialog, whether saving or restoring.
const QString GwsFilter = "GWS File (*.gws)|*.gws|All Files (*.*)|*.*";

class SettingsPages : public ::testing::Test {
protected:
    void SetUp() override { window = MakeTestWindow(MakeFakeUpgrader); }
    TfrmMain& form() { return window->Form(); }
    TFakeUpgrader& driver() { return FakeOf(form()); }
    // Opening the page applies the page's filling rules. UpdateActions then recomputes which
    // buttons are enabled, as the window does when it goes idle.
    void Show(QWidget* page)
    {
        form().pcCards->setCurrentWidget(page);
        form().UpdateActions();
    }
    // Creates a small file under the temporary folder and returns its full path.
    QString MakeFile(const QString& name)
    {
        const QString path = folder.filePath(name);
        testsupport::WriteFile(path, "settings");
        return path;
    }
    std::unique_ptr<TTestWindow> window;
    QTemporaryDir folder;
};

TEST_F(SettingsPages, SaveNameIsFilledOnTheFirstShowingOnly)
{
    // The first showing fills in a name in the program's folder.
    Show(form().tsSaveSettings);
    EXPECT_EQ(form().edSaveSettingsFile->text(), QCoreApplication::applicationDirPath() + "/SaveRouterSettings.gws");
    // An empty box is not refilled either, so the rule is "first showing", not "when blank".
    for (const char* typed : {"mine.gws", ""}) {
        form().edSaveSettingsFile->setText(typed);
        Show(form().tsUpgradeType);
        Show(form().tsSaveSettings);
        EXPECT_EQ(form().edSaveSettingsFile->text(), typed);
    }
}

TEST_F(SettingsPages, SaveIsOfferedForANonBlankNameWhichReachesTheDriverAsTyped)
{
    Show(form().tsSaveSettings);
    struct TCase {
        const char* Name;
        bool Enabled;
    };
    // Blank or all-space names disable Save. Any other character enables it, even with leading
    // spaces.
    for (const TCase& c : {TCase{"", false}, TCase{"   ", false}, TCase{" a.gws", true}, TCase{"b", true}}) {
        form().edSaveSettingsFile->setText(c.Name);
        form().UpdateActions();
        EXPECT_EQ(form().btnSaveSettings->isEnabled(), c.Enabled) << '"' << c.Name << '"';
    }
    form().edSaveSettingsFile->setText(" a.gws");
    form().UpdateActions();
    form().btnSaveSettings->click();
    // The name reaches the driver as typed, leading space included. The fake writes the call as
    // "SaveSettings:" followed by " a.gws".
    EXPECT_EQ(driver().Calls.back(), "SaveSettings: a.gws");
    // The button's text, with its & accelerator, is back after the run.
    EXPECT_EQ(form().btnSaveSettings->text(), "&Save Settings");
}

TEST_F(SettingsPages, ButtonsFollowTheBoxesWheneverTheWindowIsIdle)
{
    Show(form().tsSaveSettings);
    form().edSaveSettingsFile->clear();
    // Emitting aboutToBlock by hand triggers the update the window makes each time its event loop
    // is about to wait.
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
    EXPECT_FALSE(form().btnSaveSettings->isEnabled());
    form().edSaveSettingsFile->setText("x.gws");
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
    EXPECT_TRUE(form().btnSaveSettings->isEnabled());
}

TEST_F(SettingsPages, SaveErrorGoesToTheErrorBox)
{
    // Save runs with the name filled on the first showing. The fake's Failure text reaches the
    // error box unchanged, and the page stays.
    Show(form().tsSaveSettings);
    driver().Failure = "HTTP/1.0 404 Not Found";
    form().btnSaveSettings->click();
    ASSERT_EQ(window->Seams.Errors.size(), 1u);
    EXPECT_EQ(window->Seams.Errors[0], "HTTP/1.0 404 Not Found");
    EXPECT_EQ(form().pcCards->currentWidget(), form().tsSaveSettings);
}

TEST_F(SettingsPages, BrowseDialogsFillTheBoxesAndKeepTheLastName)
{
    Show(form().tsSaveSettings);
    form().edSaveSettingsFile->setText("before");
    // The first browse chooses a path; the second is cancelled.
    window->Seams.DialogAnswers = {QString("/data/router-backup"), std::nullopt};
    form().btnBrowseSaveSettings->click();
    EXPECT_EQ(form().edSaveSettingsFile->text(), "/data/router-backup") << "no extension is added";
    form().btnBrowseSaveSettings->click();  // cancelled
    EXPECT_EQ(form().edSaveSettingsFile->text(), "/data/router-backup");

    Show(form().tsRestoreSettings);
    window->Seams.DialogAnswers = {QString("/data/old.gws")};
    form().btnBrowseRestore->click();
    EXPECT_EQ(form().edRestoreSettingsFilename->text(), "/data/old.gws");

    // Three dialogs, each with the same filter.
    const std::vector<QString> filters{GwsFilter, GwsFilter, GwsFilter};
    EXPECT_EQ(window->Seams.DialogFilters, filters);
    // The first save dialog and the restore dialog offer no name. The second save dialog offers
    // the previous choice.
    const std::vector<QString> offered{"", "/data/router-backup", ""};
    EXPECT_EQ(window->Seams.DialogNames, offered) << "no initial name; the last choice comes back";
}

TEST_F(SettingsPages, RestorePageTakesTheSavedNameWhenThatFileExists)
{
    const QString saved = MakeFile("saved.gws");
    Show(form().tsSaveSettings);
    // Spaces around the saved name are trimmed before checking that the file exists. The restore
    // box gets the trimmed path.
    form().edSaveSettingsFile->setText("  " + saved + " ");
    form().edRestoreSettingsFilename->setText("typed.gws");
    Show(form().tsRestoreSettings);
    EXPECT_EQ(form().edRestoreSettingsFilename->text(), saved);

    form().edRestoreSettingsFilename->setText("typed.gws");
    Show(form().tsStatus);
    Show(form().tsRestoreSettings);  // every showing applies the rule again
    EXPECT_EQ(form().edRestoreSettingsFilename->text(), saved);

    // A missing file, a folder and a blank name each leave the typed restore name in place.
    for (const QString& missing : {folder.filePath("missing.gws"), folder.path(), QString("   ")}) {
        form().edSaveSettingsFile->setText(missing);
        form().edRestoreSettingsFilename->setText("typed.gws");
        Show(form().tsStatus);
        Show(form().tsRestoreSettings);
        EXPECT_EQ(form().edRestoreSettingsFilename->text(), "typed.gws") << missing.toStdString();
    }
}

TEST_F(SettingsPages, RestoreIsOfferedOnlyWhileTheNamedFileExists)
{
    const QString file = MakeFile("r.gws");
    Show(form().tsRestoreSettings);
    struct TCase {
        QString Name;
        bool Enabled;
    };
    // Spaces around an existing file's name still enable Restore. A folder or a missing file does
    // not.
    for (const TCase& c : {TCase{"", false}, TCase{" " + file + " ", true}, TCase{folder.path(), false},
                           TCase{file + ".missing", false}}) {
        form().edRestoreSettingsFilename->setText(c.Name);
        form().UpdateActions();
        EXPECT_EQ(form().btnRestoreSettings->isEnabled(), c.Enabled) << c.Name.toStdString();
    }
    form().edRestoreSettingsFilename->setText(file);
    form().UpdateActions();
    ASSERT_TRUE(form().btnRestoreSettings->isEnabled());
    // Existence is checked again on each update. A file removed after the button was enabled
    // disables it on the next UpdateActions.
    QFile::remove(file);
    form().UpdateActions();
    EXPECT_FALSE(form().btnRestoreSettings->isEnabled());
}

TEST_F(SettingsPages, RestoreSendsTheTrimmedNameThenRestartsUnlessTheUploadFails)
{
    const QString file = MakeFile("r.gws");
    Show(form().tsRestoreSettings);
    // The leading space is trimmed: the driver gets the bare path.
    form().edRestoreSettingsFilename->setText(" " + file);
    form().UpdateActions();
    driver().Calls.clear();
    form().btnRestoreSettings->click();
    // Login comes before the upload, and the restart comes after it.
    const std::vector<QString> expected{"Login", "RestoreSettings:" + file, "RestartRouter"};
    EXPECT_EQ(driver().Calls, expected);

    driver().Calls.clear();
    // When the upload fails, RestartRouter is never called, and one error is shown.
    driver().Failure = "Socket Error # 10054\r\nConnection reset by peer.";
    form().btnRestoreSettings->click();
    const std::vector<QString> onlyUpload{"Login", "RestoreSettings:" + file};
    EXPECT_EQ(driver().Calls, onlyUpload);
    EXPECT_EQ(window->Seams.Errors.size(), 1u);
}

// The Restore Settings page's file name goes into the upload's part header:
// one with a quote or a line break is refused in words before anything is
// asked of the router or sent to it.
TEST_F(SettingsPages, RestoreRefusesANameWithAQuoteOrALineBreakBeforeAnything)
{
    struct TCase {
        const char* Name;
        QString File;
        QString Shown;
    };
    // Quotes appear in the error as they are. Line feeds and carriage returns are shown as the two
    // characters backslash-n and backslash-r.
    for (const TCase& c : {TCase{"quote", QStringLiteral("my \"best\".gws"), QStringLiteral("my \"best\".gws")},
                           TCase{"line feed", QStringLiteral("a\nb.gws"), QStringLiteral("a\\nb.gws")},
                           TCase{"carriage return", QStringLiteral("a\rb.gws"), QStringLiteral("a\\rb.gws")}}) {
        const QString file = MakeFile(c.File);
        Show(form().tsRestoreSettings);
        form().edRestoreSettingsFilename->setText(file);
        form().UpdateActions();
        // Enabled, so the refusal comes from the click itself and not from a disabled button.
        ASSERT_TRUE(form().btnRestoreSettings->isEnabled()) << c.Name;
        driver().Calls.clear();
        window->Seams.Errors.clear();
        form().btnRestoreSettings->click();
        EXPECT_TRUE(driver().Calls.empty()) << c.Name;
        // No password prompt is opened either.
        EXPECT_TRUE(window->Seams.PasswordPrompts.empty()) << c.Name;
        ASSERT_EQ(window->Seams.Errors.size(), 1u) << c.Name;
        EXPECT_EQ(window->Seams.Errors[0],
                  QStringLiteral("The file name \"%1\" holds a quote or a line break, which cannot be sent to the "
                                 "router. Rename the file or move it to another folder, then try again.")
                      .arg(folder.filePath(c.Shown)))
            << c.Name;
    }
}

// A router just upgraded is on factory settings without a password: a
// refused login is tried again with none, then with a password the user is
// asked for; the boxes keep what was typed. Nothing is sent without a login.
TEST_F(SettingsPages, RestoreLogsInFirstWithTheBoxesThenWithNoPasswordThenAsks)
{
    const QString file = MakeFile("r.gws");
    Show(form().tsRestoreSettings);
    form().edRestoreSettingsFilename->setText(file);
    form().edExpressAdminPassword->setText("typed");
    form().UpdateActions();
    // Every login is refused.
    driver().LoginResult = false;
    driver().Calls.clear();
    form().btnRestoreSettings->click();
    // All refused and the prompt cancelled: nothing goes to the router, and the user is told.
    EXPECT_EQ(driver().Calls, std::vector<QString>({"Login", "Login"}));
    // One prompt, answered with nothing queued, which cancels it.
    EXPECT_EQ(window->Seams.PasswordPrompts.size(), 1u);
    ASSERT_EQ(window->Seams.Errors.size(), 1u);
    EXPECT_TRUE(window->Seams.Errors[0].contains(QStringLiteral("were not sent")));
    EXPECT_EQ(form().edExpressAdminPassword->text(), "typed");

    // A password typed into the prompt gets one more login.
    driver().Calls.clear();
    // The prompt's answer gives a third login. That login is refused too, so a second error
    // follows.
    window->Seams.PasswordAnswers.push_back(QStringLiteral("current"));
    form().btnRestoreSettings->click();
    EXPECT_EQ(driver().Calls, std::vector<QString>({"Login", "Login", "Login"}));
    EXPECT_EQ(window->Seams.Errors.size(), 2u);
    // The prompt's password is not written back into the password box.
    EXPECT_EQ(form().edExpressAdminPassword->text(), "typed");
}

}  // namespace
