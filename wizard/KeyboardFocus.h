// Where the keyboard focus goes when the window moves it on its own: to a
// page's first control, and back to the control a modal box took it from.
#pragma once

#include <QPointer>
#include <QTabWidget>
#include <QWidget>

namespace KeyboardFocus {

// The first control of page, in the window's tab order, that is shown,
// enabled and takes the focus by Tab; nullptr when the page has none.
QWidget* FirstControl(QWidget& page);

// Gives the focus to page's first control, as Tab would (a line edit selects
// its text). Returns whether a control took it.
bool FocusFirstControl(QWidget& page);

}  // namespace KeyboardFocus

// Remembers the control with the focus while something modal runs (a
// message box, a prompt, a file dialog) and gives it back afterwards. When
// that control has since been hidden or switched off, the focus goes to the
// first control of the page that pages shows now instead.
class TKeptFocus {
public:
    explicit TKeptFocus(QTabWidget& pages);
    ~TKeptFocus();
    TKeptFocus(const TKeptFocus&) = delete;
    TKeptFocus& operator=(const TKeptFocus&) = delete;

private:
    QPointer<QTabWidget> pages_;
    QPointer<QWidget> focused_;
};
