/*
 * Tests the router simulator from the outside: raw socket requests are built by client-side
 * helpers that share no code with it, covering the start page, the salted MD5 login, the
 * cookie-protected pages, multipart uploads, restarts, injected faults and slow answers. Each
 * request opens its own connection through Exchange, and the answers are read back with small
 * string helpers such as Status, Body and Between. Most tests fix the router's clock at 0 with
 * FakeTime and move it only with AdvanceTime, so downtimes and request times are exact. The
 * router's own accessors (Requests, Log, uploads, settings) serve as the record checked against
 * what the client saw.
 */
#include "tests/support/RawSocket.h"
#include "tools/router-sim/lib/RouterSim.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>

using testsupport::RawSocket;
using testsupport::RouterSim;
using testsupport::RouterSimConfig;

namespace {

// --- independent client-side helpers (no code shared with the router) ---

std::string Md5HexOf(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Computes the MD5 digest in one call; for MD5 the length comes back as 16 bytes.
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < length; ++i) {
        // Writes two lower-case hex digits per byte, for example 0x0a as "0a", into a 3-byte
        // buffer that leaves room for the terminating NUL; 16 bytes give 32 characters.
        std::snprintf(two, sizeof two, "%.2x", digest[i]);
        hex += two;
    }
    return hex;
}

// Builds the login token: the password is padded or cut to 16 bytes with pad, then salt plus
// password is padded to 64 bytes. With a 16-character salt and "admin", the password gets 11 pad
// bytes, the data is 32 bytes long and gets 32 more, and the token is the salt followed by 32 hex
// digits.
std::string Token(const std::string& salt, std::string password, char pad)
{
    password.resize(16, pad);  // cuts a longer one to 16 too
    std::string data = salt + password;
    // Only data under 64 bytes is padded; a longer salt leaves the data at its own length.
    if (data.size() < 64)
        data.resize(64, pad);
    return salt + Md5HexOf(data);
}

std::string Exchange(std::uint16_t port, const std::string& request)
{
    RawSocket s;
    // A refused connection gives an empty reply, which Status reads as 0 and Body as "".
    if (s.Connect(port) != 0)
        return "";
    s.Send(request);
    return s.ReadReply();
}

std::string GetRequest(const std::string& target, const std::string& cookie = "")
{
    // The cookie line is left out when there is no cookie, so the request carries no session at
    // all.
    std::string cookieLine = cookie.empty() ? "" : "Cookie: uid=" + cookie + "\r\n";
    return "GET " + target + " HTTP/1.0\r\nConnection: keep-alive\r\nHost: 127.0.0.1\r\n" + cookieLine + "\r\n";
}

std::string Get(std::uint16_t port, const std::string& target, const std::string& cookie = "")
{
    return Exchange(port, GetRequest(target, cookie));
}

std::string Multipart(const std::string& filename, const std::string& data, const std::string& boundary)
{
    // The part's field name is "upfile"; the closing boundary ends with "--", which the upload
    // test strips to make a broken body.
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"upfile\"; filename=\"" + filename +
           "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + data + "\r\n--" + boundary + "--\r\n";
}

std::string PostRequest(const std::string& target, const std::string& body, const std::string& cookie,
                        const std::string& boundary = "--------120726101532047")
{
    // Content-Length is the body's exact size; the cookie header is sent even when the cookie is
    // empty.
    return "POST " + target +
           " HTTP/1.0\r\nConnection: keep-alive\r\n"
           "Content-Type: multipart/form-data; boundary=" +
           boundary + "\r\n" + "Content-Length: " + std::to_string(body.size()) + "\r\nHost: 127.0.0.1\r\n" +
           "Cookie: uid=" + cookie + "\r\n\r\n" + body;
}

std::string Post(std::uint16_t port, const std::string& target, const std::string& body, const std::string& cookie,
                 const std::string& boundary = "--------120726101532047")
{
    return Exchange(port, PostRequest(target, body, cookie, boundary));
}

std::string Between(const std::string& text, const std::string& from, const std::string& to)
{
    std::size_t a = text.find(from);
    // A missing start marker gives "".
    if (a == std::string::npos)
        return "";
    a += from.size();
    // When the end marker is missing, find returns npos and substr keeps the rest of the text.
    return text.substr(a, text.find(to, a) - a);
}

std::string Body(const std::string& reply)
{
    std::size_t at = reply.find("\r\n\r\n");
    // The body starts after the first blank line; a reply with no end to its head has no body.
    return at == std::string::npos ? "" : reply.substr(at + 4);
}

// Reads the code that follows "HTTP/1.0 ", so "HTTP/1.0 403 Forbidden" gives 403; a reply of 12
// characters or fewer, an empty one included, gives 0.
int Status(const std::string& reply) { return reply.size() > 12 ? std::atoi(reply.c_str() + 9) : 0; }

std::string SaltOf(const std::string& page) { return Between(page, "var salt = \"", "\";"); }

// Logs in as the client does; returns the session cookie value or "".
std::string LogIn(std::uint16_t port, const std::string& password, char pad)
{
    // Each fetch of the start page hands out a new salt, so the token is built with the salt from
    // this fetch.
    std::string salt = SaltOf(Get(port, "/"));
    std::string reply = Get(port, "/post_login.xml?hash=" + Token(salt, password, pad));
    // The session value runs up to the first ";" after the cookie's name, or is "" when the login
    // is refused.
    return Between(reply, "Set-Cookie: uid=", ";");
}

// The client's reading of the page: the version after the 17-character
// marker and 17 more characters, up to the hardware marker, element tags
// removed; and the legacy key around the minor-version element.
std::string VersionShown(std::string page)
{
    std::size_t fwv = page.find("<div class=\"fwv\">");
    if (fwv == std::string::npos)
        return "";
    page = page.substr(fwv + 34);
    page = page.substr(0, page.find("<div class=\"hwv\">"));
    // Each tag is removed wherever it occurs, so the element's text joins the digits around it.
    for (const std::string tag : {"<span id=\"fw_minor_head\">", "</span>", "</div>"})
        for (std::size_t at; (at = page.find(tag)) != std::string::npos;)
            page.erase(at, tag.size());
    return page;
}

std::string LegacyKey(const std::string& page)
{
    std::size_t at = page.find("<span id=\"fw_minor_head\">");
    // Takes the two characters before the minor-version element and the first one inside it: "3."
    // before the element and "1" inside give "3.1", as in the 3.12 case; a match at offset 0 or 1
    // gives "".
    return at < 2 ? "" : page.substr(at - 2, 2) + page.substr(at + 25, 1);
}

RouterSimConfig FakeTime(RouterSimConfig config = {})
{
    // A clock stuck at 0 means only AdvanceTime moves the router's time, so times and downtimes
    // are exact.
    config.clock = [] { return std::int64_t{0}; };
    return config;
}

// --- the start page ---

struct PageCase {
    const char* version;
    // Makes the router serve the old firmware's layout of the page.
    bool legacyPage;
    std::string shown;
    std::string key;
};

TEST(RouterSimPage, ShowsTheVersionAsTheClientCutsIt)
{
    // On the legacy page, version 3.5 is shown as "3.05" and keyed "3.0", while 3.12 is shown
    // whole and keyed "3.1".
    const PageCase cases[] = {{"3.5", false, "3.5", "3.5"},
                              {"3.5", true, "3.05", "3.0"},
                              {"3.12", false, "3.12", "3.1"},
                              {"3.6", false, "3.6", "3.6"}};
    for (const auto& c : cases) {
        RouterSimConfig config;
        config.firmwareVersion = c.version;
        config.legacyPage = c.legacyPage;
        RouterSim router(config);
        std::string page = Body(Get(router.Port(), "/"));
        EXPECT_EQ(VersionShown(page), c.shown) << c.version;
        EXPECT_EQ(LegacyKey(page), c.key) << c.version;
        // None of the pages may carry an error text.
        EXPECT_EQ(page.find("error"), std::string::npos);
    }
}

TEST(RouterSimPage, HandsOutAFreshSaltAtEveryFetch)
{
    RouterSim router;
    std::string first = SaltOf(Get(router.Port(), "/"));
    std::string second = SaltOf(Get(router.Port(), "/"));
    // Each salt is 16 characters, and two fetches in a row give different salts.
    EXPECT_EQ(first.size(), 16u);
    EXPECT_NE(first, second);
}

// --- login ---

TEST(RouterSimLogin, AcceptsOnlyTheConfiguredPadding)
{
    // Each of the three paddings is tried against a router that accepts each one, making nine
    // logins in all.
    const unsigned char pads[] = {0x00, '0', 0x01};
    for (unsigned char accepted : pads) {
        RouterSimConfig config;
        config.acceptedPad = accepted;
        RouterSim router(config);
        for (unsigned char tried : pads) {
            std::string salt = SaltOf(Get(router.Port(), "/"));
            std::string reply = Get(router.Port(), "/post_login.xml?hash=" + Token(salt, "admin", tried));
            bool ok = tried == accepted;
            // A refused login still gets status 200; the refusal shows only as an error text in
            // the body and a missing cookie.
            EXPECT_EQ(Status(reply), 200);
            // A login counts as accepted only when the tried padding equals the configured one.
            EXPECT_EQ(reply.find("Status/Device_Info.shtml") != std::string::npos, ok) << int(accepted) << int(tried);
            EXPECT_EQ(reply.find("Set-Cookie: uid=") != std::string::npos, ok);
            EXPECT_EQ(Body(reply).find("error") != std::string::npos, !ok);
        }
    }
}

TEST(RouterSimLogin, RefusesWrongPasswordsAndStaleSalts)
{
    RouterSimConfig config;
    config.password = "a-password-longer-than-16";
    RouterSim router(config);
    const auto port = router.Port();
    EXPECT_NE(LogIn(port, "a-password-longer-than-16", 0), "");
    EXPECT_NE(LogIn(port, "a-password-longe", 0), "") << "only the first 16 bytes count";
    // Fifteen bytes padded to 16 differ from the password's first 16 bytes, so the login is
    // refused.
    EXPECT_EQ(LogIn(port, "a-password-long", 0), "");
    EXPECT_EQ(LogIn(port, "", 0), "");

    std::string stale = SaltOf(Get(port, "/"));
    Get(port, "/");  // a newer salt replaces it
    // A token built on the older salt is refused once a newer salt has been handed out.
    EXPECT_EQ(Between(Get(port, "/post_login.xml?hash=" + Token(stale, config.password, 0)), "uid=", ";"), "");
}

// --- session-bound pages ---

TEST(RouterSimSession, ProtectedPagesNeedTheLoginCookie)
{
    RouterSim router(FakeTime());
    const auto port = router.Port();
    const std::string body = Multipart("x.gws", "data", "b");
    // Both no cookie at all and a made-up 16-character cookie must get 403 on all four protected
    // pages.
    for (const std::string& cookie : {std::string(), std::string("0123456789abcdef")}) {
        EXPECT_EQ(Status(Get(port, "/getconfig.cgi", cookie)), 403);
        EXPECT_EQ(Status(Post(port, "/setconfig.cgi", body, cookie, "b")), 403);
        EXPECT_EQ(Status(Post(port, "/upload.cgi", body, cookie, "b")), 403);
        EXPECT_EQ(Status(Get(port, "/reboot.cgi?reset=false", cookie)), 403);
    }
    // The refused requests changed nothing: no restart happened and no upload was kept.
    EXPECT_TRUE(router.IsUp());
    EXPECT_TRUE(router.SettingsUploads().empty());
    EXPECT_TRUE(router.FirmwareUploads().empty());

    std::string uid = LogIn(port, "admin", 0);
    std::string reply = Get(port, "/getconfig.cgi", uid);
    EXPECT_EQ(Status(reply), 200);
    std::string blob = Body(reply);
    EXPECT_EQ(blob, router.Settings());
    // The settings are 8192 bytes and hold a NUL byte and a CR LF, so the download must pass
    // binary data through whole.
    EXPECT_EQ(blob.size(), 8192u);
    EXPECT_NE(blob.find('\0'), std::string::npos);
    EXPECT_NE(blob.find("\r\n"), std::string::npos);
}

TEST(RouterSimUpload, ParsesTheMultipartBodyAndRejectsABrokenOne)
{
    RouterSim router(FakeTime());
    const auto port = router.Port();
    std::string uid = LogIn(port, "admin", 0);
    // The length argument is needed because of the embedded NUL; the 30 bytes also hold a CR LF,
    // boundary-like text and a 0xff byte, all inside the file part.
    const std::string image("\0\r\n--not-a-boundary\r\nfirmware\xff", 30);
    const std::string name = "/opt/norvo/WRX-270C2_FW306B01.bin";

    std::string good = Multipart(name, image, "--------120726101532047");
    EXPECT_EQ(Status(Post(port, "/upload.cgi", good, uid)), 200);
    std::string broken = good.substr(0, good.size() - 4);  // no closing "--"
    EXPECT_EQ(Status(Post(port, "/upload.cgi", broken, uid)), 400);
    // A filename with a quote in it and an empty file, sent with the boundary "xyz", are still
    // accepted.
    EXPECT_EQ(Status(Post(port, "/setconfig.cgi", Multipart("a\"b.gws", "", "xyz"), uid, "xyz")), 200);

    auto uploads = router.FirmwareUploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].filename, name);
    EXPECT_EQ(uploads[0].data, image);
    auto settings = router.SettingsUploads();
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].filename, "a\"b.gws");
    EXPECT_EQ(settings[0].data, "");

    auto requests = router.Requests();
    ASSERT_FALSE(requests.empty());
    // The last request, the settings upload, parsed into a single part.
    EXPECT_EQ(requests.back().multipart.parts.size(), 1u);
    // The broken upload is counted as a request even though nothing was kept from it.
    EXPECT_EQ(router.CountRequests("POST", "/upload.cgi"), 2);
    // Each body's size and receiving time go to the log, for the benchmark.
    const std::string timed = "[body " + std::to_string(good.size()) + " bytes in ";
    // The third log entry belongs to the good upload, after the two requests of the login.
    EXPECT_NE(router.Log().at(2).find(timed), std::string::npos) << router.Log().at(2);
}

// --- restart ---

TEST(RouterSimRestart, IsUnreachableForTheDowntimeAndComesBackUpgraded)
{
    RouterSimConfig config = FakeTime();
    // A 30-second downtime, measured on the fake clock.
    config.rebootDowntimeMs = 30000;
    RouterSim router(config);
    const auto port = router.Port();
    std::string uid = LogIn(port, "admin", 0);
    const std::string saved = Body(Get(port, "/getconfig.cgi", uid));
    ASSERT_EQ(Status(Post(port, "/upload.cgi", Multipart("fw.bin", "IMAGE", "b"), uid, "b")), 200);

    std::string reply = Get(port, "/reboot.cgi?reset=false", uid);
    EXPECT_EQ(Status(reply), 200);
    RawSocket probe;
    // The port refuses connections at once, before any time has passed.
    EXPECT_EQ(probe.Connect(port), ECONNREFUSED);
    router.AdvanceTime(29999);
    EXPECT_EQ(probe.Connect(port), ECONNREFUSED);
    // While the router is down it still reports the old firmware.
    EXPECT_EQ(router.FirmwareVersion(), "3.5");
    router.AdvanceTime(1);
    // At exactly 30000 ms the router is up again.
    EXPECT_EQ(probe.Connect(port), 0);
    probe.Close();

    EXPECT_EQ(router.Reboots(), 1);
    EXPECT_EQ(router.FirmwareVersion(), "3.6");
    // After the upgrade the router runs on factory settings, whose password here is empty.
    EXPECT_EQ(router.Password(), "");
    EXPECT_EQ(router.Settings(), router.FactorySettings());
    EXPECT_EQ(VersionShown(Body(Get(port, "/"))), "3.6");
    EXPECT_EQ(Status(Get(port, "/getconfig.cgi", uid)), 403) << "sessions end with a restart";

    // Restoring the saved settings brings their password back at the next restart.
    uid = LogIn(port, "", 0);
    ASSERT_NE(uid, "");
    ASSERT_EQ(Status(Post(port, "/setconfig.cgi", Multipart("s.gws", saved, "b"), uid, "b")), 200);
    EXPECT_EQ(router.Password(), "") << "applied only by the restart";
    Get(port, "/reboot.cgi?reset=false", uid);
    router.AdvanceTime(30000);
    EXPECT_EQ(router.Reboots(), 2);
    EXPECT_EQ(router.FirmwareVersion(), "3.6");
    // The restart applied the restored settings, and with them the password "admin".
    EXPECT_EQ(router.Settings(), saved);
    EXPECT_EQ(router.Password(), "admin");
    EXPECT_NE(LogIn(port, "admin", 0), "");
}

// The "0" padding belongs to the old firmware's page: the new one pads like any other.
TEST(RouterSimRestart, ALegacyRouterTakesTheUsualPaddingOnceUpgraded)
{
    RouterSimConfig config = FakeTime();
    config.legacyPage = true;
    // The old page accepts only '0' as padding; with no downtime the restart finishes at once.
    config.acceptedPad = '0';
    config.rebootDowntimeMs = 0;
    config.factoryPassword = "factory";
    RouterSim router(config);
    std::string uid = LogIn(router.Port(), "admin", '0');
    ASSERT_NE(uid, "");
    Post(router.Port(), "/upload.cgi", Multipart("fw.bin", "IMAGE", "b"), uid, "b");
    Get(router.Port(), "/reboot.cgi?reset=false", uid);
    EXPECT_EQ(LegacyKey(Body(Get(router.Port(), "/"))), "3.6");
    // After the upgrade, the '0' padding is refused even with the right password, while zero
    // padding works.
    EXPECT_EQ(LogIn(router.Port(), "factory", '0'), "");
    EXPECT_NE(LogIn(router.Port(), "factory", 0), "");
}

TEST(RouterSimRestart, ClosesKeptConnectionsAndAnswersKeepAliveWithALength)
{
    RouterSimConfig config = FakeTime();
    config.keepAlive = true;
    config.rebootDowntimeMs = 0;
    RouterSim router(config);
    std::string uid = LogIn(router.Port(), "admin", 0);

    RawSocket kept;
    ASSERT_EQ(kept.Connect(router.Port()), 0);
    const std::string get = "GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n";
    kept.Send(get);
    std::string first = kept.ReadReply();
    EXPECT_NE(first.find("Connection: keep-alive\r\n"), std::string::npos);
    // The Content-Length equals the body's size, so a kept connection can read the answer without
    // waiting for the close.
    EXPECT_NE(first.find("Content-Length: " + std::to_string(Body(first).size()) + "\r\n"), std::string::npos);
    kept.Send(get);
    // A second request on the same connection still gets an answer.
    EXPECT_EQ(Status(kept.ReadReply()), 200);

    EXPECT_EQ(Status(Get(router.Port(), "/reboot.cgi?reset=false", uid)), 200);
    RawSocket::End end;
    // The restart ends the kept connection: nothing more arrives and the socket is no longer open.
    EXPECT_EQ(kept.ReadToEnd(&end), "");
    EXPECT_NE(end, RawSocket::End::StillOpen);
    EXPECT_TRUE(router.IsUp()) << "no downtime: back as soon as it answered";
    EXPECT_EQ(Status(Get(router.Port(), "/")), 200);
    EXPECT_EQ(router.Reboots(), 1);
    EXPECT_EQ(router.FirmwareVersion(), "3.5") << "no upload, no new firmware";
}

TEST(RouterSimFaults, InjectedAnswerReplacesTheRoutersAndChangesNothing)
{
    RouterSimConfig config = FakeTime();
    // Returns a scripted reply for uploads only; the nullopt for every other path leaves the
    // router to answer as usual.
    config.intercept = [](const testsupport::RouterRequest& r) -> std::optional<testsupport::ScriptedReply> {
        if (r.http.Path() == "/upload.cgi")
            return testsupport::ScriptedReply{"HTTP/1.0 500 Internal Error\r\n\r\nflash failed"};
        return std::nullopt;
    };
    RouterSim router(config);
    std::string uid = LogIn(router.Port(), "admin", 0);
    // The client receives exactly the scripted bytes.
    EXPECT_EQ(Post(router.Port(), "/upload.cgi", Multipart("f", "x", "b"), uid, "b"),
              "HTTP/1.0 500 Internal Error\r\n\r\nflash failed");
    EXPECT_TRUE(router.FirmwareUploads().empty());
    // The request record keeps the scripted status, while the upload itself is not kept.
    EXPECT_EQ(router.Requests().back().status, 500);
}

// A restart request that the router never answers: it takes the request
// whole, closes (or resets) the connection without a status line, and
// restarts exactly as after an answered one, with the firmware it took.
TEST(RouterSimRestart, UnansweredRestartRequestStillRestarts)
{
    struct TCase {
        const char* name;
        bool reset;
        RawSocket::End end;
    };
    // Each case checks that the socket ends in the expected way, closed or reset.
    const TCase cases[] = {{"closed", false, RawSocket::End::Closed}, {"reset", true, RawSocket::End::Reset}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        RouterSimConfig config = FakeTime();
        config.closeOnReboot = true;
        config.resetOnReboot = c.reset;
        config.rebootDowntimeMs = 30000;
        RouterSim router(config);
        const auto port = router.Port();
        const std::string uid = LogIn(port, "admin", 0);
        ASSERT_EQ(Status(Post(port, "/upload.cgi", Multipart("fw.bin", "IMAGE", "b"), uid, "b")), 200);

        RawSocket asked;
        ASSERT_EQ(asked.Connect(port), 0);
        asked.Send(GetRequest("/reboot.cgi?reset=false", uid));
        RawSocket::End end;
        EXPECT_EQ(asked.ReadToEnd(&end), "");
        EXPECT_EQ(end, c.end);
        // Status 0 records that no answer was sent, even though the request was taken in full.
        EXPECT_EQ(router.Requests().back().status, 0);
        EXPECT_TRUE(router.Requests().back().complete);
        // The router is down right away, with no answer sent first.
        EXPECT_FALSE(router.IsUp());
        RawSocket probe;
        EXPECT_EQ(probe.Connect(port), ECONNREFUSED);
        router.AdvanceTime(30000);
        EXPECT_TRUE(router.IsUp());
        EXPECT_EQ(router.Reboots(), 1);
        EXPECT_EQ(router.FirmwareVersion(), "3.6");
        EXPECT_EQ(router.Settings(), router.FactorySettings());
    }
}

TEST(RouterSimRestart, NeverBackStaysUnreachable)
{
    RouterSimConfig config = FakeTime();
    config.rebootDowntimeMs = RouterSimConfig::kNeverBackMs;
    RouterSim router(config);
    const std::string uid = LogIn(router.Port(), "admin", 0);
    EXPECT_EQ(Status(Get(router.Port(), "/reboot.cgi?reset=false", uid)), 200);
    // Even this much time does not bring the router back.
    router.AdvanceTime(std::int64_t{400} * 24 * 3600 * 1000);  // over a year
    EXPECT_FALSE(router.IsUp());
    RawSocket probe;
    EXPECT_EQ(probe.Connect(router.Port()), ECONNREFUSED);
    // The restart never finishes, so it is not counted.
    EXPECT_EQ(router.Reboots(), 0);
}

// A session that expired: the settings page is the login form, a whole HTML
// document, and no settings left the router.
TEST(RouterSimFaults, ExpiredSessionGetsALoginPageInsteadOfTheSettings)
{
    RouterSimConfig config = FakeTime();
    // Makes the settings download answer with the login page instead of the settings.
    config.settingsHtmlPage = true;
    RouterSim router(config);
    const std::string uid = LogIn(router.Port(), "admin", 0);
    const std::string reply = Get(router.Port(), "/getconfig.cgi", uid);
    EXPECT_EQ(Status(reply), 200);
    EXPECT_NE(reply.find("Content-Type: text/html\r\n"), std::string::npos) << reply;
    const std::string body = Body(reply);
    // Leading blanks are skipped before the DOCTYPE is compared.
    const std::size_t first = body.find_first_not_of(" \t\r\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(body.compare(first, 15, "<!DOCTYPE html>"), 0) << body;
    EXPECT_EQ(body.find("WRX270"), std::string::npos) << "no settings bytes in it";
    // No settings export is recorded for the HTML answer.
    EXPECT_TRUE(router.SettingsExportsServed().empty());
}

// What tests read back as the truth about a router: every settings export
// byte for byte, the router's clock at each request, and when it started
// writing its flash (also when it never answers the upload).
TEST(RouterSimOracle, RecordsExportsArrivalTimesAndTheFlashWrite)
{
    for (const bool never : {false, true}) {
        SCOPED_TRACE(never ? "answer never comes" : "answered");
        RouterSimConfig config = FakeTime();
        // In the "never" pass the router takes the upload but sends no answer to it.
        config.firmwareAnswerNever = never;
        config.rebootDowntimeMs = 0;
        RouterSim router(config);
        const auto port = router.Port();
        const std::string uid = LogIn(port, "admin", 0);
        router.AdvanceTime(1000);
        const std::string first = Body(Get(port, "/getconfig.cgi", uid));
        router.AdvanceTime(500);
        const std::string second = Body(Get(port, "/getconfig.cgi", uid));
        EXPECT_EQ(router.SettingsExportsServed(), (std::vector<std::string>{first, second}));
        EXPECT_EQ(first, router.Settings());
        // No flash write has started before the upload.
        EXPECT_FALSE(router.FlashWriteStartedAtMs());

        router.AdvanceTime(250);
        RawSocket upload;
        ASSERT_EQ(upload.Connect(port), 0);
        upload.Send(PostRequest("/upload.cgi", Multipart("fw.bin", "IMAGE", "b"), uid, "b"));
        RawSocket::End end;
        // A short 300 ms wait when no answer will come, so the test does not sit out the full
        // timeout.
        const std::string answer = upload.ReadToEnd(&end, never ? 300 : 5000);
        if (never) {
            EXPECT_EQ(answer, "");
            EXPECT_EQ(end, RawSocket::End::StillOpen);
        } else {
            EXPECT_EQ(Status(answer), 200);
        }
        // The router serves one request after another: once a later one is
        // answered, it has taken the upload.
        EXPECT_EQ(Status(Get(port, "/")), 200);
        // The flash write starts at the router's time when the upload arrived: 1000 + 500 + 250 =
        // 1750.
        EXPECT_EQ(router.FlashWriteStartedAtMs(), std::optional<std::int64_t>(1750));
        EXPECT_EQ(router.FirmwareUploads().size(), 1u);

        std::vector<std::int64_t> times;
        for (const auto& request : router.Requests())
            times.push_back(request.atMs);
        // The two login requests come at 0, the downloads at 1000 and 1500, and both the upload
        // and the following GET at 1750.
        EXPECT_EQ(times, (std::vector<std::int64_t>{0, 0, 1000, 1500, 1750, 1750}));
        router.AdvanceTime(10);
        Get(port, "/reboot.cgi?reset=false", LogIn(port, "admin", 0));
        // The restart installs the uploaded image even when the upload was never answered.
        EXPECT_EQ(router.FirmwareVersion(), "3.6") << "the image it took runs after the restart";
    }
}

// --- slow answers ---

// What a client has of the answer as soon as the router has taken the request.
enum class AtOnce { WholeAnswer, HeadOnly, Nothing };

struct SlowCase {
    const char* name;
    // Makes the settings download send its body slowly, after the head.
    int settingsDripMs;
    // Delays only the answer to the firmware upload.
    int firmwareAnswerDelayMs;
    const char* path;  // GET /getconfig.cgi, or a POST of an upload
    AtOnce atOnce;
};

void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }

class RouterSimSlow : public testing::TestWithParam<SlowCase> {};

// Each slow behaviour holds back only its own answer; the router takes
// every request whole and keeps its state as usual. The drip and the delay
// are a minute long here, so nothing more can arrive while the test looks.
TEST_P(RouterSimSlow, HoldsBackOnlyItsOwnAnswer)
{
    const SlowCase& c = GetParam();
    RouterSimConfig config = FakeTime();
    config.settingsDripMs = c.settingsDripMs;
    config.firmwareAnswerDelayMs = c.firmwareAnswerDelayMs;
    RouterSim router(config);
    const std::string uid = LogIn(router.Port(), "admin", 0);
    ASSERT_NE(uid, "");
    const std::string path = c.path;
    const std::string body = Multipart("f.bin", "IMAGE", "b");

    RawSocket asked;
    ASSERT_EQ(asked.Connect(router.Port()), 0);
    asked.Send(path == "/getconfig.cgi" ? GetRequest(path, uid) : PostRequest(path, body, uid, "b"));
    // The router serves one request after another: once a later one is
    // answered, it has taken ours and sent whatever it sends at once.
    EXPECT_EQ(Status(Get(router.Port(), "/")), 200);

    RawSocket::End end;
    // A timeout of 0 reads only what has already arrived, which is all the AtOnce cases expect.
    const std::string received = asked.ReadToEnd(&end, c.atOnce == AtOnce::WholeAnswer ? 5000 : 0);
    switch (c.atOnce) {
    case AtOnce::WholeAnswer:
        EXPECT_EQ(end, RawSocket::End::Closed);
        EXPECT_EQ(Status(received), 200);
        if (path == "/getconfig.cgi") {
            EXPECT_EQ(Body(received), router.Settings());
        }
        break;
    case AtOnce::HeadOnly:
        EXPECT_EQ(end, RawSocket::End::StillOpen);
        EXPECT_EQ(Status(received), 200);
        // The head ends exactly at the end of what arrived, so the body is still held back.
        EXPECT_EQ(received.find("\r\n\r\n"), received.size() - 4) << received;
        break;
    case AtOnce::Nothing:
        EXPECT_EQ(end, RawSocket::End::StillOpen);
        EXPECT_EQ(received, "");
        break;
    }
    // The upload arrived whole and counts, answered or not.
    if (path == "/upload.cgi") {
        EXPECT_EQ(router.FirmwareUploads().size(), 1u);
    }
    if (path == "/setconfig.cgi") {
        EXPECT_EQ(router.SettingsUploads().size(), 1u);
    }
    // The last recorded request, the GET of the start page, has status 200.
    EXPECT_EQ(router.Requests().back().status, 200);
}

// The drip holds back only the settings download and the delay only the firmware upload answer;
// every other request gets its whole answer at once.
INSTANTIATE_TEST_SUITE_P(
    Answers, RouterSimSlow,
    testing::Values(SlowCase{"SettingsDownloadDrips", 60000, 0, "/getconfig.cgi", AtOnce::HeadOnly},
                    SlowCase{"DripLeavesTheSettingsUpload", 60000, 0, "/setconfig.cgi", AtOnce::WholeAnswer},
                    SlowCase{"DripLeavesTheFirmwareUpload", 60000, 0, "/upload.cgi", AtOnce::WholeAnswer},
                    SlowCase{"FirmwareAnswerLate", 0, 60000, "/upload.cgi", AtOnce::Nothing},
                    SlowCase{"LateAnswerLeavesTheSettingsUpload", 0, 60000, "/setconfig.cgi", AtOnce::WholeAnswer},
                    SlowCase{"LateAnswerLeavesTheSettingsDownload", 0, 60000, "/getconfig.cgi", AtOnce::WholeAnswer}),
    [](const testing::TestParamInfo<SlowCase>& info) { return info.param.name; });

}  // namespace
