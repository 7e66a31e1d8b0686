// The adapter query's texts for the user, one row each (see
// base/Message.h); the views translate them under "Messages".
#pragma once

#include "base/Message.h"

#include <vector>

enum class TNetMessageId {
    FunctionNotSupported,  // %1: the function's name
    InvalidParameter,      // %1: the function's name
    NoAdapterInformation,  // %1: the function's name
    OsCallFailed,
    SystemError,  // %1: the system's error code, %2: its words
};
constexpr TNetMessageId kLastNetMessageId = TNetMessageId::SystemError;

TMessage NetMessage(TNetMessageId id, std::vector<TMessage> args = {});
