// The program's general error kinds. Every failure travels as an exception
// carrying the message text that the user will see in the error box; the
// layers' own kinds (transport, adapter query, ...) descend from Exception.
#pragma once

#include "base/BaseMessages.h"
#include "base/Message.h"

#include <stdexcept>
#include <string>

// The general error: everything the program raises descends from it. Its
// text is a message value (what() holds its English); an error made from a
// plain string shows that string as it is.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message), text_(TMessage::Value(message)) {}
    explicit Exception(TMessage text) : std::runtime_error(text.English()), text_(std::move(text)) {}
    std::string Message() const { return what(); }
    const TMessage& Text() const { return text_; }

private:
    TMessage text_;
};

// The message of any error: an Exception's own, else its what() as it is.
inline TMessage ErrorText(const std::exception& error)
{
    if (const auto* known = dynamic_cast<const Exception*>(&error))
        return known->Text();
    return TMessage::Value(error.what());
}

// Range errors of the runtime ("Range check error").
class ERangeError : public Exception {
public:
    ERangeError() : Exception(BaseMessage(TBaseMessageId::RangeCheckError)) {}
};

// Stream errors: unsupported operations, files that cannot be opened or written.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};
class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
// A stream that refused bytes written to it.
class EWriteError : public EStreamError {
public:
    EWriteError() : EStreamError(BaseMessage(TBaseMessageId::StreamWriteError)) {}
};
