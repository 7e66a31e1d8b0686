// The HTTP/1.0 client the router drivers use: one object for the whole run,
// keeping its request record, current URL, cookies and connection between
// requests.
#pragma once

#include "http/IdException.h"
#include "http/IdLimits.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

class TIdMultiPartFormDataStream;
class TIdCookieManager;

enum class TIdHTTPProtocolVersion { pv1_0, pv1_1 };

// One request and its answer, as an observer of the client sees it.
struct TIdHTTPExchange {
    std::string Method;
    std::string Url;                  // as the caller gave it
    std::int64_t SentBytes = 0;       // request body; 0 for GET
    std::string StatusLine;           // empty when no answer arrived
    std::uint64_t ReceivedBytes = 0;  // answer body bytes read
    std::string Error;                // when the exchange failed other than by its answer
};

// Observers of one call to Get or Post. They run only while that call runs
// and are forgotten when it returns or throws; neither may throw.
struct TIdCallObservers {
    // Runs about every 16 ms (TIdTCPConnection::IdleIntervalMs) while a
    // connect, send or read of this call waits, before the client's own
    // TIdHTTP::OnIdle, which still runs as well.
    std::function<void()> OnIdle;
    // Runs once when the request's last byte has been handed to the system,
    // before the answer is read: from then on the router has the whole
    // request and the wait is for its answer. Not run when the request could
    // not be sent whole.
    std::function<void()> OnRequestSent;
};

class TIdHTTP {
public:
    TIdHTTP();
    ~TIdHTTP();
    TIdHTTP(const TIdHTTP&) = delete;
    TIdHTTP& operator=(const TIdHTTP&) = delete;

    // Each operation runs under the given limits, or under Limits when none
    // are given, and runs the given observers for this call only. A bound
    // that runs out fails with socket error 10060 ("Connection timed out.");
    // a size limit with EIdResponseTooLarge.

    // Body as text (bytes unchanged). A body that the router cuts short
    // (closed before its Content-Length, or a chunk-size line that does not
    // parse) ends where it was cut: a page is judged by what it says.
    std::string Get(const std::string& url);
    std::string Get(const std::string& url, const TIdLimits& limits, const TIdCallObservers& observers = {});
    // Body appended to the stream; on an error answer the stream is untouched.
    // Only a whole body passes (the bytes of one that fails are already in
    // the stream): a head cut short by a close fails with
    // EIdConnClosedGracefully, a body closed before its Content-Length with
    // EIdBodyCutShort, a chunked body whose framing does not parse with
    // EIdInvalidChunkSize. A body without length or chunking runs to the
    // close, as HTTP/1.0 routers end it, and is whole there.
    void Get(const std::string& url, std::ostream& destination);
    void Get(const std::string& url, std::ostream& destination, const TIdLimits& limits,
             const TIdCallObservers& observers = {});
    // POST of a multipart body on a fresh connection; the answer's body as
    // text, read as Get reads text.
    std::string Post(const std::string& url, TIdMultiPartFormDataStream& body);
    std::string Post(const std::string& url, TIdMultiPartFormDataStream& body, const TIdLimits& limits,
                     const TIdCallObservers& observers = {});

    TIdHTTPProtocolVersion ProtocolVersion = TIdHTTPProtocolVersion::pv1_1;
    bool AllowCookies = true;
    bool HandleRedirects = false;  // redirects are never followed; they fail as error answers

    // Runs about every 16 ms (TIdTCPConnection::IdleIntervalMs) while a
    // connect, send or read of any call waits, so the caller can keep its
    // window painted; after the call's own TIdCallObservers::OnIdle. The
    // transport knows nothing else of it. It must not throw.
    std::function<void()> OnIdle;
    // The limits of operations called without their own.
    TIdLimits Limits;
    // Runs after every exchange, successful or not (logging). It must not throw.
    std::function<void(const TIdHTTPExchange&)> OnExchange;
    // Current time for cookie expiry, seconds since the epoch (tests inject one).
    std::function<std::time_t()> CookieClock;
    // The cookie store; none until the first answer arrives with AllowCookies on.
    TIdCookieManager* CookieManager() const;

    // Response of the last exchange (status line, e.g. "HTTP/1.0 200 OK", and code).
    const std::string& ResponseText() const;
    int ResponseCode() const;
    // The body length the last answer announced, or -1 when it announced none.
    std::int64_t ResponseContentLength() const;
    // The value of a header of the last answer (the first line of that
    // name, case ignored); empty when it had none.
    std::string ResponseHeader(const std::string& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
