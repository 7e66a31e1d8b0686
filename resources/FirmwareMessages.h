// The texts of the firmware image's errors, one row each (see base/Message.h).
#pragma once

#include "base/Message.h"

enum class TFirmwareMessageId { Placeholder, Missing, Damaged };

TMessage FirmwareMessage(TFirmwareMessageId id);
