// Every message value of the driver, the HTTP client, the firmware image and
// the command line reads in German, French and Spanish exactly as the
// recorded renderings in messages-rendered.tsv say (one line per language
// and message: language, message's English, rendering; tabs and line breaks
// written as \t and \n). Values in them stay as they are.
#include "app/SignalGuard.h"
#include "base/BaseMessages.h"
#include "cli/CliMessages.h"
#include "cli/inputs/PasswordSource.h"
#include "driver/MessageText.h"
#include "driver/Messages.h"
#include "http/IdMessages.h"
#include "http/IdSocketErrors.h"
#include "i18n/Translations.h"
#include "net/NetMessages.h"
#include "resources/FirmwareMessages.h"
#include "tests/wizard/WizardTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

#include <csignal>

#include <map>
#include <utility>
#include <vector>

namespace {

// Values that show whether they land in the right place.
std::vector<TMessage> Values(int count)
{
    std::vector<TMessage> values;
    for (int i = 1; i <= count; ++i)
        values.push_back(TMessage::Value("<value " + std::to_string(i) + ">"));
    return values;
}

// Each row of every table with values for all its placeholders (a row
// without placeholders ignores them), the outcomes as the driver joins them, the socket errors
// and the notices whose values are messages themselves.
std::vector<TMessage> AllMessages()
{
    std::vector<TMessage> all;
    for (int id = 0; id <= static_cast<int>(kLastMessageId); ++id)
        all.push_back(Message(static_cast<TMessageId>(id), Values(3)));
    for (int id = 0; id <= static_cast<int>(kLastIdMessageId); ++id)
        all.push_back(IdMessage(static_cast<TIdMessageId>(id), Values(3)));
    for (TFirmwareMessageId id :
         {TFirmwareMessageId::Placeholder, TFirmwareMessageId::Missing, TFirmwareMessageId::Damaged})
        all.push_back(FirmwareMessage(id));
    for (int id = 0; id <= static_cast<int>(kLastCliMessageId); ++id)
        all.push_back(CliMessage(static_cast<TCliMessageId>(id), Values(5)));
    for (int id = 0; id <= static_cast<int>(kLastPasswordMessageId); ++id)
        all.push_back(PasswordMessage(static_cast<TPasswordMessageId>(id), Values(3)));
    for (int id = 0; id <= static_cast<int>(kLastBaseMessageId); ++id)
        all.push_back(BaseMessage(static_cast<TBaseMessageId>(id), Values(3)));
    for (int id = 0; id <= static_cast<int>(kLastNetMessageId); ++id)
        all.push_back(NetMessage(static_cast<TNetMessageId>(id), Values(3)));
    for (int signal : {SIGTSTP, SIGTTIN, SIGTTOU, SIGTERM})
        all.push_back(StopHeldOffLine(signal));
    const TMessage retry = Message(TMessageId::RetryAdvice);
    for (TMessageId first : {TMessageId::UpgradeError, TMessageId::VersionMismatch, TMessageId::VersionUnreadable,
                             TMessageId::LoginError})
        all.push_back(Message(first).Then(retry));
    all.push_back(Message(TMessageId::LegacyFirmware).Then(Message(TMessageId::ManualUpgrade)));
    for (int code : {10004, 10013, 10050, 10051, 10053, 10054, 10060, 10061, 10064, 10065, 11001, 11002, 12345})
        all.push_back(IdSocketErrorValue(code));
    for (TCliMessageId notice : {TCliMessageId::PendingBackupNotice, TCliMessageId::KeptBackupNotice}) {
        all.push_back(CliMessage(notice, {TMessage::Value("/home/u/a.gws"), CliMessage(TCliMessageId::RouterNotRecorded),
                                          TMessage::Value(", 2026-12-13 09:41")}));
        all.push_back(CliMessage(notice, {TMessage::Value("/home/u/a.gws"),
                                          CliMessage(TCliMessageId::RouterNamed, {TMessage::Value("192.168.0.1")}),
                                          TMessage::Value("")}));
    }
    return all;
}

QString Escaped(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

// Installs a language's translation for its scope.
class Language {
public:
    explicit Language(const QString& code)
    {
        wizardtest::Application();
        EXPECT_TRUE(translator_.load(QStringLiteral("norvo_") + code, BuiltInTranslationsFolder()));
        QCoreApplication::installTranslator(&translator_);
    }
    ~Language() { QCoreApplication::removeTranslator(&translator_); }

private:
    QTranslator translator_;
};

const char* const kLanguages[] = {"de", "fr", "es"};

// Every message in each language, and the terminal's password prompt, as
// lines of the recorded file.
QStringList Renderings()
{
    QStringList lines;
    for (const char* code : kLanguages) {
        const Language language(QString::fromLatin1(code));
        const auto line = [&](const QString& english, const QString& shown) {
            lines << QString::fromLatin1(code) + QLatin1Char('\t') + Escaped(english) + QLatin1Char('\t') +
                         Escaped(shown);
        };
        for (const TMessage& message : AllMessages())
            line(EnglishText(message), ShownText(message));
        line(QStringLiteral("Router admin password: "), PasswordPromptText());
    }
    return lines;
}

TEST(MessageText, EveryMessageReadsAsRecordedInEachLanguage)
{
    QFile file(QStringLiteral(NORVO_RENDERINGS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList recorded = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList now = Renderings();
    ASSERT_EQ(now.size(), recorded.size()) << "a message was added or removed: record the renderings anew";
    for (qsizetype i = 0; i < now.size(); ++i)
        EXPECT_EQ(now[i].toStdString(), recorded[i].toStdString());
}

TEST(MessageText, WithoutATranslationEveryMessageIsItsEnglish)
{
    wizardtest::Application();
    for (const TMessage& message : AllMessages())
        EXPECT_EQ(ShownText(message), EnglishText(message));
}

// Run by hand (--gtest_also_run_disabled_tests) after a text was added or
// its translation changed; the diff of the file shows what changed.
TEST(MessageText, DISABLED_RecordRenderings)
{
    QFile file(QStringLiteral(NORVO_RENDERINGS));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write((Renderings().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

}  // namespace
