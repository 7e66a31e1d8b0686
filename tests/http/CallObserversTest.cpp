// Observers handed to one call (idle ticks, request sent) and bodies that a
// router cuts short: what runs for which call, and what a stream download
// refuses to take as whole.
#include "http/IdHTTP.h"

#include "http/IdMultipartFormData.h"
#include "tests/support/Files.h"
#include "tests/support/Ports.h"
#include "tests/support/TestHttpServer.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedReply;
using testsupport::TestHttpServer;
using Then = ScriptedReply::Then;

// A reply that keeps the client waiting a few idle ticks first.
ScriptedReply Late(const std::string& body, int delayMs = 80)
{
    ScriptedReply reply = TestHttpServer::Reply("HTTP/1.0 200 OK", body);
    reply.delayMs = delayMs;
    return reply;
}

class CallObservers : public ::testing::Test {
protected:
    CallObservers()
    {
        http.ProtocolVersion = TIdHTTPProtocolVersion::pv1_0;
        http.Limits.ConnectMs = 2000;
        http.Limits.StallMs = 3000;  // a wrong test fails instead of hanging
    }
    std::string Url(const std::string& path = "/") const
    {
        return "http://127.0.0.1:" + std::to_string(server.Port()) + path;
    }

    // Counts what the observers of one call saw.
    struct Counted {
        int idles = 0;
        int sent = 0;
        TIdCallObservers observers;
        explicit Counted(std::vector<std::string>* order = nullptr, std::string name = {})
        {
            observers.OnIdle = [this, order, name] {
                ++idles;
                if (order)
                    order->push_back(name);
            };
            observers.OnRequestSent = [this] { ++sent; };
        }
    };

    TestHttpServer server;
    TIdHTTP http;
    testsupport::TempDir dir;
};

TEST_F(CallObservers, RunForTheirOwnCallOnlyBeforeTheClientsIdle)
{
    std::vector<std::string> order;
    http.OnIdle = [&order] { order.push_back("client"); };
    Counted first(&order, "first");
    Counted failing;
    server.Enqueue(Late("one"));
    server.Enqueue(Late("two"));
    server.Enqueue(ScriptedReply{"", Then::NeverAnswer});
    server.Enqueue(Late("three"));

    EXPECT_EQ(http.Get(Url(), http.Limits, first.observers), "one");
    ASSERT_GE(first.idles, 1);
    EXPECT_EQ(first.sent, 1);
    // Each tick runs the call's observer first, then the client's own.
    ASSERT_EQ(order.size(), 2u * static_cast<std::size_t>(first.idles));
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], i % 2 == 0 ? "first" : "client") << i;

    // A later call without observers of its own runs only the client's.
    const int firstIdles = first.idles;
    order.clear();
    EXPECT_EQ(http.Get(Url()), "two");
    EXPECT_FALSE(order.empty());
    EXPECT_EQ(std::count(order.begin(), order.end(), "first"), 0);
    EXPECT_EQ(first.sent, 1);

    // A call that fails leaves its observers behind as well.
    TIdLimits shortStall = http.Limits;
    shortStall.StallMs = 100;
    EXPECT_THROW(http.Get(Url(), shortStall, failing.observers), EIdSocketError);
    EXPECT_EQ(failing.sent, 1);
    const int failingIdles = failing.idles;
    EXPECT_GE(failingIdles, 1);
    std::ostringstream stream;
    http.Get(Url(), stream);
    EXPECT_EQ(stream.str(), "three");
    EXPECT_EQ(failing.idles, failingIdles);
    EXPECT_EQ(failing.sent, 1);
    EXPECT_EQ(first.idles, firstIdles);
}

// A second client runs a whole call while the first one waits (from the
// first one's idle tick): each runs only the observers of its own call.
TEST_F(CallObservers, OverlappingCallsOfTwoClientsKeepTheirObservers)
{
    TestHttpServer other;
    TIdHTTP second;
    second.ProtocolVersion = TIdHTTPProtocolVersion::pv1_0;
    server.Enqueue(Late("outer", 200));
    other.Enqueue(Late("inner"));

    bool insideSecond = false;
    int outerTicksDuringInner = 0;
    std::optional<std::string> inner;
    Counted innerCounted;
    Counted outerCounted;
    TIdCallObservers outer;
    outer.OnIdle = [&] {
        ++outerCounted.idles;
        if (insideSecond)
            ++outerTicksDuringInner;
        if (inner)
            return;
        insideSecond = true;
        inner = second.Get("http://127.0.0.1:" + std::to_string(other.Port()) + "/", second.Limits,
                           innerCounted.observers);
        insideSecond = false;
    };
    outer.OnRequestSent = [&] { ++outerCounted.sent; };

    EXPECT_EQ(http.Get(Url(), http.Limits, outer), "outer");

    EXPECT_EQ(inner, std::optional<std::string>("inner"));
    EXPECT_GE(innerCounted.idles, 1);
    EXPECT_EQ(innerCounted.sent, 1);
    EXPECT_EQ(outerTicksDuringInner, 0);
    EXPECT_GE(outerCounted.idles, 2);  // ticks before and after the inner call
    EXPECT_EQ(outerCounted.sent, 1);
}

// "Sent" means the router has the whole request: whatever the answer, and
// never for a request that did not go out whole.
struct SentCase {
    const char* name;
    enum class Call { Get, PostOfShrunkFile, GetFromNobody } call;
    std::optional<ScriptedReply> reply;
    bool sent;
};
void PrintTo(const SentCase& c, std::ostream* out) { *out << c.name; }

class RequestSent : public CallObservers, public ::testing::WithParamInterface<SentCase> {};

TEST_P(RequestSent, RunsOnlyWhenTheRequestWentOutWhole)
{
    const SentCase& c = GetParam();
    if (c.reply)
        server.Enqueue(*c.reply);
    Counted counted;
    try {
        switch (c.call) {
        case SentCase::Call::Get:
            http.Get(Url(), http.Limits, counted.observers);
            break;
        case SentCase::Call::PostOfShrunkFile: {
            const std::string file = dir.Write("settings.gws", std::string(100000, 'c'));
            TIdMultiPartFormDataStream body;
            body.AddFile("upfile", file, "application/octet-stream");
            ASSERT_EQ(::truncate(file.c_str(), 50000), 0);
            http.Post(Url("/setconfig.cgi"), body, http.Limits, counted.observers);
            break;
        }
        case SentCase::Call::GetFromNobody:
            http.Get("http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/", http.Limits,
                     counted.observers);
            break;
        }
    } catch (const EIdException&) {
    }
    EXPECT_EQ(counted.sent, c.sent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestSent,
    ::testing::Values(
        SentCase{"Answered", SentCase::Call::Get, TestHttpServer::Reply("HTTP/1.0 200 OK", "page"), true},
        SentCase{"ErrorAnswer", SentCase::Call::Get, TestHttpServer::Reply("HTTP/1.0 404 Not Found", "gone"), true},
        // A router that restarts at once after taking the request.
        SentCase{"ClosedWithoutAnswer", SentCase::Call::Get, ScriptedReply{"", Then::Close}, true},
        SentCase{"ResetWithoutAnswer", SentCase::Call::Get, ScriptedReply{"", Then::Reset}, true},
        SentCase{"BodyFileShrankWhileSent", SentCase::Call::PostOfShrunkFile,
                 TestHttpServer::Reply("HTTP/1.0 200 OK", "never"), false},
        SentCase{"ConnectionRefused", SentCase::Call::GetFromNobody, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A body closed before its announced length: a stream download fails with
// EIdBodyCutShort, still a graceful close with the same words, and the
// stream's bytes are no whole body; a page read as text is what arrived.
struct CutCase {
    const char* name;
    std::string answer;
    std::size_t writeAtMost;
    std::string asText;
    std::optional<std::string> intoStream;  // nothing: fails with EIdBodyCutShort
};
void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

// Every place that catches a graceful close catches this one too.
static_assert(std::is_base_of_v<EIdConnClosedGracefully, EIdBodyCutShort>);

class CutShortBody : public CallObservers, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutShortBody, FailsAStreamDownloadOnly)
{
    const CutCase& c = GetParam();
    server.Enqueue(ScriptedReply{c.answer, Then::Close, c.writeAtMost});
    server.Enqueue(ScriptedReply{c.answer, Then::Close, c.writeAtMost});
    server.Enqueue(TestHttpServer::Reply("HTTP/1.0 200 OK", "next"));
    std::vector<TIdHTTPExchange> seen;
    http.OnExchange = [&seen](const TIdHTTPExchange& exchange) { seen.push_back(exchange); };

    EXPECT_EQ(http.Get(Url()), c.asText);
    std::ostringstream stream;
    try {
        http.Get(Url("/getconfig.cgi"), stream);
        EXPECT_EQ(stream.str(), c.intoStream.value_or("<an error>"));
    } catch (const EIdBodyCutShort& e) {
        EXPECT_FALSE(c.intoStream) << "read " << stream.str().size() << " bytes";
        EXPECT_STREQ(e.what(), "Connection Closed Gracefully.");
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].Error, "Connection Closed Gracefully.");
        EXPECT_EQ(seen[1].ReceivedBytes, stream.str().size());
    }
    // The client goes on with the next request.
    EXPECT_EQ(http.Get(Url()), "next");
}

const std::string kLengthHead = "HTTP/1.0 200 OK\r\nContent-Length: 20\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Bodies, CutShortBody,
    ::testing::Values(CutCase{"ClosedMidBody", kLengthHead + "0123456789ABCDEFGHIJ", kLengthHead.size() + 10,
                              "0123456789", std::nullopt},
                      CutCase{"ClosedBeforeTheFirstBodyByte", kLengthHead, std::string::npos, "", std::nullopt},
                      CutCase{"OneByteShort", kLengthHead + "0123456789ABCDEFGHI", std::string::npos,
                              "0123456789ABCDEFGHI", std::nullopt},
                      CutCase{"WholeThenClosed", kLengthHead + "0123456789ABCDEFGHIJ", std::string::npos,
                              "0123456789ABCDEFGHIJ", std::string("0123456789ABCDEFGHIJ")},
                      // HTTP/1.0 routers end a body by closing the connection.
                      CutCase{"NoLengthEndsAtTheClose", "HTTP/1.0 200 OK\r\n\r\nsettings to the close",
                              std::string::npos, "settings to the close", std::string("settings to the close")}),
    [](const auto& info) { return std::string(info.param.name); });

// A head cut short is no body cut short: nothing of a body was announced
// whole, and the stream stays untouched (see HttpClientTest).
TEST_F(CallObservers, AHeadCutShortIsAPlainGracefulClose)
{
    server.Enqueue(ScriptedReply{"HTTP/1.0 200 OK\r\nContent-Length: 5\r\n"});
    std::ostringstream stream;
    try {
        http.Get(Url("/getconfig.cgi"), stream);
        FAIL();
    } catch (const EIdBodyCutShort&) {
        FAIL() << "a head cut short reported as a body cut short";
    } catch (const EIdConnClosedGracefully& e) {
        EXPECT_STREQ(e.what(), "Connection Closed Gracefully.");
    }
}

}  // namespace
