/*
 * Sends every request through one HTTP client set up in the constructor, and routes each call
 * through WithSlowAnswerShown, which builds that call's observers from a slow-answer notice plus
 * the caller's own observers. The shared notice_ pointer is set only for the span of
 * WhileContacting, so requests made inside a login or version read feed that one notice instead of
 * making their own moving-bar notice. deadline_ cuts the small-page limits through CutTo.
 * PostFirmware and RequestRestart watch OnRequestSent to tell a failure before the request went
 * out from one after it. answers_ counts exchanges that carried a status line.
 */
#include "driver/RouterRequests.h"

#include "driver/FirmwareWriteNotice.h"
#include "http/IdException.h"
#include "http/IdMultipartFormData.h"
#include "log/SupportLog.h"

#include <algorithm>
#include <chrono>

namespace {

// A login or version read that has waited this long for an answer says so.
constexpr int kContactingAfterMs = 2000;
// The transport's code for a connection reset by the peer.
constexpr int kConnectionReset = 10054;

// "GET http://192.168.0.1/ -> HTTP/1.0 200 OK, 1234 bytes", login token redacted.
void LogExchange(const TIdHTTPExchange& exchange)
{
    // Each part is added only when present, so a connection that failed before any answer logs the
    // method, the redacted URL and the error, with no status.
    QString line = QString::fromStdString(exchange.Method) + QLatin1Char(' ') + RedactedUrl(exchange.Url);
    if (exchange.SentBytes > 0)
        line += QStringLiteral(" (%1 bytes)").arg(exchange.SentBytes);
    if (!exchange.StatusLine.empty())
        line += QStringLiteral(" -> %1, %2 bytes")
                    .arg(QString::fromLatin1(exchange.StatusLine.c_str()))
                    .arg(exchange.ReceivedBytes);
    if (!exchange.Error.empty())
        line += QStringLiteral(" -> failed: ") + QString::fromLocal8Bit(exchange.Error.c_str());
    SupportLogLine(lcHttp(), line);
}

// The limits cut so that no wait lasts past `remainingMs`.
TIdLimits CutTo(TIdLimits limits, std::int64_t remainingMs)
{
    // The lower bound of 1 keeps a deadline that has already passed from producing a zero or
    // negative bound; the upper bound keeps the int cast in range. For example, -500 becomes 1,
    // and 5000000000 becomes 1073741824.
    const int left = static_cast<int>(std::clamp<std::int64_t>(remainingMs, 1, 1 << 30));
    limits.ConnectMs = std::min(limits.ConnectMs, left);
    limits.StallMs = std::min(limits.StallMs, left);
    // A non-positive AnswerMs gets the remaining time as its bound. For example, with left = 3000,
    // AnswerMs 0 becomes 3000, and AnswerMs 10000 becomes 3000.
    limits.AnswerMs = limits.AnswerMs > 0 ? std::min(limits.AnswerMs, left) : left;
    return limits;
}

}  // namespace

TRouterRequests::TRouterRequests(IUpgraderView& view, TViewPages& pages)
    : view_(view), pages_(pages), clock_([] {
          // Milliseconds of the steady clock, so changes to the wall-clock time do not move
          // deadlines or notice timings.
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      })
{
    http_.ProtocolVersion = TIdHTTPProtocolVersion::pv1_0;
    http_.AllowCookies = true;
    http_.HandleRedirects = false;
    http_.OnExchange = [this](const TIdHTTPExchange& exchange) {
        LogExchange(exchange);
        // Only exchanges with a status line count, so refused connections and time-outs leave
        // Answers() at zero.
        if (!exchange.StatusLine.empty())
            ++answers_;
    };
    // While an answer is awaited the window keeps painting, but takes no input.
    http_.OnIdle = [this] { view_.Waiting().KeepPainted(IWaiting::TInput::Held); };
}

std::string TRouterRequests::GetPage(const std::string& url) { return ObservedPage(url, {}); }

std::string TRouterRequests::ObservedPage(const std::string& url, const TIdCallObservers& own)
{
    // Only small pages are cut to the deadline; Download and Post keep the limits they are given.
    TIdLimits limits = limits_.SmallPage;
    if (deadline_)
        limits = CutTo(limits, MsLeft());
    std::string page;
    WithSlowAnswerShown(own, [&](const TIdCallObservers& observers) { page = http_.Get(url, limits, observers); });
    return page;
}

std::string TRouterRequests::GetIgnoringErrors(const std::string& url)
{
    try {
        return GetPage(url);
    } catch (const std::exception&) {
        return {};
    }
}

void TRouterRequests::Download(const std::string& url, std::ostream& destination, const TIdLimits& limits)
{
    WithSlowAnswerShown({}, [&](const TIdCallObservers& observers) { http_.Get(url, destination, limits, observers); });
}

std::string TRouterRequests::Post(const std::string& url, TIdMultiPartFormDataStream& body, const TIdLimits& limits)
{
    return ObservedPost(url, body, limits, {});
}

std::string TRouterRequests::ObservedPost(const std::string& url, TIdMultiPartFormDataStream& body,
                                          const TIdLimits& limits, const TIdCallObservers& own)
{
    std::string answer;
    WithSlowAnswerShown(own,
                        [&](const TIdCallObservers& observers) { answer = http_.Post(url, body, limits, observers); });
    return answer;
}

std::string TRouterRequests::PostFirmware(const std::string& url, TIdMultiPartFormDataStream& body,
                                          const TIdLimits& limits, bool& unconfirmed)
{
    TFirmwareWriteNotice writing(view_, clock_, kContactingAfterMs);
    TIdCallObservers observers;
    // The notice sees the idle ticks and the moment the whole request has gone out; it decides on
    // its own when to show that the router is writing.
    observers.OnIdle = [&writing] { writing.Idle(); };
    observers.OnRequestSent = [&writing] { writing.MarkSent(); };
    try {
        return ObservedPost(url, body, limits, observers);
    } catch (const EIdHTTPProtocolException&) {
        throw;  // the router answered: it refused the image
    } catch (const std::exception&) {
        // The router has the whole image but never said whether it took
        // it: it may still be writing its flash.
        unconfirmed = writing.RequestSent();
        throw;
    }
}

std::string TRouterRequests::RequestRestart(const std::string& url)
{
    bool sent = false;
    TIdCallObservers observers;
    observers.OnRequestSent = [&sent] { sent = true; };
    try {
        // A reset or graceful close after the request was sent leaves the try and falls through to
        // the log line and the empty answer below.
        return ObservedPage(url, observers);
    } catch (const EIdConnClosedGracefully&) {
        if (!sent)
            throw;
    } catch (const EIdSocketError& error) {
        // Only a connection reset (10054) after sending counts as restarting; any other socket
        // error, or any error before sending, is rethrown.
        if (!sent || error.LastError != kConnectionReset)
            throw;
    }
    SupportLogLine(lcDriver(), QStringLiteral("Restart request taken whole, no answer: the router is restarting"));
    return {};
}

void TRouterRequests::WhileContacting(const std::function<void()>& read)
{
    // A nested read runs under the outer notice, so there is one notice for the whole read.
    if (notice_) {
        read();
        return;
    }
    TSlowAnswerNotice notice(view_, pages_, clock_, kContactingAfterMs, TSlowAnswerNotice::TShow::ContactingPage);
    // Declared after notice, so notice_ is put back to its earlier value before notice is
    // destroyed, including when read throws.
    const QScopedValueRollback<TSlowAnswerNotice*> current(notice_, &notice);
    read();
}

void TRouterRequests::WithSlowAnswerShown(const TIdCallObservers& own,
                                          const std::function<void(const TIdCallObservers&)>& request)
{
    // Inside a login or version read its contacting notice times this
    // request; otherwise the request gets a notice of its own.
    std::optional<TSlowAnswerNotice> ownNotice;
    // ownNotice is constructed only when no contacting notice exists, and it lives until request
    // returns.
    TSlowAnswerNotice* notice = notice_;
    if (notice)
        notice->RequestStarting();
    else
        notice = &ownNotice.emplace(view_, pages_, clock_, kContactingAfterMs, TSlowAnswerNotice::TShow::MovingBar);
    TIdCallObservers observers;
    // Captures own by reference: it is valid for as long as request runs within this call.
    observers.OnIdle = [notice, &own] {
        notice->Idle();
        if (own.OnIdle)
            own.OnIdle();
    };
    // The sent signal goes only to the caller's observer; neither notice made here uses it.
    observers.OnRequestSent = own.OnRequestSent;
    request(observers);
}
