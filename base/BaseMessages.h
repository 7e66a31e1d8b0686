// The texts of the general error kinds and the whole-file writer, one row
// each (see base/Message.h); the views translate them under "Messages".
#pragma once

#include "base/Message.h"

#include <vector>

enum class TBaseMessageId {
    CannotCreateFile,  // %1: the file, %2: the system's words
    CannotWriteFile,   // %1: the file, %2: the system's words
    StreamWriteError,
    RangeCheckError,
};
constexpr TBaseMessageId kLastBaseMessageId = TBaseMessageId::RangeCheckError;

TMessage BaseMessage(TBaseMessageId id, std::vector<TMessage> args = {});
