// What the window does around a run of the real driver against the simulated
// router: a close is refused while the router changes and ends the program
// at once before, and Save Firmware writes the embedded image.
#include "tests/support/ProductTexts.h"
#include "tests/wizard/WindowRouterRun.h"

#include "resources/FirmwareImage.h"

#include <QDir>
#include <QTemporaryDir>

namespace windowrouter {
namespace {

const QString CloseRefusedText = QStringLiteral(
    "The router is being upgraded. Closing now could leave it without its settings. Please wait until the upgrade "
    "has finished.");

TEST_F(RouterRun, CloseIsRefusedWhileTheRouterChangesAndWorksAfterwards)
{
    Start();
    const std::string settingsBefore = Router().Settings();
    std::vector<bool> closed;
    OnWait = [&] {
        if (closed.empty())
            closed.push_back(Form().close());  // during the first restart wait
    };

    PressNext(QStringLiteral("admin"));

    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_EQ(Seams().Notices, std::vector<QString>{CloseRefusedText});
    EXPECT_EQ(OutcomeText(), Text(ProductTexts::UpgradeSucceeded.c_str()));
    EXPECT_EQ(Router().FirmwareVersion(), "3.6");
    EXPECT_EQ(Router().Settings(), settingsBefore);
    EXPECT_TRUE(Form().isVisible());

    EXPECT_TRUE(Form().close());
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(Seams().Notices.size(), 1u);
}

// Until the firmware upload nothing on the router has changed: a close then
// ends the program at once instead of being refused.
TEST_F(RouterRun, CloseDuringTheSettingsDownloadEndsTheProgramAtOnce)
{
    Start();
    std::vector<bool> closed;
    std::int64_t now = 0;
    Driver().SetClock([&] {
        if (closed.empty() && Form().lblStatus->text() == QStringLiteral("Saving Router Settings..."))
            closed.push_back(Form().close());
        return ++now;
    });

    PressNext(QStringLiteral("admin"));

    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_EQ(Seams().EndedPrograms, std::vector<int>{0});  // the test's seam lets the run go on
    EXPECT_TRUE(Seams().Notices.empty());
}

class SettingsPages : public RouterRun {
protected:
    void SetUp() override
    {
        RouterRun::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    QStringList FolderEntries() const
    {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir folder;
};

TEST_F(SettingsPages, SaveFirmwareWritesTheEmbeddedImageOrNothingWhenCancelled)
{
    Start();
    Form().ShowOutcome(TMessage::Value("failed"), false);
    ASSERT_TRUE(Form().pnlSaveFirmware->isVisibleTo(Form().tsOutcome));
    const QString file = folder.filePath(QStringLiteral("firmware"));

    Seams().DialogAnswers.push_back(std::nullopt);
    Form().btnSaveFirmware->click();
    EXPECT_TRUE(FolderEntries().isEmpty());
    EXPECT_TRUE(Seams().Messages.empty());

    Seams().DialogAnswers.push_back(file);
    Form().btnSaveFirmware->click();
    EXPECT_TRUE(ReadFile(file) == FirmwareImage::Load());
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("firmware")});
    EXPECT_EQ(Seams().Messages, std::vector<QString>{QStringLiteral("The firmware file has been saved.")});
    EXPECT_TRUE(Router().Requests().empty());
}

}  // namespace
}  // namespace windowrouter
