// The HTTP client's texts for the user, one row each: every error it raises
// carries one of them as a value (see base/Message.h) with the values that
// go into it. The rows are English; the views translate them under the
// "Messages" context like their own texts.
#pragma once

#include "base/Message.h"

#include <string>
#include <vector>

enum class TIdMessageId {
    NotConnected,
    ConnectionClosedGracefully,
    ResponseBodyTooLarge,    // %1: the limit in bytes
    ResponseHeaderTooLarge,  // %1: the limit in bytes
    SocketError,             // %1: the Windows Sockets code
    InvalidChunkSize,
    MaxLineLengthExceeded,
    NoDataToRead,
    CouldNotBindSocket,
    CannotOpenFile,          // %1: the file name
    UnsendableFileName,      // %1: the file name, on one line
    StreamReadError,         // %1: the system's words
};
constexpr TIdMessageId kLastIdMessageId = TIdMessageId::StreamReadError;

const TTextSource& IdMessageSource(TIdMessageId id);
TMessage IdMessage(TIdMessageId id, std::vector<TMessage> args = {});
