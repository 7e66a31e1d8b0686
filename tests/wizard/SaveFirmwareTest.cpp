// Saving the embedded firmware image from the outcome page: all bytes or
// nothing, and the user is told which it was.
#include "driver/Messages.h"
#include "resources/FirmwareImage.h"
#include "tests/support/Files.h"
#include "tests/wizard/FakeUpgrader.h"
#include "tests/wizard/WizardTestSupport.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace wizardtest;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Every test starts on the failure outcome page, where the save-firmware button is shown.
// AllowPlaceholder is on so the embedded image is saved whatever it holds;
// PlaceholderIsSavedOnlyWhenAllowed turns it off.
class SaveFirmware : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = MakeTestWindow(MakeFakeUpgrader);
        window->Form().Upgrader().Firmware().AllowPlaceholder = true;
        form().ShowOutcome(Value("There was an error."), false);
    }
    TfrmMain& form() { return window->Form(); }
    // Includes hidden files, so a temporary file left behind by a write would show up.
    QStringList FolderContent() { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    std::unique_ptr<TTestWindow> window;
    QTemporaryDir folder;
};

TEST_F(SaveFirmware, WritesTheEmbeddedImageUnchangedOverAnExistingFile)
{
    ASSERT_TRUE(form().btnSaveFirmware->isVisible());
    const QString target = folder.filePath("manual-upgrade");  // no extension is added
    // The old file is longer than nothing. If the save did not replace it whole, its bytes would
    // survive and the comparison with the image would fail.
    WriteFile(target, "an older file that is longer than nothing");
    // One queued answer for each file dialog the click opens.
    window->Seams.DialogAnswers = {target};
    form().btnSaveFirmware->click();

    const QByteArray image = FirmwareImage::Load();
    EXPECT_EQ(image.size(), 1441792);
    EXPECT_EQ(ReadFile(target), image);
    // Only the target is in the folder: no temporary or backup file is left beside it.
    EXPECT_EQ(FolderContent(), QStringList{"manual-upgrade"});
    const std::vector<QString> saved{"The firmware file has been saved."};
    EXPECT_EQ(window->Seams.Messages, saved);
    // The user's documents, never the program's own firmware file.
    const std::vector<QString> offered{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                       "/WRX-270C2_FW306B01.bin"};
    EXPECT_EQ(window->Seams.DialogNames, offered);
    // The filter is written as description and pattern pairs joined by bars.
    EXPECT_EQ(window->Seams.DialogFilters[0], "Binary Files (*.bin)|*.bin|All Files (*.*)|*.*");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(SaveFirmware, CancelWritesNothingAndSaysNothing)
{
    // A nullopt answer is a cancelled dialog.
    window->Seams.DialogAnswers = {std::nullopt};
    form().btnSaveFirmware->click();
    EXPECT_TRUE(window->Seams.Messages.empty());
    EXPECT_TRUE(window->Seams.Errors.empty());
    // A cancel writes nothing to the program's folder either.
    EXPECT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + "/WRX-270C2_FW306B01.bin"));
}

TEST_F(SaveFirmware, FailureLeavesNoPartialFileKeepsTheOldOneAndSaysSo)
{
    struct TCase {
        const char* Name;
        QString Target;
        bool ImageFails;
    };
    const QString existing = folder.filePath("existing.bin");
    // A folder that is missing, a target that is itself a folder, and an image that cannot be
    // loaded.
    const TCase cases[] = {
        {"FolderMissing", folder.filePath("no/such/folder/fw.bin"), false},
        {"TargetIsAFolder", folder.path(), false},
        {"DamagedImage", existing, true},
    };
    for (const TCase& c : cases) {
        // Rewritten each pass, so every case starts from the same old content.
        WriteFile(existing, "old firmware");
        window->Seams.Messages.clear();
        // Captures c by reference. This is only used while the click below runs, within the same
        // pass.
        window->Seams.LoadFirmware = [&]() -> QByteArray {
            if (c.ImageFails)
                throw Exception("The embedded firmware image is damaged.");
            return FirmwareImage::Load();
        };
        window->Seams.DialogAnswers = {c.Target};
        form().btnSaveFirmware->click();

        ASSERT_EQ(window->Seams.Messages.size(), 1u) << c.Name;
        // Every failure begins with the same sentence. The damaged-image case must also carry the
        // exception's words.
        EXPECT_TRUE(window->Seams.Messages[0].startsWith("The firmware file could not be saved.")) << c.Name;
        if (c.ImageFails) {
            EXPECT_TRUE(window->Seams.Messages[0].contains("damaged")) << c.Name;
        }
        // The existing file keeps its old bytes, and no partial file appears.
        EXPECT_EQ(ReadFile(existing), "old firmware") << c.Name;
        EXPECT_EQ(FolderContent(), QStringList{"existing.bin"}) << c.Name;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.Name;
        // A failed save stays on the outcome page.
        EXPECT_EQ(form().pcCards->currentWidget(), form().tsOutcome) << c.Name;
    }
}

TEST_F(SaveFirmware, PlaceholderIsSavedOnlyWhenAllowed)
{
    const QString target = folder.filePath("fw.bin");
    // Forced true so the refusal depends only on AllowPlaceholder, not on what image is embedded.
    form().Upgrader().Firmware().IsPlaceholder = [] { return true; };
    form().Upgrader().Firmware().AllowPlaceholder = false;
    window->Seams.DialogAnswers = {target};
    form().btnSaveFirmware->click();
    ASSERT_EQ(window->Seams.Messages.size(), 1u);
    EXPECT_EQ(window->Seams.Messages[0],
              "The firmware file could not be saved.\n"
              "This installer carries a placeholder image, not firmware for a router.");
    EXPECT_FALSE(QFile::exists(target));

    // Same target, now allowed: the full image is written.
    form().Upgrader().Firmware().AllowPlaceholder = true;
    window->Seams.DialogAnswers = {target};
    form().btnSaveFirmware->click();
    EXPECT_EQ(ReadFile(target), FirmwareImage::Load());
}

}  // namespace
