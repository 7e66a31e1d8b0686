/*
 * Shows the self-moving progress bar, plus the Status page for ContactingPage, once a request has
 * waited afterMs. The destructor ends the busy status and restores the user's page.
 */
#include "driver/SlowAnswerNotice.h"

#include "driver/Messages.h"

// The wait starts at construction, so the first request counts even before RequestStarting is
// called.
TSlowAnswerNotice::TSlowAnswerNotice(IUpgraderView& view, TViewPages& pages, TClockMs clock, int afterMs, TShow show)
    : view_(view), pages_(pages), clock_(std::move(clock)), afterMs_(afterMs), show_(show), requestStart_(clock_())
{
}

TSlowAnswerNotice::~TSlowAnswerNotice()
{
    if (shown_)
        view_.EndBusyStatus();
    if (userPage_)
        pages_.ShowPage(*userPage_);  // the page the user had comes back
}

void TSlowAnswerNotice::RequestStarting() { requestStart_ = clock_(); }

void TSlowAnswerNotice::Idle()
{
    // shown_ never resets, so the notice comes up at most once per object, however many requests
    // follow.
    if (!shown_ && clock_() - requestStart_ >= afterMs_) {
        shown_ = true;
        if (show_ == TShow::ContactingPage) {
            userPage_ = pages_.ActivePage();
            view_.BeginBusyStatus(Message(TMessageId::ContactingRouter));
            pages_.ShowPage(TUpgraderPage::Status);
        } else {
            view_.BeginBusyStatus();
        }
    }
}
