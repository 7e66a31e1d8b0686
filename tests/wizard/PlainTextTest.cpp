// Text that comes from the router or from a file is shown as it is: a
// version, an error or a file name holding "<b>" or "<img>" is never read as
// markup, on the window's labels nor in the boxes the seams open.
#include "driver/Messages.h"
#include "tests/wizard/FakeUpgrader.h"
#include "tests/wizard/WizardTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <optional>

using namespace wizardtest;

namespace {

const QString kMarkup = QStringLiteral("<b>3.6</b><img src=x>");

class PlainText : public ::testing::Test {
public:
    void SetUp() override { window = MakeTestWindow(MakeFakeUpgrader); }
    TfrmMain& form() { return window->Form(); }
    std::unique_ptr<TTestWindow> window;
};

TEST_F(PlainText, LabelsShowTheRoutersAndTheFilesTextAsItIs)
{
    struct TCase {
        const char* Name;
        std::function<void(TfrmMain&)> Show;
        std::function<QLabel*(TfrmMain&)> Label;
    };
    const TCase cases[] = {
        {"firmware version", [](TfrmMain& f) { f.ShowFirmwareVersion(kMarkup); },
         [](TfrmMain& f) { return f.lblFirmwareVersion; }},
        {"outcome", [](TfrmMain& f) { f.ShowOutcome(Value(kMarkup), false); },
         [](TfrmMain& f) { return f.lblSuccessFailureMessage; }},
        {"status", [](TfrmMain& f) { f.StartStatus(Value(kMarkup)); }, [](TfrmMain& f) { return f.lblStatus; }},
        {"login failed", [](TfrmMain& f) { f.ShowLoginFailedPrompt(Value(kMarkup)); },
         [](TfrmMain& f) { return f.lblExpressUpgrade; }},
    };
    for (const TCase& c : cases) {
        c.Show(form());
        QLabel* label = c.Label(form());
        EXPECT_EQ(label->text(), kMarkup) << c.Name;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << c.Name;
    }
}

TEST_F(PlainText, TheOfferedBackupsNameIsShownAsItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("<i>settings<img src=x>.gws"));
    QFile settings(file);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("settings");
    settings.close();

    form().OfferBackup(file);
    form().ShowOutcome(Value(QStringLiteral("failed")), false);
    ASSERT_TRUE(form().pnlRestoreBackup->isVisible());
    EXPECT_TRUE(form().lblBackupFile->text().contains(QDir::toNativeSeparators(file)))
        << form().lblBackupFile->text().toStdString();
    EXPECT_EQ(form().lblBackupFile->textFormat(), Qt::PlainText);
}

// What a modal box showed, and how; it is answered by answer.
struct TBoxSeen {
    bool Found = false;
    QString Text;
    Qt::TextFormat Format = Qt::AutoText;
};

// Waits beside the box's own event loop for the modal box the seam opens,
// notes its text, then answers it. Bounded: without a box after two seconds
// it gives up, and the seam's box (if one came late) stays for the test to fail on.
void AnswerTheBoxWhenItShows(TBoxSeen& seen, const std::function<void(QWidget&)>& answer)
{
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ticks, &seen, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (++*ticks > 200)
                timer->deleteLater();
            return;
        }
        seen.Found = true;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.Text = box->text();
            seen.Format = box->textFormat();
        } else if (auto* prompt = qobject_cast<QInputDialog*>(modal)) {
            seen.Text = prompt->labelText();
            // The dialog's own label shows the text; it must be plain too.
            const QList<QLabel*> labels = prompt->findChildren<QLabel*>();
            seen.Format = labels.size() == 1 ? labels.constFirst()->textFormat() : Qt::AutoText;
        }
        answer(*modal);
        timer->deleteLater();
    });
    timer->start(10);
}

void Click(QWidget& modal, QMessageBox::StandardButton which)
{
    if (auto* box = qobject_cast<QMessageBox*>(&modal); box && box->button(which))
        box->button(which)->click();
    else
        modal.close();
}

void ClickButtonNamed(QWidget& modal, const QString& text)
{
    for (QAbstractButton* button : modal.findChildren<QAbstractButton*>())
        if (button->text() == text) {
            button->click();
            return;
        }
    modal.close();
}

// The real seams' boxes (not the test window's recorder), each given text
// from a router and closed by a timer: each shows it as plain text, and the
// answer clicked comes back.
TEST_F(PlainText, EverySeamsBoxShowsItsTextAsItIs)
{
    TWizardSeams desktop;
    struct TCase {
        const char* Name;
        std::function<void(QWidget&)> Answer;
        std::function<bool()> Run;  // opens the box; whether the answer came back
    };
    const TCase cases[] = {
        {"message", [](QWidget& m) { Click(m, QMessageBox::Ok); },
         [&] {
             desktop.ShowMessage(kMarkup);
             return true;
         }},
        {"error", [](QWidget& m) { Click(m, QMessageBox::Ok); },
         [&] {
             desktop.ShowError(kMarkup);
             return true;
         }},
        {"question, yes", [](QWidget& m) { Click(m, QMessageBox::Yes); }, [&] { return desktop.AskYesNo(kMarkup); }},
        {"question, no", [](QWidget& m) { Click(m, QMessageBox::No); }, [&] { return !desktop.AskYesNo(kMarkup); }},
        {"three answers", [](QWidget& m) { ClickButtonNamed(m, QStringLiteral("Second")); },
         [&] {
             return desktop.AskChoice(kMarkup, {QStringLiteral("First"), QStringLiteral("Second"),
                                                QStringLiteral("Third")}) == 1;
         }},
        {"password, typed",
         [](QWidget& m) {
             auto& prompt = static_cast<QInputDialog&>(m);
             prompt.setTextValue(QStringLiteral("typed"));
             prompt.accept();
         },
         [&] { return desktop.AskPassword(kMarkup) == QStringLiteral("typed"); }},
        {"password, cancelled", [](QWidget& m) { static_cast<QDialog&>(m).reject(); },
         [&] { return !desktop.AskPassword(kMarkup).has_value(); }},
    };
    for (const TCase& c : cases) {
        TBoxSeen seen;
        AnswerTheBoxWhenItShows(seen, c.Answer);
        EXPECT_TRUE(c.Run()) << c.Name;
        EXPECT_TRUE(seen.Found) << c.Name;
        EXPECT_EQ(seen.Text, kMarkup) << c.Name;
        EXPECT_EQ(seen.Format, Qt::PlainText) << c.Name;
        QApplication::processEvents();
    }

    // The notice returns at once and stays open.
    desktop.ShowNotice(kMarkup);
    QMessageBox* notice = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(w); candidate && candidate->isVisible())
            notice = candidate;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), kMarkup);
    EXPECT_EQ(notice->textFormat(), Qt::PlainText);
    notice->close();  // deletes itself
    QApplication::processEvents();
}

}  // namespace
