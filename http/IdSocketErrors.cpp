/*
 * Translates POSIX errno values and getaddrinfo results into Windows Sockets error numbers, and
 * turns those numbers into user messages and thrown exceptions. kTable serves both directions: it
 * is scanned by errno to find a code, and by code to find a text. Several rows share a code
 * (EACCES and EPERM both give 10013), and every lookup stops at the first match.
 * IdRaiseLastSocketError runs the whole chain from errno to code, to message, to exception.
 */
#include "http/IdSocketErrors.h"

#include "http/IdException.h"
#include "http/IdMessages.h"

#include <netdb.h>

#include <cerrno>
#include <cstdio>

// Marks a text for the translation tools; the client itself never
// translates. The texts without the mark are rarely met and stay English.
#define QT_TRANSLATE_NOOP(context, text) text

namespace {

// One row: a POSIX error, the Windows Sockets number it maps to, and the text shown for that
// number.
struct ErrnoMapping {
    int err;
    // Not unique; rows that share a code carry the same text, so the first one found stands for
    // all of them.
    int code;
    TTextSource text;
};

// One row per Windows Sockets code; errno 0 marks codes that no POSIX
// failure maps onto but whose text is still shown when they occur.
const ErrnoMapping kTable[] = {
    {EINTR, 10004, {"Messages", "wsa-10004", "Interrupted system call."}},
    {EBADF, 10009, {"Messages", "wsa-10009", "Bad file number."}},
    {EACCES, 10013, {"Messages", "wsa-10013", "Access denied."}},
    {EPERM, 10013, {"Messages", "wsa-10013", "Access denied."}},
    {EFAULT, 10014, {"Messages", "wsa-10014", "Buffer fault."}},
    {EINVAL, 10022, {"Messages", "wsa-10022", "Invalid argument."}},
    {EMFILE, 10024, {"Messages", "wsa-10024", "Too many open files."}},
    {ENFILE, 10024, {"Messages", "wsa-10024", "Too many open files."}},
    {EWOULDBLOCK, 10035, {"Messages", "wsa-10035", "Operation would block."}},
    {EINPROGRESS, 10036, {"Messages", "wsa-10036", "Operation now in progress."}},
    {EALREADY, 10037, {"Messages", "wsa-10037", "Operation already in progress."}},
    {ENOTSOCK, 10038, {"Messages", "wsa-10038", "Socket operation on non-socket."}},
    {EDESTADDRREQ, 10039, {"Messages", "wsa-10039", "Destination address required."}},
    {EMSGSIZE, 10040, {"Messages", "wsa-10040", "Message too long."}},
    {EPROTOTYPE, 10041, {"Messages", "wsa-10041", "Protocol wrong type for socket."}},
    {ENOPROTOOPT, 10042, {"Messages", "wsa-10042", "Bad protocol option."}},
    {EPROTONOSUPPORT, 10043, {"Messages", "wsa-10043", "Protocol not supported."}},
    {ESOCKTNOSUPPORT, 10044, {"Messages", "wsa-10044", "Socket type not supported."}},
    {EOPNOTSUPP, 10045, {"Messages", "wsa-10045", "Operation not supported on socket."}},
    {EPFNOSUPPORT, 10046, {"Messages", "wsa-10046", "Protocol family not supported."}},
    {EAFNOSUPPORT, 10047, {"Messages", "wsa-10047", "Address family not supported by protocol family."}},
    {EADDRINUSE, 10048, {"Messages", "wsa-10048", "Address already in use."}},
    {EADDRNOTAVAIL, 10049, {"Messages", "wsa-10049", QT_TRANSLATE_NOOP("Messages", "Cannot assign requested address.")}},
    {ENETDOWN, 10050, {"Messages", "wsa-10050", QT_TRANSLATE_NOOP("Messages", "Network is down.")}},
    {ENETUNREACH, 10051, {"Messages", "wsa-10051", QT_TRANSLATE_NOOP("Messages", "Network is unreachable.")}},
    {ENETRESET, 10052, {"Messages", "wsa-10052", "Net dropped connection or reset."}},
    // A send to a peer that has gone away: the connection was aborted.
    {EPIPE, 10053, {"Messages", "wsa-10053", QT_TRANSLATE_NOOP("Messages", "Software caused connection abort.")}},
    {ECONNABORTED, 10053, {"Messages", "wsa-10053", QT_TRANSLATE_NOOP("Messages", "Software caused connection abort.")}},
    {ECONNRESET, 10054, {"Messages", "wsa-10054", QT_TRANSLATE_NOOP("Messages", "Connection reset by peer.")}},
    {ENOBUFS, 10055, {"Messages", "wsa-10055", "No buffer space available."}},
    {ENOMEM, 10055, {"Messages", "wsa-10055", "No buffer space available."}},
    {EISCONN, 10056, {"Messages", "wsa-10056", "Socket is already connected."}},
    {ENOTCONN, 10057, {"Messages", "wsa-10057", "Socket is not connected."}},
    {ESHUTDOWN, 10058, {"Messages", "wsa-10058", "Cannot send or receive after socket is closed."}},
    {ETOOMANYREFS, 10059, {"Messages", "wsa-10059", "Too many references, cannot splice."}},
    {ETIMEDOUT, 10060, {"Messages", "wsa-10060", QT_TRANSLATE_NOOP("Messages", "Connection timed out.")}},
    {ECONNREFUSED, 10061, {"Messages", "wsa-10061", QT_TRANSLATE_NOOP("Messages", "Connection refused.")}},
    {ELOOP, 10062, {"Messages", "wsa-10062", "Too many levels of symbolic links."}},
    {ENAMETOOLONG, 10063, {"Messages", "wsa-10063", "File name too long."}},
    {EHOSTDOWN, 10064, {"Messages", "wsa-10064", QT_TRANSLATE_NOOP("Messages", "Host is down.")}},
    {EHOSTUNREACH, 10065, {"Messages", "wsa-10065", QT_TRANSLATE_NOOP("Messages", "No route to host.")}},
    {ENOTEMPTY, 10066, {"Messages", "wsa-10066", "Directory not empty"}},
    {0, 11001, {"Messages", "wsa-11001", QT_TRANSLATE_NOOP("Messages", "Host not found.")}},
};

}  // namespace

// Returns the English text of the first row with this code, or an empty string when no row has it;
// for example, 10061 gives "Connection refused.".
std::string IdSocketErrorText(int code)
{
    for (const auto& row : kTable)
        if (row.code == code)
            return row.text.English;
    return {};
}

// Joins the numbered heading and the row's text with CR LF; for example, 10060 gives "Socket Error
// # 10060" followed by "Connection timed out.".
TMessage IdSocketErrorValue(int code)
{
    TMessage message = IdMessage(TIdMessageId::SocketError, {TMessage::Value(std::to_string(code))});
    for (const auto& row : kTable)
        if (row.code == code)
            return message.Then(TMessage(row.text), "\r\n");
    // An unknown code still gets the separator, with an empty value after it, so every result has
    // the same two-part shape.
    return message.Then(TMessage::Value(""), "\r\n");
}

std::string IdSocketErrorMessage(int code) { return IdSocketErrorValue(code).English(); }

// Returns the code of the first row whose nonzero errno matches. The nonzero test matters for
// errno 0: without it, the 11001 row would match and 0 would read as a failed host lookup; with
// it, 0 comes back as 0.
int IdWSACodeFromErrno(int err)
{
    for (const auto& row : kTable)
        if (row.err != 0 && row.err == err)
            return row.code;
    return err;  // no Windows Sockets equivalent: report the raw number
}

// Folds getaddrinfo's EAI_ results into a few Windows Sockets resolver codes; EAI_NODATA and
// EAI_ADDRFAMILY are listed only where the system defines them.
int IdWSACodeFromResolver(int gaiError)
{
    switch (gaiError) {
    case EAI_NONAME:
#ifdef EAI_NODATA
    case EAI_NODATA:
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY:
#endif
        return IdWSAHOST_NOT_FOUND;
    case EAI_AGAIN:
        return IdWSATRY_AGAIN;
    case EAI_FAIL:
        return IdWSANO_RECOVERY;
    // EAI_SYSTEM leaves the real cause in errno, so this must run before anything else can change
    // errno.
    case EAI_SYSTEM:
        return IdWSACodeFromErrno(errno);
    default:
        // Any other resolver failure, including ones not named in this switch, is reported as
        // IdWSANO_DATA.
        return IdWSANO_DATA;
    }
}

void IdRaiseSocketError(int code)
{
    // ENOTSOCK's code gets its own exception type, which a handler can catch separately from other
    // socket errors; both types carry the code and the same message.
    if (code == IdWSAENOTSOCK)
        throw EIdNotASocket(code, IdSocketErrorValue(code));
    throw EIdSocketError(code, IdSocketErrorValue(code));
}

// Reads errno here, so it must be called right after the failing system call, before anything that
// might set errno again.
void IdRaiseLastSocketError() { IdRaiseSocketError(IdWSACodeFromErrno(errno)); }
