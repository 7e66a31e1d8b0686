#include "driver/FirmwareWriteNotice.h"

TFirmwareWriteNotice::TFirmwareWriteNotice(IUpgraderView& view, TClockMs clock, int afterMs)
    : view_(view), clock_(std::move(clock)), afterMs_(afterMs)
{
}

TFirmwareWriteNotice::~TFirmwareWriteNotice()
{
    if (shown_)
        view_.EndBusyStatus();
}

const QString& TFirmwareWriteNotice::Text()
{
    static const QString text =
        QStringLiteral("Please wait while the router writes the new firmware. Do not turn it off...");
    return text;
}

void TFirmwareWriteNotice::Idle()
{
    if (!shown_ && sentAt_ && clock_() - *sentAt_ >= afterMs_) {
        shown_ = true;
        view_.BeginBusyStatus(Text());
    }
}
