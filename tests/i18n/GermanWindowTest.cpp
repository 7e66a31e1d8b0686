// With the German translation loaded the window speaks German, while the
// support log records the driver's English texts.
#include "driver/Messages.h"
#include "i18n/Translations.h"
#include "log/SupportLog.h"
#include "tests/support/Files.h"
#include "tests/wizard/FakeUpgrader.h"
#include "tests/wizard/WizardTestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

using namespace wizardtest;

TEST(GermanWindow, ShowsGermanAndLogsEnglish)
{
    Application();
    ASSERT_EQ(InstallTranslations(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("de"));
    // The temporary folder and the log in it are removed when the test ends.
    QTemporaryDir folder;
    const QString logPath = folder.filePath(QStringLiteral("support.log"));
    {
        // This block ends the window and the log before the translators are removed and the log
        // file is read below.
        auto window = MakeTestWindow(MakeFakeUpgrader);
        TSupportLog log(logPath, QStringLiteral("=== run"));
        TfrmMain& form = window->Form();
        // The "&" marks the keyboard accelerator, so the German caption keeps it.
        EXPECT_EQ(form.btnNext->text(), QStringLiteral("&Weiter"));

        // The label shows this step in German, while the same message reaches the log in English,
        // as checked below.
        form.StartStatus(Message(TMessageId::UpgradingFirmware));
        EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Firmware wird aktualisiert…"));
        form.ShowOutcome(Message(TMessageId::AlreadyCurrent), true);
        EXPECT_EQ(form.lblSuccessFailureMessage->text(),
                  QStringLiteral("Herzlichen Glückwunsch! Dieser Router hat jetzt die neueste Firmware."));
        EXPECT_EQ(form.btnCancel->text(), QStringLiteral("&Schließen"));
    }
    // The other tests of this program see English again.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        // Each translator is taken off the application before it is deleted, so the application
        // keeps no pointer to a freed translator.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    const QString logged = QString::fromUtf8(testsupport::ReadFile(logPath));
    EXPECT_TRUE(logged.contains(QStringLiteral("Status: Upgrading Firmware..."))) << logged.toStdString();
    EXPECT_TRUE(
        logged.contains(QStringLiteral("Congratulations! This router now contains the most current firmware.")));
    // A German phrase in the log would mean the log took the shown text and not the English.
    EXPECT_FALSE(logged.contains(QStringLiteral("Firmware wird aktualisiert")));
}

}  // namespace
