/*
 * Keeps the Status page's label and progress bar in step with the driver. Each text change is
 * logged once and announced, while repeats only refresh the label. The step is the form's design
 * value until the first Start sets it to one, and Step uses that difference to find a sequence
 * with no Start yet. BeginBusy stores the bar's range and value for EndBusy to put back.
 */
#include "wizard/StatusDisplay.h"

#include "driver/MessageText.h"
#include "log/SupportLog.h"
#include "wizard/Accessibility.h"
#include "wizard/Anchors.h"

#include <QLabel>
#include <QProgressBar>

TStatusDisplay::TStatusDisplay(QLabel& text, QProgressBar& bar, IWaiting& waiting)
    : text_(text), bar_(bar), waiting_(waiting), step_(DesignStep())
{
}

int TStatusDisplay::DesignStep() const { return bar_.property("step").toInt(); }

void TStatusDisplay::SetText(const TMessage& text)
{
    // The log keeps the driver's English; the label shows the user's language.
    const bool changed = text != source_;
    if (changed)
        SupportLogLine(lcWizard(), QStringLiteral("Status: ") + EnglishText(text));
    source_ = text;
    text_.setText(ShownText(text));
    AutoSizeLabel(&text_);
    if (changed)
        Accessibility::AnnounceStatus(bar_);
}

void TStatusDisplay::Start(const TMessage& text)
{
    SetText(text);
    step_ = 1;
    waiting_.KeepPainted(IWaiting::TInput::Taken);
}

void TStatusDisplay::Step(const TMessage& text)
{
    SetText(text);
    // SetText above already logged this text, so the second SetText inside Start finds it
    // unchanged and logs nothing.
    if (step_ == DesignStep())  // no Start yet
        Start(text);
    int position = bar_.value() + step_;
    // With minimum 0, maximum 100, value 100 and step 1, position 101 is past the maximum and
    // wraps to 0.
    if (position > bar_.maximum())
        position = bar_.minimum();
    bar_.setValue(position);
    waiting_.KeepPainted(IWaiting::TInput::Taken);
}

void TStatusDisplay::BeginBusy(const TMessage& text)
{
    if (!text.IsNull())
        SetText(text);
    // A second BeginBusy before EndBusy keeps the first stored value and maximum, so EndBusy still
    // restores the bar as it was before it went busy.
    if (busyValue_ < 0) {
        busyValue_ = bar_.value();
        busyMaximum_ = bar_.maximum();
        bar_.setMaximum(bar_.minimum());  // no range: the bar moves on its own
    }
}

void TStatusDisplay::EndBusy()
{
    if (busyValue_ < 0)
        return;
    bar_.setMaximum(busyMaximum_);
    bar_.setValue(busyValue_);
    busyValue_ = -1;
}
