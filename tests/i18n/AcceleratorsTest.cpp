// In every language no two controls the user sees at once answer the same
// Alt+letter: on each page as a user meets it, the visible buttons, check
// boxes, labels with a buddy, group boxes and, while shown, the page tabs
// (the footer's buttons among them) each underline a letter of their own.
// With two on one letter Qt only moves the focus between them, and Alt and
// the letter no longer presses the button.
#include "tests/i18n/LanguageTest.h"
#include "tests/wizard/WizardScenes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <optional>
#include <vector>

namespace {

using namespace wizardtest;

// The letter a caption's single '&' underlines, lower case; "&&" is a
// literal ampersand.
std::optional<QChar> Mnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return std::nullopt;
}

struct TAccelerator {
    QChar Letter;
    QString Text;
    QString Owner;
};

// Every accelerator the window's visible controls take at this moment.
std::vector<TAccelerator> TakenAccelerators(const QWidget& window)
{
    std::vector<TAccelerator> taken;
    const auto add = [&](const QString& text, const QString& owner) {
        if (const std::optional<QChar> letter = Mnemonic(text))
            taken.push_back({*letter, text, owner});
    };
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            add(button->text(), control->objectName());
        else if (const auto* label = qobject_cast<const QLabel*>(control); label && label->buddy())
            add(label->text(), control->objectName());
        else if (const auto* group = qobject_cast<const QGroupBox*>(control))
            add(group->title(), control->objectName());
        else if (const auto* tabs = qobject_cast<const QTabBar*>(control))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    add(tabs->tabText(i), QStringLiteral("tab %1").arg(i));
    }
    return taken;
}

// One line for each two controls that take the same letter.
QStringList Collisions(const QWidget& window)
{
    QStringList found;
    const std::vector<TAccelerator> taken = TakenAccelerators(window);
    for (std::size_t a = 0; a < taken.size(); ++a)
        for (std::size_t b = a + 1; b < taken.size(); ++b)
            if (taken[a].Letter == taken[b].Letter)
                found << QStringLiteral("Alt+%1 is taken by \"%2\" (%3) and \"%4\" (%5)")
                             .arg(taken[a].Letter.toUpper(), taken[a].Text, taken[a].Owner, taken[b].Text,
                                  taken[b].Owner);
    return found;
}

class Accelerators : public i18ntest::TLanguageTest {};

TEST_P(Accelerators, NoTwoControlsOfAPageShareALetter)
{
    for (const TScene& scene : Scenes()) {
        const TSceneWindow window(scene);
        for (const QString& collision : Collisions(window.Form()))
            ADD_FAILURE() << "page " << scene.Name << ", language " << GetParam() << ": " << collision.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Accelerators, i18ntest::Languages());

TEST(Mnemonic, IsTheLetterAfterASingleAmpersand)
{
    const struct {
        const char* text;
        std::optional<QChar> letter;
    } cases[] = {
        {"&Weiter", QChar('w')},         {"Einstellungen wieder&herstellen", QChar('h')},
        {"A&nnuler", QChar('n')},        {"Save && &Close", QChar('c')},
        {"Save && Close", std::nullopt}, {"Trailing &", std::nullopt},
        {"No letter", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mnemonic(QString::fromUtf8(c.text)), c.letter) << c.text;
}

// The check reads what a user sees: visible controls only, labels only
// with a buddy, the tabs while the tab bar is shown, letters without case.
TEST(Collisions, AreFoundAmongTheVisibleControls)
{
    Application();
    QWidget window;
    window.resize(400, 300);
    const auto button = [&](const char* text, const char* name, int y) {
        auto* b = new QPushButton(QString::fromUtf8(text), &window);
        b->setObjectName(QLatin1String(name));
        b->move(0, y);
        return b;
    };
    button("Einstellungen &wiederherstellen", "restore", 0);
    button("&Weiter", "next", 30);
    button("&Zurück", "previous", 60)->hide();
    auto* edit = new QLineEdit(&window);
    auto* buddied = new QLabel(QStringLiteral("&Zeit:"), &window);
    buddied->setObjectName(QStringLiteral("buddied"));
    buddied->setBuddy(edit);
    new QLabel(QStringLiteral("&Wort ohne Partner"), &window);
    auto* tabs = new QTabBar(&window);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(QStringLiteral("&Ziel"));
    tabs->move(0, 200);
    window.show();
    EXPECT_EQ(Collisions(window),
              QStringList({"Alt+W is taken by \"Einstellungen &wiederherstellen\" (restore) and \"&Weiter\" (next)",
                           "Alt+Z is taken by \"&Zeit:\" (buddied) and \"&Ziel\" (tab 0)"}));
    tabs->hide();
    EXPECT_EQ(Collisions(window).size(), 1);
}

}  // namespace
