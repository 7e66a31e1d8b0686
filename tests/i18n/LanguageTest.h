// A test that runs once per language of the program: the translation of
// GetParam() ("de", "fr", "es"; "en" is the source texts) is installed for
// the test and removed after it, so the other tests see English again. The
// program's files (settings backups, the support log) go to a folder of the
// test process, as deep as a user's usual one.
#pragma once

#include "driver/ProgramFiles.h"
#include "i18n/Translations.h"
#include "tests/wizard/WizardTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

namespace i18ntest {

class TLanguageTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        wizardtest::Application();
        QLoggingCategory::setFilterRules(QStringLiteral("norvo.*.info=false"));  // the windows' steps, not ours to read
        const QString folder =
            wizardtest::UserFolders().filePath(QStringLiteral("home/user/.local/share/norvo-firmware-upgrade"));
        QDir().mkpath(folder);
        ProgramFiles::SetProgramFolder(folder);
        const QString language = Language();
        if (language != QLatin1String("en")) {
            ASSERT_EQ(InstallTranslations(*QCoreApplication::instance(), QLocale(language)), language);
        }
    }
    void TearDown() override
    {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        ProgramFiles::SetProgramFolder(QString());
        QLoggingCategory::setFilterRules(QString());
    }
    static QString Language() { return QString::fromLatin1(GetParam()); }
};

// The program's languages, English first.
inline auto Languages() { return testing::Values("en", "de", "fr", "es"); }

}  // namespace i18ntest
