/*
 * Simulates the router's web interface on a RawHttpServer. The server thread calls Handle for each
 * request and a tick callback that ends a reboot's downtime. All mutable state lives behind
 * mutex_: Route answers the login, settings, upload and reboot pages, and Record appends every
 * request and a log line. A reboot stops listening until Now() passes upAt_, and ComeBackIfDue
 * then applies any pending firmware (which also resets to factory settings) or else pending
 * settings. Tests read copies of the state through the locking accessors and can move time forward
 * with AdvanceTime.
 */
#include "tools/router-sim/lib/RouterSim.h"

#include "tools/router-sim/lib/RouterPages.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace testsupport {

namespace {

const char kAlphanumeric[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char kHex[] = "0123456789abcdef";

bool IsLegacyVersion(const std::string& version)
{
    // rfind with position 0 only matches at the start, so this is a prefix test for "3.0" or
    // "3.1".
    return version.rfind("3.0", 0) == 0 || version.rfind("3.1", 0) == 0;
}

int StatusOf(const std::string& replyBytes)
{
    // Reads the number after the first space of a status line: "HTTP/1.0 200 OK" gives 200. An
    // empty or space-free reply, such as a silent injected answer, gives 0.
    std::size_t sp = replyBytes.find(' ');
    return sp == std::string::npos ? 0 : std::atoi(replyBytes.c_str() + sp + 1);
}

std::int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::string BodyMillis(std::int64_t micros)
{
    char text[32];
    // Microseconds shown as milliseconds with two decimals: 1234 gives "1.23".
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(micros) / 1000.0);
    return text;
}

// What Route decides for one request. The status is recorded, goDown tells Handle to stop
// listening after this reply, and the note ends up in the log line.
struct RouterSim::Answer {
    ScriptedReply reply;
    int status = 0;
    bool goDown = false;
    std::string note;
};

// Initialisers after the first read config_, not the moved-from parameter. A legacy page with a
// non-legacy version starts the router at "3.05", and settings start as a "user" blob holding the
// configured password.
RouterSim::RouterSim(RouterSimConfig config)
    : config_(std::move(config)),
      random_(std::random_device{}()),
      firmwareVersion_(config_.legacyPage && !IsLegacyVersion(config_.firmwareVersion) ? "3.05"
                                                                                       : config_.firmwareVersion),
      password_(config_.password),
      settings_(MakeSettingsBlob("user", config_.password, config_.settingsSize)),
      acceptedPad_(config_.acceptedPad)
{
    // The second callback is the server's tick. Taking the lock there lets a downtime end with
    // real time passing, without a test calling AdvanceTime.
    server_ = std::make_unique<RawHttpServer>(
        config_.address, config_.port, [this](const RawRequest& r) { return Handle(r); },
        [this] {
            std::lock_guard<std::mutex> lock(mutex_);
            ComeBackIfDue();
        });
}

// The server's thread runs until its destructor has joined it, and may still
// tick or handle a request meanwhile: it must find the server there, so the
// router says it is stopping first and the server goes without leaving
// server_ empty under the running thread.
RouterSim::~RouterSim()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so a tick or Handle running meanwhile sees it and neither restarts
        // listening nor stops it.
        stopping_ = true;
    }
    server_.reset();
}

std::uint16_t RouterSim::Port() const { return server_->Port(); }
std::string RouterSim::Address() const { return config_.address; }
std::string RouterSim::Url() const { return "http://" + config_.address + ":" + std::to_string(Port()); }
int RouterSim::Connections() const { return server_->Connections(); }

// Reads advancedMs_ without locking, so callers hold mutex_. Every shown caller does.
std::int64_t RouterSim::Now() const { return (config_.clock ? config_.clock() : SteadyMs()) + advancedMs_; }

void RouterSim::AdvanceTime(std::int64_t ms)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Skipped time counts at once: a due comeback happens inside this call, not at the next tick.
    advancedMs_ += ms;
    ComeBackIfDue();
}

bool RouterSim::IsUp() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !down_;
}

// Must run with mutex_ held. It does nothing while stopping, while up, or before upAt_.
void RouterSim::ComeBackIfDue()
{
    if (stopping_ || !down_ || Now() < upAt_)
        return;
    try {
        server_->StartListening();
    } catch (const std::exception& e) {
        log_.push_back(std::string("cannot listen again yet: ") + e.what());
        // The router stays down with down_ still true, so the next tick or AdvanceTime tries
        // again.
        return;  // tried again at the next tick
    }
    down_ = false;
    ++reboots_;
    // A reboot forgets all sessions and the salt: old uid cookies get 403, and a login needs a
    // fresh root page first.
    sessions_.clear();
    lastSalt_.clear();
    std::string what = "router back up";
    // Pending firmware wins over pending settings. A flash always ends with factory settings and
    // the factory password, and both pendings are dropped either way.
    if (firmwarePending_) {
        firmwareVersion_ = config_.upgradedFirmwareVersion;
        settings_ = FactorySettings();
        password_ = config_.factoryPassword;
        if (acceptedPad_ == '0')  // the "0" padding belongs to the old firmware's page
            acceptedPad_ = 0x00;
        what += " with firmware " + firmwareVersion_ + " and factory settings";
    } else if (pendingSettings_) {
        settings_ = *pendingSettings_;
        // Restored settings change the password only when their header parses; otherwise the old
        // password stays.
        if (auto password = PasswordInSettings(settings_))
            password_ = *password;
        what += " with restored settings";
    }
    firmwarePending_ = false;
    pendingSettings_.reset();
    log_.push_back(what);
    if (config_.onLog)
        config_.onLog(what);
}

std::string RouterSim::FirmwareVersion() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return firmwareVersion_;
}

std::string RouterSim::Password() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return password_;
}

std::string RouterSim::Settings() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_;
}

std::string RouterSim::FactorySettings() const
{
    return MakeSettingsBlob("factory", config_.factoryPassword, config_.settingsSize);
}

int RouterSim::Reboots() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return reboots_;
}

std::vector<RouterUpload> RouterSim::FirmwareUploads() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return firmwareUploads_;
}

std::vector<RouterUpload> RouterSim::SettingsUploads() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return settingsUploads_;
}

std::vector<RouterRequest> RouterSim::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::string> RouterSim::SettingsExportsServed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return settingsExports_;
}

std::optional<std::int64_t> RouterSim::FlashWriteStartedAtMs() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return flashWriteStartedAtMs_;
}

int RouterSim::CountRequests(const std::string& method, const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    int count = 0;
    for (const auto& r : requests_)
        if (r.http.method == method && r.http.Path() == path)
            ++count;
    return count;
}

std::vector<std::string> RouterSim::Log() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

std::string RouterSim::NewToken(std::size_t length, const char* alphabet)
{
    std::string alphabetText(alphabet);
    // The alphabet must be non-empty; each character is drawn uniformly from it.
    std::uniform_int_distribution<std::size_t> pick(0, alphabetText.size() - 1);
    std::string token;
    for (std::size_t i = 0; i < length; ++i)
        token += alphabetText[pick(random_)];
    return token;
}

bool RouterSim::HasSession(const HttpRequest& request) const
{
    // An empty uid cookie never counts as a session.
    std::string uid = request.Cookie("uid");
    return !uid.empty() && sessions_.count(uid) > 0;
}

// HTTP/1.0 answers. With keep-alive configured and asked for, the answer says
// so, carries its length and the connection stays; otherwise the body runs
// to the close of the connection, as small embedded servers do.
ScriptedReply RouterSim::Reply(const RouterRequest& request, int status, const std::string& reason,
                               const std::string& contentType, const std::string& body, const std::string& extraHeaders)
{
    auto connection = request.http.Header("Connection");
    // Keep-alive needs both the config flag and the client's Connection header. The header value
    // is trimmed and compared ignoring case, so " Keep-Alive " qualifies.
    bool keep = config_.keepAlive && connection && EqualsIgnoreCase(Trim(*connection), "keep-alive");
    std::string head = "HTTP/1.0 " + std::to_string(status) + " " + reason + "\r\n" + "Server: WRX-270 httpd\r\n" +
                       "Content-Type: " + contentType + "\r\n" + extraHeaders;
    if (keep)
        head += "Connection: keep-alive\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    else
        head += "Connection: close\r\n";
    ScriptedReply reply;
    reply.bytes = head + "\r\n" + body;
    reply.then = keep ? ScriptedReply::Then::KeepOpen : ScriptedReply::Then::Close;
    return reply;
}

ServerReply RouterSim::Handle(const RawRequest& raw)
{
    RouterRequest request;
    request.connection = raw.connection;
    request.complete = raw.complete;
    request.raw = raw.bytes;
    request.bodyMicros = raw.bodyMicros;
    request.bodyReceives = raw.bodyReceives;
    request.http = ParseRequest(raw.bytes);
    // Only POST bodies are parsed as multipart, and a missing Content-Type parses as an empty
    // type.
    if (request.http.method == "POST")
        request.multipart = ParseMultipart(request.http.Header("Content-Type").value_or(""), request.http.body);

    {
        std::lock_guard<std::mutex> lock(mutex_);
        request.atMs = Now();
    }
    // A request the client cut off is recorded with its byte count and gets no reply at all.
    if (!request.complete) {
        std::lock_guard<std::mutex> lock(mutex_);
        Record(std::move(request), "cut off by the client after " + std::to_string(raw.bytes.size()) + " bytes");
        return {};
    }
    // The intercept runs without mutex_ held. Its reply replaces routing entirely, and its status
    // is taken from the reply bytes.
    if (config_.intercept) {
        if (auto replaced = config_.intercept(request)) {
            request.status = StatusOf(replaced->bytes);
            std::lock_guard<std::mutex> lock(mutex_);
            Record(std::move(request), "(injected answer)");
            return {std::move(*replaced)};
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    Answer answer = Route(request);
    request.status = answer.status;
    if (answer.goDown && !stopping_) {
        // Stopping the listening socket spares this connection, so the reboot reply is still sent.
        // While stopping, nothing is torn down.
        server_->StopListening(request.connection);  // the reply still goes out on this one
        ComeBackIfDue();                             // at once when there is no downtime
    }
    Record(std::move(request), answer.note);
    return {std::move(answer.reply)};
}

// Checks run in order: root page, login, unknown path (404), missing session (403), each page,
// wrong method (405). So an unknown path gets 404 even without a session.
RouterSim::Answer RouterSim::Route(RouterRequest& request)
{
    const HttpRequest& http = request.http;
    const std::string path = http.Path();
    Answer a;
    auto answer = [&](int status, const std::string& reason, const std::string& type, const std::string& body,
                      const std::string& extra = "") {
        a.status = status;
        a.reply = Reply(request, status, reason, type, body, extra);
        return a;
    };
    auto html = [](const std::string& text) { return "<html><body>" + text + "</body></html>\r\n"; };
    const bool get = http.method == "GET";
    const bool post = http.method == "POST";

    if (get && (path == "/" || path.empty())) {
        // Each root GET replaces the salt, so a login only passes with the token for the latest
        // root page.
        lastSalt_ = config_.salt.empty() ? NewToken(config_.saltLength, kAlphanumeric) : config_.salt;
        a.note = "salt " + lastSalt_;
        return answer(200, "OK", "text/html", RootPage(firmwareVersion_, lastSalt_));
    }
    if (get && path == "/post_login.xml") {
        // The token runs to the end of the request target: a salt may hold
        // "&" or "=", which the router does not take as the query's end.
        const std::size_t hash = http.target.find("?hash=");
        // Six bytes skip "?hash=". With no root page since start or reboot, lastSalt_ is empty and
        // every login is refused.
        const std::string token = hash == std::string::npos ? std::string() : http.target.substr(hash + 6);
        if (lastSalt_.empty() || token != ExpectedLoginToken(lastSalt_, password_, acceptedPad_)) {
            a.note = "login refused";
            return answer(200, "OK", "text/html", LoginFailedPage());
        }
        // Sessions accumulate: logging in again adds one and keeps the earlier ones valid until a
        // reboot.
        std::string session = NewToken(16, kHex);
        sessions_.insert(session);
        a.note = "login accepted, session " + session;
        return answer(200, "OK", "text/html", LoginSucceededPage(), "Set-Cookie: uid=" + session + "; path=/\r\n");
    }

    const bool known =
        path == "/getconfig.cgi" || path == "/setconfig.cgi" || path == "/upload.cgi" || path == "/reboot.cgi";
    if (!known) {
        a.note = "no such page";
        return answer(404, "Not Found", "text/html", html("404 Not Found"));
    }
    if (!HasSession(http)) {
        a.note = "no valid session";
        return answer(403, "Forbidden", "text/html", html("403 Forbidden: please log in first."));
    }

    if (get && path == "/getconfig.cgi") {
        // Answers as an expired session would, with a login page where the settings should be.
        if (config_.settingsHtmlPage) {
            a.note = "a login page instead of the settings";
            return answer(200, "OK", "text/html", SessionExpiredPage());
        }
        a.note = std::to_string(settings_.size()) + " settings bytes";
        if (config_.settingsDripMs <= 0) {
            // Only exports answered in full are listed; a dripped export is not.
            settingsExports_.push_back(settings_);
            return answer(200, "OK", "application/octet-stream", settings_);
        }
        a.note += ", one byte every " + std::to_string(config_.settingsDripMs) + " ms without end";
        Answer slow = answer(200, "OK", "application/octet-stream", settings_);
        slow.reply.dripMs = config_.settingsDripMs;
        // dripAfter is the head length: the head goes out at once, then settings bytes one per
        // dripMs, repeated without end.
        slow.reply.dripAfter = slow.reply.bytes.size() - settings_.size();  // the head at once
        slow.reply.repeat = settings_;
        return slow;
    }
    if (post && (path == "/setconfig.cgi" || path == "/upload.cgi")) {
        const MultipartPart* file = nullptr;
        // The loop keeps going after a match, so the last part named "upfile" is the one used.
        for (const auto& part : request.multipart.parts)
            if (part.name == "upfile")
                file = &part;
        if (!request.multipart.wellFormed || !file) {
            a.note =
                request.multipart.wellFormed ? "no upfile field" : "bad multipart body: " + request.multipart.error;
            return answer(400, "Bad Request", "text/html", html("Upload error: " + a.note));
        }
        a.note = "upfile \"" + file->filename + "\" " + std::to_string(file->data.size()) + " bytes";
        if (path == "/setconfig.cgi") {
            // Every settings upload is recorded, even an ignored one. The first
            // ignoredSettingsUploads are dropped, and later ones replace the pending settings
            // until a reboot applies them.
            settingsUploads_.push_back({file->filename, file->data, request.bodyMicros});
            if (settingsUploadsIgnored_ < config_.ignoredSettingsUploads) {
                ++settingsUploadsIgnored_;
                a.note += ", ignored";
            } else {
                pendingSettings_ = file->data;
            }
            return answer(200, "OK", "text/html",
                          html("Settings uploaded successfully. Restart the router to apply them."));
        }
        // An empty image gets an error page with status 200 and is neither recorded nor marked
        // pending.
        if (file->data.empty()) {
            a.note += ", ignored";
            return answer(200, "OK", "text/html", html("Upload error: the firmware image is empty."));
        }
        firmwareUploads_.push_back({file->filename, file->data, request.bodyMicros});
        firmwarePending_ = true;
        // The flash write counts as starting when the request arrived, not when it is answered.
        flashWriteStartedAtMs_ = request.atMs;
        if (config_.firmwareAnswerNever) {
            // Status 0 marks the request as never answered in the log line.
            a.status = 0;
            a.note += ", never answered";
            a.reply = ScriptedReply{"", ScriptedReply::Then::NeverAnswer};
            return a;
        }
        if (config_.firmwareAnswerDelayMs > 0)
            a.note += ", answered after " + std::to_string(config_.firmwareAnswerDelayMs) + " ms";
        Answer done =
            answer(200, "OK", "text/html", html("Upload successful. Restart the router to run the new firmware."));
        done.reply.delayMs = config_.firmwareAnswerDelayMs;
        return done;
    }
    if (get && path == "/reboot.cgi") {
        if (config_.closeOnReboot) {
            a.status = 0;
            // With closeOnReboot nothing is sent: the connection is reset or closed. Otherwise a
            // "Restarting..." page goes out and the connection closes.
            a.reply = ScriptedReply{"", config_.resetOnReboot ? ScriptedReply::Then::Reset : ScriptedReply::Then::Close};
        } else {
            a = answer(200, "OK", "text/html", html("Restarting..."));
            a.reply.then = ScriptedReply::Then::Close;
        }
        a.goDown = true;
        down_ = true;
        // With a downtime of 0 ms, Handle's ComeBackIfDue brings the router back within the same
        // request.
        upAt_ = Now() + config_.rebootDowntimeMs;
        a.note = config_.rebootDowntimeMs >= RouterSimConfig::kNeverBackMs
                     ? "restarting, never back"
                     : "restarting, back in " + std::to_string(config_.rebootDowntimeMs) + " ms";
        if (config_.closeOnReboot)
            a.note += config_.resetOnReboot ? ", connection reset unanswered" : ", connection closed unanswered";
        return a;
    }
    // Reached only for a known page with the wrong method, for example GET /upload.cgi or POST
    // /reboot.cgi.
    a.note = "wrong method";
    return answer(405, "Method Not Allowed", "text/html", html("405 Method Not Allowed"));
}

void RouterSim::Record(RouterRequest request, const std::string& note)
{
    std::ostringstream line;
    // Requests are numbered from 1 by their place in requests_, so a line reads like "#3 conn 2
    // GET / -> 200 salt ...". A status of 0 prints no arrow. Record runs with mutex_ held.
    line << "#" << requests_.size() + 1 << " conn " << request.connection << " ";
    if (request.http.method.empty())
        line << "(no request line)";
    else
        line << request.http.method << " " << request.http.target;
    if (request.status)
        line << " -> " << request.status;
    if (!note.empty())
        line << " " << note;
    if (!request.http.body.empty())
        line << " [body " << request.http.body.size() << " bytes in " << BodyMillis(request.bodyMicros) << " ms, "
             << request.bodyReceives << " receives]";
    log_.push_back(line.str());
    if (config_.onLog)
        config_.onLog(line.str());
    requests_.push_back(std::move(request));
}

}  // namespace testsupport
