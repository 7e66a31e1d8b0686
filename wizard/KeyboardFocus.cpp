#include "wizard/KeyboardFocus.h"

namespace KeyboardFocus {

QWidget* FirstControl(QWidget& page)
{
    // The focus chain runs through the whole window in tab order; the page's
    // controls are the ones under it.
    QWidget* const window = page.window();
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (page.isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

bool FocusFirstControl(QWidget& page)
{
    QWidget* first = FirstControl(page);
    if (first)
        first->setFocus(Qt::TabFocusReason);
    return first != nullptr;
}

}  // namespace KeyboardFocus

TKeptFocus::TKeptFocus(QTabWidget& pages) : pages_(&pages), focused_(pages.window()->focusWidget()) {}

TKeptFocus::~TKeptFocus()
{
    if (!pages_)
        return;
    QWidget* const window = pages_->window();
    if (focused_ && focused_->isVisibleTo(window) && focused_->isEnabled())
        focused_->setFocus(Qt::OtherFocusReason);
    else if (QWidget* page = pages_->currentWidget())
        KeyboardFocus::FocusFirstControl(*page);
}
