// Message values of the driver, the HTTP client and the command line are
// shown translated: each sentence's text, with its values in place; values
// stay as they are. Without a translation they read as their English.
#include "cli/CliMessages.h"
#include "driver/MessageText.h"
#include "driver/Messages.h"
#include "http/IdMessages.h"
#include "http/IdSocketErrors.h"
#include "tests/support/ProductTexts.h"
#include "i18n/Translations.h"
#include "tests/wizard/WizardTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

namespace {

using namespace wizardtest;

void App() { Application(); }

// Installs the German translation for the test's length, then removes it.
class German {
public:
    German()
    {
        App();
        EXPECT_TRUE(translator_.load(QStringLiteral("norvo_de"), BuiltInTranslationsFolder()));
        QCoreApplication::installTranslator(&translator_);
    }
    ~German() { QCoreApplication::removeTranslator(&translator_); }

private:
    QTranslator translator_;
};

const QString kRetryDe = QStringLiteral(
    "Sie können dieses Installationsprogramm schließen und erneut starten oder die "
    "Aktualisierung über die Weboberfläche Ihres Routers durchführen.");

TEST(ShownText, GermanCases)
{
    const German german;
    const TMessage retry = Message(TMessageId::RetryAdvice);
    struct {
        TMessage message;
        QString shown;
    } cases[] = {
        {Message(TMessageId::UpgradingFirmware), QStringLiteral("Firmware wird aktualisiert…")},
        // outcomes joined from sentences
        {Message(TMessageId::LoginError).Then(retry), QStringLiteral("Fehler bei der Anmeldung am Router. ") + kRetryDe},
        {Message(TMessageId::UpgradeError).Then(retry),
         QStringLiteral("Bei der Aktualisierung ist ein Fehler aufgetreten. ") + kRetryDe},
        // a text of two sentences after a sentence
        {Message(TMessageId::LegacyFirmware).Then(Message(TMessageId::ManualUpgrade)),
         QStringLiteral("Dieser Router hat die Firmware-Version 3.0. Er kann nicht automatisch aktualisiert werden. "
                        "Rufen Sie die folgende Website auf und aktualisieren Sie die Firmware von Hand.")},
        // a file name inside, twice in one text
        {CliMessage(TCliMessageId::BackupPendingRefusal, {TMessage::Value("/tmp/a b.gws")}),
         QStringLiteral("Eine Sicherung der Einstellungen dieses Routers aus einer früheren Aktualisierung wurde noch "
                        "nicht zurückgespielt: /tmp/a b.gws. Stellen Sie sie mit --restore /tmp/a b.gws wieder her, "
                        "oder aktualisieren Sie trotzdem mit --new-backup.")},
        // a value that holds a placeholder of its own stays as it is
        {IdMessage(TIdMessageId::CannotOpenFile, {TMessage::Value("%2.bin")}),
         QStringLiteral("Die Datei „%2.bin“ kann nicht geöffnet werden.")},
        // the HTTP client's socket error: number line and reason line
        {IdSocketErrorValue(10061), QStringLiteral("Socket-Fehler Nr. 10061\r\nVerbindung abgelehnt.")},
        // a value that is a message itself
        {CliMessage(TCliMessageId::PendingBackupNotice,
                    {TMessage::Value("f.gws"), CliMessage(TCliMessageId::RouterNotRecorded), TMessage::Value("")}),
         QStringLiteral("Eine Sicherung der Einstellungen aus einer früheren Aktualisierung wurde noch nicht "
                        "zurückgespielt: f.gws (Router nicht vermerkt). Stellen Sie sie mit --restore f.gws "
                        "wieder her.")},
        // a value of its own stays English, a text beside it is translated
        {TMessage::Value("Something odd.").Then(IdSocketErrorValue(10061)),
         QStringLiteral("Something odd. Socket-Fehler Nr. 10061\r\nVerbindung abgelehnt.")},
        {TMessage::Value("3.6"), QStringLiteral("3.6")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownText(c.message), c.shown) << c.message.English();
}

TEST(ShownText, EveryKnownTextHasAGermanForm)
{
    const German german;
    for (int id = 0; id <= static_cast<int>(kLastMessageId); ++id) {
        const TMessage message = Message(static_cast<TMessageId>(id), {TMessage::Value("x.gws")});
        EXPECT_NE(ShownText(message), EnglishText(message)) << message.English();
    }
    for (int id = 0; id <= static_cast<int>(TCliMessageId::SignalEndsNow); ++id) {
        const TMessage message = CliMessage(static_cast<TCliMessageId>(id), {TMessage::Value("x.gws")});
        EXPECT_NE(ShownText(message), EnglishText(message)) << message.English();
    }
}

TEST(ShownText, WithoutTranslationTextsPassUnchanged)
{
    App();
    for (int id = 0; id <= static_cast<int>(kLastMessageId); ++id) {
        const TMessage message = Message(static_cast<TMessageId>(id));
        EXPECT_EQ(ShownText(message), QString::fromUtf8(MessageSource(static_cast<TMessageId>(id)).English));
    }
    const TMessage joined = Message(TMessageId::VersionMismatch).Then(Message(TMessageId::RetryAdvice));
    EXPECT_EQ(ShownText(joined),
              QStringLiteral("The firmware version does not match. ") + QString::fromStdString(ProductTexts::RetryAdvice));
}

}  // namespace
