/*
 * Shows the firmware-writing status once afterMs have passed since MarkSent, and ends it on
 * destruction, but only if it was shown.
 */
#include "driver/FirmwareWriteNotice.h"

#include "driver/Messages.h"

TFirmwareWriteNotice::TFirmwareWriteNotice(IUpgraderView& view, TClockMs clock, int afterMs)
    : view_(view), clock_(std::move(clock)), afterMs_(afterMs)
{
}

TFirmwareWriteNotice::~TFirmwareWriteNotice()
{
    if (shown_)
        view_.EndBusyStatus();
}

TMessage TFirmwareWriteNotice::Text() { return Message(TMessageId::RouterWritingFirmware); }

void TFirmwareWriteNotice::Idle()
{
    // Before MarkSent, sentAt_ is empty and nothing shows. shown_ keeps later ticks from beginning
    // the status again. For example, with sent at 1000 and afterMs 5000, the status first shows at
    // a tick reading 6000 or later.
    if (!shown_ && sentAt_ && clock_() - *sentAt_ >= afterMs_) {
        shown_ = true;
        view_.BeginBusyStatus(Text());
    }
}
