/*
 * Keeps controls placed at fixed design positions tied to the edges of their parent as it resizes.
 * Add records each control's distance to the right and bottom edges of the parent's design size
 * and filters the parent's events. Each resize of that parent runs Apply, which places its
 * anchored children with Place and then runs any arrangement set for it. AddFromForm takes the
 * anchors from the form's properties, and the two label functions size labels to their captions.
 */
#include "wizard/Anchors.h"

#include <QEvent>
#include <QLabel>
#include <QVariant>

#include <algorithm>

void TAnchors::Add(QWidget* control, int anchors, QSize designParentSize)
{
    const QRect r = control->geometry();
    // The gaps are measured against the design size, not the current one. For example, a control
    // at x=10 with width 100 in a 300-wide design gives RightGap 190; anchored left and right in a
    // parent 400 wide, it becomes 400-190-10=200 wide.
    entries_.push_back({control, anchors, designParentSize.width() - (r.x() + r.width()),
                        designParentSize.height() - (r.y() + r.height())});
    QWidget* parent = control->parentWidget();
    parent->removeEventFilter(this);  // one filter per parent
    parent->installEventFilter(this);
    // Placing the control at once makes a parent that is already larger than its design size take
    // effect without waiting for a resize.
    Place(entries_.back());
}

namespace {

// Names are trimmed and compared case-sensitively, and unknown names are ignored. An empty or
// wholly unknown list gives 0, and Place then leaves the control where it is.
int ParseAnchors(const QString& text)
{
    int anchors = 0;
    for (const QString& edge : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = edge.trimmed();
        if (name == QLatin1String("left"))
            anchors |= akLeft;
        else if (name == QLatin1String("top"))
            anchors |= akTop;
        else if (name == QLatin1String("right"))
            anchors |= akRight;
        else if (name == QLatin1String("bottom"))
            anchors |= akBottom;
    }
    return anchors;
}

}  // namespace

void TAnchors::AddFromForm(QWidget* root)
{
    // Every design size is read before the first control is placed: an
    // anchored panel may hold anchored controls of its own.
    struct TMarked {
        QWidget* Control;
        int Anchors;
        QSize DesignParentSize;
    };
    std::vector<TMarked> marked;
    for (QWidget* control : root->findChildren<QWidget*>()) {
        const QVariant anchors = control->property("anchors");
        if (!anchors.isValid())
            continue;
        QWidget* parent = control->parentWidget();
        // The design size belongs to the parent, because the gaps are distances to the parent's
        // edges.
        const QVariant design = parent->property("designSize");
        marked.push_back(
            {control, ParseAnchors(anchors.toString()), design.isValid() ? design.toSize() : parent->size()});
    }
    for (const TMarked& m : marked)
        Add(m.Control, m.Anchors, m.DesignParentSize);
}

void TAnchors::Apply(QWidget* parent)
{
    // QPointer turns null once a control is destroyed, so entries for deleted controls are skipped
    // rather than dereferenced.
    for (const TEntry& entry : entries_)
        if (entry.Control && entry.Control->parentWidget() == parent)
            Place(entry);
    for (const auto& [arranged, arrange] : arrangements_)
        if (arranged == parent)
            arrange();
}

void TAnchors::SetArrangement(QWidget* parent, std::function<void()> arrange)
{
    arrangements_.emplace_back(parent, std::move(arrange));
    parent->removeEventFilter(this);  // one filter per parent
    parent->installEventFilter(this);
}

bool TAnchors::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes lead to placing. The base result is returned, so the event is never swallowed
    // and the parent still handles it.
    if (event->type() == QEvent::Resize && watched->isWidgetType())
        Apply(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

void TAnchors::Place(const TEntry& entry) const
{
    QWidget* control = entry.Control;
    const QSize parent = control->parentWidget()->size();
    QRect r = control->geometry();
    // A control anchored only on the left, or on neither side, keeps its position and width.
    // Clamping to 0 stops a negative width when the parent is narrower than x plus the gap.
    if ((entry.Anchors & akLeft) && (entry.Anchors & akRight))
        r.setWidth(std::max(0, parent.width() - entry.RightGap - r.x()));
    else if (entry.Anchors & akRight)
        r.moveLeft(parent.width() - entry.RightGap - r.width());
    if ((entry.Anchors & akTop) && (entry.Anchors & akBottom))
        r.setHeight(std::max(0, parent.height() - entry.BottomGap - r.y()));
    else if (entry.Anchors & akBottom)
        r.moveTop(parent.height() - entry.BottomGap - r.height());
    control->setGeometry(r);
}

void AutoSizeLabel(QLabel* label)
{
    const QSize hint = label->sizeHint();
    QRect r = label->geometry();
    // The right edge is saved before the width changes, so that a right-justified caption can keep
    // it.
    const int right = r.right();
    r.setWidth(hint.width());
    // The height only grows, so a label that the form made taller than one line stays as tall.
    r.setHeight(std::max(r.height(), hint.height()));
    if (label->alignment() & Qt::AlignRight)
        r.moveRight(right);
    label->setGeometry(r);
}

void AutoHeightLabel(QLabel* label, int maximumHeight)
{
    const int needed = label->heightForWidth(label->width());
    // A non-positive answer means no height is known for this width, and the label is left as it
    // is.
    if (needed > 0)
        label->resize(label->width(), std::min(needed, maximumHeight));
}
