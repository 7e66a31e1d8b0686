/*
 * Gives each firmware error id its translatable text. FirmwareMessage picks a row of the table by
 * the enum's integer value, so the rows must stay in the enum's order.
 */
#include "resources/FirmwareMessages.h"

#include <QtGlobal>

namespace {

// In the order of TFirmwareMessageId.
const TTextSource kTexts[] = {
    {"Messages", "placeholder-firmware",
     QT_TRANSLATE_NOOP("Messages", "This installer carries a placeholder image, not firmware for a router.")},
    {"Messages", "firmware-missing", QT_TRANSLATE_NOOP("Messages", "The firmware image is missing from this installer.")},
    {"Messages", "firmware-damaged", QT_TRANSLATE_NOOP("Messages", "The firmware image in this installer is damaged.")},
};

}  // namespace

// Example: Damaged converts to 2 and selects the third row, the damaged-image text.
TMessage FirmwareMessage(TFirmwareMessageId id) { return TMessage(kTexts[static_cast<int>(id)]); }
