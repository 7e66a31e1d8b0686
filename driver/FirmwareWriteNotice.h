// A router writes a new image to its flash before it answers the upload, and
// says nothing meanwhile: minutes on real hardware. Once the image is out and
// the answer has been awaited a while, the Status page says what is going on,
// with the progress bar moving, so the user neither waits in the dark nor
// switches the router off.
#pragma once

#include "driver/SlowAnswerNotice.h"
#include "driver/UpgraderView.h"

#include <cstdint>
#include <functional>
#include <optional>

class TFirmwareWriteNotice {
public:
    TFirmwareWriteNotice(IUpgraderView& view, TClockMs clock, int afterMs);
    ~TFirmwareWriteNotice();
    TFirmwareWriteNotice(const TFirmwareWriteNotice&) = delete;
    TFirmwareWriteNotice& operator=(const TFirmwareWriteNotice&) = delete;

    // The request's last byte has gone out (the HTTP client's "sent"
    // observer): from then on the router holds the whole image and may be
    // writing it.
    void MarkSent() { sentAt_ = clock_(); }
    // Whether MarkSent has run.
    bool RequestSent() const { return sentAt_.has_value(); }
    // The answer is still awaited (the HTTP client's idle tick): the notice
    // comes up once the image has been out long enough.
    void Idle();

    static TMessage Text();

private:
    IUpgraderView& view_;
    TClockMs clock_;
    int afterMs_;
    std::optional<std::int64_t> sentAt_;
    bool shown_ = false;
};
