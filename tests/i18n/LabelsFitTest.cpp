// In every language, on every page as a user meets it, each visible label
// and check box shows its whole text: a one-line text is no wider than its
// control, a wrapped one no taller, no control reaches past an edge that
// clips it (its parent's, any panel's above it, the page's), and no text
// runs into another control of the page, whichever panel either sits in.
// The header and the footer are checked the same way. i18n.LabelsFit.2x
// runs these tests again on a screen that scales by 2.
#include "driver/Messages.h"
#include "tests/i18n/LanguageTest.h"
#include "tests/wizard/WizardScenes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>

#include <algorithm>
#include <functional>

namespace {

using namespace wizardtest;

// What a user reads or works: not the panels that only hold them.
bool IsControl(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QProgressBar*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

// A control's own parts (a scroll area's bars) are part of that control.
bool InsideControl(const QWidget* widget, const QWidget* root)
{
    for (const QWidget* parent = widget->parentWidget(); parent && parent != root; parent = parent->parentWidget())
        if (IsControl(parent))
            return true;
    return false;
}

QString TextOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->pixmap().isNull() ? label->text() : QString();
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->text();
    return QString();
}

// The size the control's text needs, and where it is drawn, in the
// control's own coordinates (cut to the control, as the drawing is).
struct TText {
    QSize Needed;
    QSize Room;
    QRect Drawn;
};

TText Measure(const QWidget* control)
{
    const QString text = TextOf(control);
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const QRect room = label->contentsRect();
        // Text flags only: a vertical alignment makes the font measure a
        // line a pixel taller than it draws it.
        const int flags = (label->wordWrap() ? Qt::TextWordWrap : 0) | (label->buddy() ? Qt::TextShowMnemonic : 0);
        if (label->wordWrap()) {
            // As tall as the label's own measure at its width; lines as
            // wide as the font lays them out.
            const int height = label->heightForWidth(label->width());
            const QRect lines =
                label->fontMetrics().boundingRect(QRect(0, 0, room.width(), QWIDGETSIZE_MAX), flags, text);
            const QSize needed(lines.width(), height);
            const QRect drawn =
                QStyle::alignedRect(Qt::LeftToRight, label->alignment(), QSize(lines.width(), height), label->rect());
            return {needed, label->size(), drawn & label->rect()};
        }
        const QSize needed = label->fontMetrics().size(flags, text);
        return {needed, room.size(),
                QStyle::alignedRect(Qt::LeftToRight, label->alignment(), needed, room) & label->rect()};
    }
    // A check box: its box, the gap and the caption, centred top to bottom.
    const QSize needed = control->sizeHint();
    const QSize shown = needed.boundedTo(control->size());
    return {needed, control->size(), QRect(QPoint(0, (control->height() - shown.height()) / 2), shown)};
}

QString Named(const QWidget* control)
{
    const QString text = TextOf(control);
    return text.isEmpty() ? control->objectName() : control->objectName() + " \"" + text + "\"";
}

// The rectangle a control covers in root's coordinates: its text's for a
// text, its whole for any other control.
QRect Covered(const QWidget* control, const QWidget* root)
{
    const QRect local = TextOf(control).isEmpty() ? control->rect() : Measure(control).Drawn;
    return QRect(control->mapTo(root, local.topLeft()), local.size());
}

// Every fault of the texts under root (a page, the header, the footer), one line each.
QStringList Faults(const QWidget& root)
{
    QStringList faults;
    QList<const QWidget*> controls;
    for (const QWidget* widget : root.findChildren<QWidget*>())
        if (IsControl(widget) && widget->isVisibleTo(&root) && !InsideControl(widget, &root))
            controls << widget;
    for (const QWidget* control : controls) {
        if (TextOf(control).isEmpty())
            continue;
        const TText text = Measure(control);
        if (text.Needed.width() > text.Room.width() || text.Needed.height() > text.Room.height())
            faults << QStringLiteral("%1 needs %2x%3, has %4x%5")
                          .arg(Named(control))
                          .arg(text.Needed.width())
                          .arg(text.Needed.height())
                          .arg(text.Room.width())
                          .arg(text.Room.height());
        // Each panel up to root clips what reaches past its edge.
        QRect rect = control->geometry();
        for (const QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
            if (!parent->rect().contains(rect)) {
                faults << QStringLiteral("%1 reaches past %2 (%3,%4 %5x%6 in %7x%8)")
                              .arg(Named(control), parent->objectName())
                              .arg(rect.x())
                              .arg(rect.y())
                              .arg(rect.width())
                              .arg(rect.height())
                              .arg(parent->width())
                              .arg(parent->height());
                break;
            }
            if (parent == &root)
                break;
            rect.translate(parent->pos());
        }
    }
    for (qsizetype a = 0; a < controls.size(); ++a)
        for (qsizetype b = a + 1; b < controls.size(); ++b) {
            const QWidget* first = controls[a];
            const QWidget* second = controls[b];
            if (TextOf(first).isEmpty() && TextOf(second).isEmpty())
                continue;  // only texts are checked
            if (first->isAncestorOf(second) || second->isAncestorOf(first))
                continue;
            const QRect one = Covered(first, &root);
            const QRect other = Covered(second, &root);
            if (one.intersects(other))
                faults << QStringLiteral("%1 runs into %2 (%3,%4 %5x%6 and %7,%8 %9x%10)")
                              .arg(Named(first), Named(second))
                              .arg(one.x())
                              .arg(one.y())
                              .arg(one.width())
                              .arg(one.height())
                              .arg(other.x())
                              .arg(other.y())
                              .arg(other.width())
                              .arg(other.height());
        }
    return faults;
}

// The page shown, the header and the footer.
QStringList WindowFaults(const TfrmMain& form)
{
    QStringList faults;
    for (const QWidget* part :
         {form.pcCards->currentWidget(), static_cast<QWidget*>(form.pnlHeader), static_cast<QWidget*>(form.pnlFooter)})
        for (const QString& fault : Faults(*part))
            faults << part->objectName() + ": " + fault;
    return faults;
}

std::string Scale() { return QString::number(qApp->devicePixelRatio()).toStdString() + "x"; }

class LabelsFit : public i18ntest::TLanguageTest {};

// At the window's minimum size, and grown as a user may drag it.
TEST_P(LabelsFit, OnEveryPageAsAUserMeetsIt)
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble())
            << "the screen scales as the test was asked to";
    }
    for (const TScene& scene : Scenes()) {
        const TSceneWindow window(scene);
        for (const QSize size : {window.Form().minimumSize(), QSize(760, 480)}) {
            window.Form().resize(size);
            WaitUntilIdle();
            for (const QString& fault : WindowFaults(window.Form()))
                ADD_FAILURE() << scene.Name << " (" << GetParam() << ", " << Scale() << ", " << size.width() << "x"
                              << size.height() << "): " << fault.toStdString();
        }
    }
}

// The Status page with each step a run shows on it.
TEST_P(LabelsFit, OnTheStatusPageWithEveryStep)
{
    const TSceneWindow window(*std::find_if(Scenes().begin(), Scenes().end(), [](const TScene& scene) {
        return QLatin1String(scene.Name) == QLatin1String("status");
    }));
    TfrmMain& form = window.Form();
    for (int id = static_cast<int>(TMessageId::SavingSettings);
         id <= static_cast<int>(TMessageId::RouterWritingFirmware); ++id) {
        form.StepStatus(Message(static_cast<TMessageId>(id)));
        WaitUntilIdle();
        for (const QString& fault : WindowFaults(form))
            ADD_FAILURE() << "status step " << id << " (" << GetParam() << ", " << Scale()
                          << "): " << fault.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelsFit, i18ntest::Languages());

// Small pages with one fault each, which the checks must report, and one
// that fits, of which they must report nothing.
TEST(LabelsFitChecks, ReportEachFaultOfAPage)
{
    Application();
    const QString longText = QStringLiteral("A caption long enough to need three lines in a narrow place.");
    const auto label = [](QWidget* parent, const QString& text, QRect geometry, bool wrap) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QStringLiteral("label"));
        l->setWordWrap(wrap);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(geometry);
        return l;
    };
    const auto panel = [](QWidget* parent, QRect geometry) {
        auto* p = new QWidget(parent);
        p->setObjectName(QStringLiteral("panel"));
        p->setGeometry(geometry);
        return p;
    };
    const struct {
        const char* name;
        std::function<void(QWidget& page)> build;
        const char* fault;  // part of the one fault reported; empty: none
    } cases[] = {
        {"a wrapped label given too little height",
         [&](QWidget& page) {
             label(&page, longText, {8, 8, 120, 16}, true);
         },
         "label \"A caption"},
        {"a wrapped label running into the next row of another panel",
         [&](QWidget& page) {
             QWidget* left = panel(&page, {0, 0, 150, 200});
             QLabel* caption = label(left, longText, {8, 8, 120, 16}, true);
             caption->resize(120, caption->heightForWidth(120));  // tall enough: nothing is cut
             auto* box = new QLineEdit(panel(&page, {0, 24, 300, 30}));
             box->setObjectName(QStringLiteral("nextRow"));
             box->setGeometry(8, 0, 280, 24);
         },
         "runs into nextRow"},
        {"a check box whose caption is cut",
         [&](QWidget& page) {
             auto* box = new QCheckBox(QStringLiteral("Check this box if you have a wired connection."), &page);
             box->setObjectName(QStringLiteral("box"));
             box->setGeometry(8, 8, 90, 20);
         },
         "box \"Check this box"},
        {"a label past the edge of its panel",
         [&](QWidget& page) {
             label(panel(&page, {0, 0, 100, 40}), QStringLiteral("Port :"), {70, 8, 60, 16}, false);
         },
         "reaches past panel"},
        {"a one-line label narrower than its text",
         [&](QWidget& page) {
             label(&page, QStringLiteral("Router Settings File :"), {8, 8, 40, 16}, false);
         },
         "label \"Router Settings File :\" needs"},
        {"a page that fits: a right-aligned column of labels beside a column of boxes",
         [&](QWidget& page) {
             QWidget* left = panel(&page, {0, 0, 150, 100});
             QLabel* caption = label(left, QStringLiteral("Port :"), {8, 8, 134, 16}, false);
             caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
             QLabel* wrapped = label(left, longText, {8, 30, 134, 0}, true);
             wrapped->resize(134, wrapped->heightForWidth(134));
             new QLineEdit(panel(&page, {150, 0, 200, 100}));
         },
         ""},
    };
    for (const auto& c : cases) {
        QWidget page;
        page.setObjectName(QStringLiteral("page"));
        page.resize(400, 300);
        c.build(page);
        page.show();
        const QStringList faults = Faults(page);
        if (*c.fault == '\0') {
            EXPECT_TRUE(faults.isEmpty()) << c.name << ": " << faults.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        ASSERT_EQ(faults.size(), 1) << c.name << ": " << faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(faults.front().contains(QLatin1String(c.fault))) << c.name << ": " << faults.front().toStdString();
    }
}

}  // namespace
