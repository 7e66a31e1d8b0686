// Error kinds of the HTTP transport. Every failure travels as an exception
// carrying the message text that the user will see in the error box.
#pragma once

#include "base/Exception.h"
#include "http/IdMessages.h"

#include <string>

class EIdException : public Exception {
public:
    using Exception::Exception;
};
class EIdSilentException : public EIdException {
public:
    using EIdException::EIdException;
};

// A failing socket call; LastError holds the Windows Sockets error code
// (10061 for a refused connection, 11001 for an unknown host, ...).
class EIdSocketError : public EIdException {
public:
    EIdSocketError(int code, const std::string& message) : EIdException(message), LastError(code) {}
    EIdSocketError(int code, TMessage message) : EIdException(std::move(message)), LastError(code) {}
    int LastError;
};
class EIdNotASocket : public EIdSocketError {
public:
    using EIdSocketError::EIdSocketError;
};

class EIdConnClosedGracefully : public EIdSilentException {
public:
    EIdConnClosedGracefully() : EIdSilentException(IdMessage(TIdMessageId::ConnectionClosedGracefully)) {}
};
// The peer closed before the body had all the bytes its Content-Length
// announced. Caught as a graceful close anywhere, with the same message.
class EIdBodyCutShort : public EIdConnClosedGracefully {};
class EIdReadLnMaxLineLengthExceeded : public EIdException {
public:
    EIdReadLnMaxLineLengthExceeded() : EIdException(IdMessage(TIdMessageId::MaxLineLengthExceeded)) {}
};
class EIdHostRequired : public EIdException {
public:
    EIdHostRequired() : EIdException("") {}
};
class EIdPortRequired : public EIdException {
public:
    EIdPortRequired() : EIdException("") {}
};
class EIdSocketHandleError : public EIdException {
public:
    using EIdException::EIdException;
};
class EIdCouldNotBindSocket : public EIdSocketHandleError {
public:
    EIdCouldNotBindSocket() : EIdSocketHandleError(IdMessage(TIdMessageId::CouldNotBindSocket)) {}
};
class EIdTCPConnectionError : public EIdException {
public:
    using EIdException::EIdException;
};
class EIdNoDataToRead : public EIdTCPConnectionError {
public:
    EIdNoDataToRead() : EIdTCPConnectionError(IdMessage(TIdMessageId::NoDataToRead)) {}
};

// An answer that is not a success: the message is the whole status line,
// ErrorCode the numeric status and ErrorMessage the answer's body.
class EIdHTTPProtocolException : public EIdException {
public:
    EIdHTTPProtocolException(int code, const std::string& statusLine, std::string body)
        : EIdException(statusLine), ErrorCode(code), ErrorMessage(std::move(body))  // the router's own words
    {
    }
    int ErrorCode;
    std::string ErrorMessage;
};

// An answer (head, text body or stream body) grew past the client's limit;
// the connection is closed.
class EIdResponseTooLarge : public EIdException {
public:
    using EIdException::EIdException;
};

// A chunk size that no real body has: the answer is broken, not ended.
class EIdInvalidChunkSize : public EIdException {
public:
    EIdInvalidChunkSize() : EIdException(IdMessage(TIdMessageId::InvalidChunkSize)) {}
};
