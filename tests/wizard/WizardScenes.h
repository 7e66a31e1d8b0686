// The window's pages as a user meets them, one scene each, every scene on a
// window of its own: for the pictures in docs/ (wizard_screenshots), the
// test that every text fits and the test of the keyboard accelerators. The
// real WRX-270 driver keeps its page rules; the gateway comes from a fake
// adapter list (192.168.0.1), no router is contacted. As in the program, a
// support log is open while the window is, so a failure names it; the
// settings backup the Outcome page offers and the log lie in
// ProgramFiles::Folder().
//
//   for (const TScene& scene : Scenes()) {
//       TSceneWindow window(scene);          // shown, set up, idle
//       Check(window.Form());
//   }
#pragma once

#include "driver/Messages.h"
#include "driver/ProgramFiles.h"
#include "driver/utNorvoFirmwareUpgrader.h"
#include "driver/utWrx310.h"
#include "log/SupportLog.h"
#include "tests/wizard/WizardTestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace wizardtest {

class TSceneWindow;

struct TScene {
    const char* Name;  // as in the pictures' names: window-<Name>-<language>.png
    bool Pictured;     // drawn for docs/; the others are only checked
    std::function<void(TSceneWindow&)> SetUp;
};

class TSceneWindow {
public:
    explicit TSceneWindow(const TScene& scene)
        : log_(std::make_unique<TSupportLog>(ProgramFiles::Folder() + QStringLiteral("/norvo-firmware-upgrade.log"),
                                             QStringLiteral("=== scene"))),
          window_(MakeWrx310, {{IfType::Ethernet, "192.168.0.1"}})
    {
        TfrmMain& form = Form();
        form.move(0, 0);
        form.show();
        WaitUntilIdle();
        scene.SetUp(*this);
        WaitUntilIdle();
    }
    ~TSceneWindow()
    {
        if (!backup_.isEmpty())
            QFile::remove(backup_);
    }
    TSceneWindow(const TSceneWindow&) = delete;
    TSceneWindow& operator=(const TSceneWindow&) = delete;

    TfrmMain& Form() const { return window_.Form(); }

    // The page tabs shown, and the page at index opened by a click on its
    // tab, as a user opens the pages that only the tabs reach.
    void OpenByTab(QWidget* page)
    {
        TfrmMain& form = Form();
        form.ckShowTabs->setChecked(true);
        form.ShowNavigationButtons();
        WaitUntilIdle();  // the tab bar is laid out
        QTabBar* tabs = form.pcCards->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(form.pcCards->indexOf(page)).center());
    }

    // A settings backup as a run that changed the router leaves it, and
    // offered on the Outcome page.
    QString OfferBackup()
    {
        backup_ = ProgramFiles::Folder() + QStringLiteral("/SaveRouterSettings.gws");
        QFile file(backup_);
        if (file.open(QIODevice::WriteOnly))
            file.write("settings");
        Form().OfferBackup(backup_);
        return backup_;
    }

    // The Outcome page as the driver shows it at the end of a run.
    void EndRun(const TMessage& text, bool success, bool supportLink)
    {
        TfrmMain& form = Form();
        form.WiredChk->setChecked(true);
        form.ShowNavigationButtons();
        form.ShowSupportLink(supportLink);
        form.ShowOutcome(text, success);
    }

private:
    std::unique_ptr<TSupportLog> log_;  // opened before the window, as the program does
    TTestWindow window_;
    QString backup_;
};

// The failure that offers a settings backup: an upgrade that stopped after
// the router was changed.
inline TMessage BackupOfferOutcome()
{
    return Message(TMessageId::UpgradeError).Then(Message(TMessageId::RetryAdvice));
}

// The failure with the support link: firmware too old for an upgrade.
inline TMessage SupportLinkOutcome()
{
    return Message(TMessageId::LegacyFirmware).Then(Message(TMessageId::ManualUpgrade));
}

inline const std::vector<TScene>& Scenes()
{
    static const std::vector<TScene> scenes = {
        {"upgrade-type", true, [](TSceneWindow&) {}},
        {"upgrade-type-ticked", true, [](TSceneWindow& w) { w.Form().WiredChk->setChecked(true); }},
        // A run's Status page as the settings download shows it.
        {"status", true,
         [](TSceneWindow& w) {
             TfrmMain& form = w.Form();
             form.WiredChk->setChecked(true);
             form.ShowNavigationButtons();
             form.ShowPage(TUpgraderPage::Status);
             form.StartStatus(Message(TMessageId::SavingSettings));
             form.StepStatus(Message(TMessageId::SavingSettings));
             form.SetRunButtonsEnabled(false);  // as an express run sets them
         }},
        {"configuration", true,
         [](TSceneWindow& w) {
             w.OpenByTab(w.Form().tsConfiguration);
             w.Form().Upgrader().ShowFirmwareVersion("3.4");  // as Check Firmware shows it
         }},
        {"save-settings", true, [](TSceneWindow& w) { w.OpenByTab(w.Form().tsSaveSettings); }},
        {"output", true,
         [](TSceneWindow& w) {
             w.Form().ShowRouterAnswer(
                 "<html><body>Upload successful. The router restarts now and will be back in a minute; this line "
                 "is long enough to need the horizontal scroll bar.</body></html>");
             w.OpenByTab(w.Form().tsOutput);
         }},
        // Opened from the Outcome page's offer, as its Restore Settings
        // button has the driver open it.
        {"restore-settings", true,
         [](TSceneWindow& w) {
             const QString backup = w.OfferBackup();
             w.EndRun(BackupOfferOutcome(), false, false);
             w.Form().OpenBackupRestore(backup);
         }},
        {"outcome-restore-offer", true,
         [](TSceneWindow& w) {
             w.OfferBackup();
             w.EndRun(BackupOfferOutcome(), false, false);
         }},
        {"outcome-success", true,
         [](TSceneWindow& w) { w.EndRun(Message(TMessageId::UpgradeSucceeded), true, false); }},
        {"outcome-failure", true, [](TSceneWindow& w) { w.EndRun(SupportLinkOutcome(), false, true); }},

        // A wrong password: back on the first page with the prompt.
        {"login-failed", false,
         [](TSceneWindow& w) {
             w.Form().WiredChk->setChecked(true);
             w.Form().ShowLoginFailedPrompt(Message(TMessageId::LoginFailed));
         }},
        // The longest texts the Outcome page holds: the firmware upload not
        // confirmed, the backup offered but held while the router may still
        // write its flash.
        {"outcome-unconfirmed", false,
         [](TSceneWindow& w) {
             w.OfferBackup();
             w.Form().HoldBackupRestoreUntil(ProgramFiles::Now().addSecs(600));
             w.EndRun(Message(TMessageId::FirmwareUnconfirmed), false, false);
         }},
        // An upgrade that worked, with no password to prove the settings took.
        {"outcome-success-backup-kept", false,
         [](TSceneWindow& w) {
             w.OfferBackup();
             w.EndRun(Message(TMessageId::UpgradeSucceeded), true, false);
         }},
    };
    return scenes;
}

}  // namespace wizardtest
