/*
 * Keeps one TCP connection over IPv4: OpenConnection resolves the host and connects a non-blocking
 * socket, or AttachSocket adopts an existing one. Received bytes collect in buffer_ between head_
 * and tail_. ReadLine and DeliverBuffered consume from there, while ReadToStream and
 * ReadUntilClosed read the rest straight into piece_. Every wait goes through Wait, which polls in
 * slices of IdleIntervalMs, calls OnIdle between them, and is bounded by both Deadline and the
 * call's own limit. A close by the peer sets closedByPeer_ and drops the socket, but buffered
 * bytes stay readable.
 */
#include "http/IdTCPConnection.h"

#include "http/IdException.h"
#include "http/IdSocketErrors.h"
#include "http/IdText.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left for poll, never negative and capped at 2^30 so the cast to int cannot
// overflow; a deadline 90 s away gives 90000, one already past gives 0.
int MsUntil(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

// One name lookup on a thread of its own. The connection may give up on it
// before it ends; the thread then finishes alone, and this state lives as
// long as either side holds it.
struct Lookup {
    std::mutex mutex;
    std::condition_variable finished;
    // Set last and under mutex, together with code and dotted; those two are read only once done
    // is true.
    bool done = false;
    int code = 0;
    std::string dotted;
};

}  // namespace

bool IdIsDottedQuad(const std::string& host)
{
    int numbers = 0;
    std::size_t i = 0;
    while (true) {
        std::size_t start = i;
        int value = 0;
        while (i < host.size() && std::isdigit(static_cast<unsigned char>(host[i]))) {
            value = value * 10 + (host[i] - '0');
            if (value > 255)
                return false;
            ++i;
        }
        if (i == start || i - start > 3)
            return false;
        ++numbers;
        if (numbers == 4)
            return i == host.size();
        if (i >= host.size() || host[i] != '.')
            return false;
        ++i;
    }
}

// Asks getaddrinfo for IPv4 stream addresses and returns 0 with the first one as dotted text, or
// the resolver's failure mapped to a Windows Sockets code, leaving dotted untouched.
int IdResolveWithNameService(const std::string& host, std::string& dotted)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0)
        return IdWSACodeFromResolver(rc);
    char text[INET_ADDRSTRLEN] = {};
    auto* address = reinterpret_cast<sockaddr_in*>(found->ai_addr);
    ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    ::freeaddrinfo(found);
    dotted = text;
    return 0;
}

// lastIdle_ starts now, so OnIdle first runs one IdleIntervalMs after construction; piece_ is
// sized once for the direct reads.
TIdTCPConnection::TIdTCPConnection() : piece_(RecvPieceSize), lastIdle_(Clock::now()) {}

TIdTCPConnection::~TIdTCPConnection() { CloseConnection(); }

// shrink_to_fit gives back memory a previous connection grew; clearing closedByPeer_ lets the next
// socket be read.
void TIdTCPConnection::ResetBuffer()
{
    buffer_.clear();
    buffer_.shrink_to_fit();
    head_ = tail_ = 0;
    closedByPeer_ = false;
}

// Host and port are checked before the previous connection is closed, so a call lacking either
// leaves that connection open. On any later failure the new socket is released, open_ is cleared
// and the exception passes on; host_ and port_ keep the new values.
void TIdTCPConnection::OpenConnection(const std::string& host, int port)
{
    if (host.empty())
        throw EIdHostRequired();
    if (port == 0)
        throw EIdPortRequired();
    CloseConnection();
    host_ = host;
    port_ = port;
    peerAddress_.clear();
    ResetBuffer();
    open_ = true;
    try {
        socket_.Reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!socket_.Valid())
            IdRaiseLastSocketError();
        sockaddr_in local{};
        local.sin_family = AF_INET;
        // INADDR_ANY with port 0 lets the system pick the local address and port; a failure raises
        // EIdCouldNotBindSocket, not a socket code.
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        if (::bind(socket_.Get(), reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
            throw EIdCouldNotBindSocket();
        int nagleOn = 0;  // TCP_NODELAY off: Nagle's algorithm stays on
        ::setsockopt(socket_.Get(), IPPROTO_TCP, TCP_NODELAY, &nagleOn, sizeof nagleOn);

        // The name lookup and the connect share one bound.
        const auto connectDeadline = std::min(Deadline, Clock::now() + std::chrono::milliseconds(Limits.ConnectMs));
        std::string address;
        // Dotted quads and localhost skip the lookup thread; "LOCALHOST" is matched through
        // IdSameText.
        if (IdIsDottedQuad(host)) {
            address = host;
        } else if (IdSameText(host, "LOCALHOST")) {
            address = "127.0.0.1";
        } else {
            int code = Resolve(host, address, connectDeadline);
            if (code != 0)
                IdRaiseSocketError(code);
        }
        if (port < 0 || port > 65535)
            throw ERangeError();
        Connect(address, port, connectDeadline);
        peerAddress_ = address;
    } catch (...) {
        socket_.Reset();
        open_ = false;
        throw;
    }
}

// The lookup runs on its own thread, since the system's resolver may block
// for long and cannot be interrupted; the window keeps running meanwhile. At
// the deadline the lookup is given up (10060) and left to end by itself.
int TIdTCPConnection::Resolve(const std::string& host, std::string& dotted, Clock::time_point deadline)
{
    // make_shared keeps Lookup alive until the later of this call and the detached thread ends.
    auto lookup = std::make_shared<Lookup>();
    try {
        // The thread gets its own copies of Resolver and host, so it touches nothing of the
        // connection after Resolve has given up.
        std::thread([lookup, resolver = Resolver, host] {
            std::string found;
            int code = IdWSAHOST_NOT_FOUND;
            try {
                code = resolver(host, found);
            } catch (...) {
                // A lookup that fails in an unexpected way found nothing.
            }
            std::lock_guard<std::mutex> lock(lookup->mutex);
            lookup->code = code;
            lookup->dotted = std::move(found);
            lookup->done = true;
            lookup->finished.notify_all();
        }).detach();
    } catch (const std::system_error& error) {
        // A thread that cannot be started throws std::system_error; its errno value becomes a
        // socket error like any failed call.
        IdRaiseSocketError(IdWSACodeFromErrno(error.code().value()));
    }
    std::unique_lock<std::mutex> lock(lookup->mutex);
    for (;;) {
        // Each wait ends at the next idle slice or the deadline, whichever comes first, so OnIdle
        // keeps running while the lookup lasts.
        const auto slice = std::min(deadline, Clock::now() + std::chrono::milliseconds(IdleIntervalMs));
        if (lookup->finished.wait_until(lock, slice, [&] { return lookup->done; }))
            break;
        // The mutex is released around IdleIfDue, so OnIdle never runs under the lock and the
        // thread can record its result meanwhile.
        lock.unlock();
        IdleIfDue();
        lock.lock();
        // A result that arrived during OnIdle wins over a deadline that passed at the same time.
        if (lookup->done)
            break;
        if (Clock::now() >= deadline)
            IdRaiseSocketError(IdWSAETIMEDOUT);
    }
    dotted = lookup->dotted;
    return lookup->code;
}

void TIdTCPConnection::Connect(const std::string& address, int port, Clock::time_point deadline)
{
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(port));
    // inet_aton, not inet_pton: dotted numbers with leading zeros are addresses too.
    if (::inet_aton(address.c_str(), &peer.sin_addr) == 0)
        IdRaiseSocketError(IdWSAHOST_NOT_FOUND);
    // On the non-blocking socket connect normally fails with EINPROGRESS. The outcome is then read
    // from SO_ERROR once the socket turns writable, within the time left to the shared deadline.
    if (::connect(socket_.Get(), reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
        // EINTR is treated like EINPROGRESS: the attempt goes on in the background.
        if (errno != EINPROGRESS && errno != EINTR)
            IdRaiseLastSocketError();
        if (!Wait(WaitFor::Writable, MsUntil(deadline)))
            IdRaiseSocketError(IdWSAETIMEDOUT);
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(socket_.Get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            IdRaiseLastSocketError();
        if (error != 0)
            IdRaiseSocketError(IdWSACodeFromErrno(error));
    }
    sockaddr_in name{};
    socklen_t length = sizeof name;
    if (::getsockname(socket_.Get(), reinterpret_cast<sockaddr*>(&name), &length) != 0)
        IdRaiseLastSocketError();
    length = sizeof name;
    if (::getpeername(socket_.Get(), reinterpret_cast<sockaddr*>(&name), &length) != 0)
        IdRaiseLastSocketError();
}

// Takes the descriptor over and closes it with the connection. It is made non-blocking because
// every read and send waits through poll. An empty host_ and a port_ of 0 mark a connection not
// opened by name.
void TIdTCPConnection::AttachSocket(int fd)
{
    CloseConnection();
    socket_.Reset(fd);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ResetBuffer();
    host_.clear();
    port_ = 0;
    open_ = true;
}

// SHUT_WR sends the close to the peer before the descriptor goes. The input buffer is left alone,
// so IsConnected stays true while it still holds bytes.
void TIdTCPConnection::CloseConnection()
{
    if (!open_)
        return;
    open_ = false;
    if (socket_.Valid()) {
        ::shutdown(socket_.Get(), SHUT_WR);
        socket_.Reset();
    }
}

// Room for one more receive at the end of the input buffer; consumed bytes
// are dropped from the front first so the buffer stays small.
void TIdTCPConnection::MakeRoom()
{
    if (buffer_.size() - tail_ >= RecvPieceSize)
        return;
    // E.g. with a RecvPieceSize of 4096 and a 4096-byte buffer with head_ 1000 and tail_ 4000: the
    // 3000 unread bytes move to the front, tail_ becomes 3000, and the buffer grows to 7096.
    std::size_t used = tail_ - head_;
    if (used > 0 && head_ > 0)
        std::memmove(buffer_.data(), buffer_.data() + head_, used);
    head_ = 0;
    tail_ = used;
    if (buffer_.size() - tail_ < RecvPieceSize)
        buffer_.resize(tail_ + RecvPieceSize);
}

// Buffered bytes stay; closedByPeer_ makes later reads raise EIdConnClosedGracefully instead of
// NotConnected.
void TIdTCPConnection::PeerClosed()
{
    closedByPeer_ = true;
    socket_.Reset();
}

// Checks for a close with one non-blocking recv; any bytes it gets are kept in the buffer rather
// than lost. The result stays true while unread bytes remain, even after the peer closed.
bool TIdTCPConnection::IsConnected()
{
    if (socket_.Valid() && !closedByPeer_) {
        MakeRoom();
        ssize_t got = ::recv(socket_.Get(), buffer_.data() + tail_, RecvPieceSize, MSG_DONTWAIT);
        if (got > 0)
            tail_ += static_cast<std::size_t>(got);
        else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            PeerClosed();  // a close or a reset: either way nothing more will come
    }
    return (open_ && socket_.Valid()) || BufferedBytes() > 0;
}

// OnIdle runs at most once per IdleIntervalMs, however often this is called.
void TIdTCPConnection::IdleIfDue()
{
    if (!OnIdle)
        return;
    auto now = Clock::now();
    if (now - lastIdle_ >= std::chrono::milliseconds(IdleIntervalMs)) {
        lastIdle_ = now;
        OnIdle();
    }
}

// Returns false only when the earlier of Deadline and limitMs has passed. It polls in slices of at
// most IdleIntervalMs and calls IdleIfDue after each; e.g. with a 100 ms interval, a 1000 ms limit
// gives about ten polls. EINTR counts as a slice with nothing ready.
bool TIdTCPConnection::Wait(WaitFor what, int limitMs)
{
    auto deadline = std::min(Deadline, Clock::now() + std::chrono::milliseconds(limitMs));
    pollfd entry{};
    entry.fd = socket_.Get();
    entry.events = what == WaitFor::Readable ? POLLIN : POLLOUT;
    for (;;) {
        int slice = std::min(IdleIntervalMs, MsUntil(deadline));
        entry.revents = 0;
        int ready = ::poll(&entry, 1, slice);
        if (ready < 0 && errno != EINTR)
            IdRaiseLastSocketError();
        IdleIfDue();
        // Errors and hang-ups count as ready: the next call reports them.
        if (ready > 0)
            return true;
        if (Clock::now() >= deadline)
            return false;
    }
}

// Each EAGAIN waits up to Limits.StallMs afresh, so a stall raises 10060 while a slow but steady
// peer does not. Returns 0 on the peer's orderly close and leaves the caller to decide whether
// that is an error; a close seen on an earlier call raises EIdConnClosedGracefully.
std::size_t TIdTCPConnection::ReceiveInto(char* into, std::size_t size)
{
    for (;;) {
        if (closedByPeer_) {
            socket_.Reset();
            throw EIdConnClosedGracefully();
        }
        if (!socket_.Valid())
            throw EIdException(IdMessage(TIdMessageId::NotConnected));
        ssize_t got = ::recv(socket_.Get(), into, size, MSG_DONTWAIT);
        if (got > 0)
            return static_cast<std::size_t>(got);
        if (got == 0) {
            PeerClosed();
            return 0;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            IdRaiseLastSocketError();
        if (!Wait(WaitFor::Readable, Limits.StallMs))
            IdRaiseSocketError(IdWSAETIMEDOUT);
    }
}

// Receives one piece into the buffer's free end; with raiseOnClose false, a closed or missing
// socket returns false instead of throwing.
bool TIdTCPConnection::ReceiveSome(bool raiseOnClose)
{
    if (closedByPeer_ || !socket_.Valid()) {
        if (!raiseOnClose)
            return false;
        if (closedByPeer_)
            throw EIdConnClosedGracefully();
        throw EIdException(IdMessage(TIdMessageId::NotConnected));
    }
    MakeRoom();
    std::size_t got = ReceiveInto(buffer_.data() + tail_, RecvPieceSize);
    if (got == 0) {
        if (raiseOnClose)
            throw EIdConnClosedGracefully();
        return false;
    }
    tail_ += got;
    return true;
}

std::string TIdTCPConnection::ReadLine()
{
    // scanned marks where the LF search resumes, so bytes already searched are not searched again
    // after each receive; e.g. "AB\r\nC" yields "AB", head_ moves 4 bytes, and "C" stays buffered.
    std::size_t scanned = head_;
    for (;;) {
        const char* start = buffer_.data() + head_;
        const void* lf = tail_ > scanned ? std::memchr(buffer_.data() + scanned, '\n', tail_ - scanned) : nullptr;
        if (lf) {
            std::size_t length = static_cast<const char*>(lf) - start;  // CR before the LF included
            // length counts the CR, so MaxLineLength characters followed by CR and LF are
            // rejected.
            if (length > MaxLineLength)
                throw EIdReadLnMaxLineLengthExceeded();
            std::string line(start, length);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            head_ += length + 1;
            if (head_ == tail_)
                head_ = tail_ = 0;
            return line;
        }
        // Without an LF, more than MaxLineLength unread bytes already rule out any line that fits.
        if (tail_ - head_ > MaxLineLength)
            throw EIdReadLnMaxLineLengthExceeded();
        // Kept relative to head_ because ReceiveSome may move the data to the front.
        std::size_t offset = tail_ - head_;
        ReceiveSome(true);  // may move the buffered bytes to the front
        scanned = head_ + offset;
    }
}

// Hands the sink at most remaining bytes from the buffer: 10 buffered with remaining 4 passes 4
// and leaves 6. head_ and remaining are updated before the sink runs; from still points into
// buffer_, which is not resized until the next receive.
void TIdTCPConnection::DeliverBuffered(const TIdByteSink& sink, std::int64_t& remaining)
{
    std::size_t take =
        static_cast<std::size_t>(std::min<std::int64_t>(remaining, static_cast<std::int64_t>(tail_ - head_)));
    if (take == 0)
        return;
    const char* from = buffer_.data() + head_;
    head_ += take;
    if (head_ == tail_)
        head_ = tail_ = 0;
    remaining -= static_cast<std::int64_t>(take);
    sink(from, take);
}

// Buffered bytes go first. The rest is read into piece_ in pieces of at most RecvPieceSize, never
// past count, so any following bytes stay on the socket. A close before count is reached raises
// EIdConnClosedGracefully.
void TIdTCPConnection::ReadToStream(const TIdByteSink& sink, std::int64_t count)
{
    std::int64_t remaining = count;
    DeliverBuffered(sink, remaining);
    while (remaining > 0) {
        std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(remaining, RecvPieceSize));
        std::size_t got = ReceiveInto(piece_.data(), want);
        if (got == 0)
            throw EIdConnClosedGracefully();
        remaining -= static_cast<std::int64_t>(got);
        sink(piece_.data(), got);
    }
}

// Raises NotConnected only when nothing is left to deliver; a close by the peer ends the read
// normally.
void TIdTCPConnection::ReadUntilClosed(const TIdByteSink& sink)
{
    if (!closedByPeer_ && !socket_.Valid() && BufferedBytes() == 0)
        throw EIdException(IdMessage(TIdMessageId::NotConnected));
    std::int64_t all = INT64_MAX;
    DeliverBuffered(sink, all);
    while (socket_.Valid() && !closedByPeer_) {
        std::size_t got = ReceiveInto(piece_.data(), RecvPieceSize);
        if (got == 0)
            return;
        sink(piece_.data(), got);
    }
}

// Loops until every byte is sent, advancing past partial sends. A full send buffer, or a send of 0
// bytes, waits up to Limits.StallMs for room and then raises 10060.
void TIdTCPConnection::SendBytes(const char* data, std::size_t size)
{
    while (size > 0) {
        if (!socket_.Valid())
            IdRaiseSocketError(IdWSAENOTSOCK);
        // MSG_NOSIGNAL: a peer that has gone must raise an error, not SIGPIPE.
        ssize_t sent = ::send(socket_.Get(), data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            data += sent;
            size -= static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            IdRaiseLastSocketError();
        if (!Wait(WaitFor::Writable, Limits.StallMs))
            IdRaiseSocketError(IdWSAETIMEDOUT);
    }
}

// The source must supply count bytes; one that returns 0 early raises EIdNoDataToRead after the
// earlier pieces have already been sent.
void TIdTCPConnection::SendStream(const TIdByteSource& source, std::int64_t count)
{
    std::vector<char> piece(SendPieceSize);
    while (count > 0) {
        std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(count, SendPieceSize));
        std::size_t got = source(piece.data(), want);
        if (got == 0)
            throw EIdNoDataToRead();
        SendBytes(piece.data(), got);
        count -= static_cast<std::int64_t>(got);
        IdleIfDue();  // a socket that never blocks must not keep the window waiting
    }
    PushPending();
}

// Nagle's algorithm holds a body's last, short segment until the peer has
// acknowledged everything before it, which can cost a delayed acknowledgement
// at the end of every upload. Switching it off for a moment sends that
// segment at once; it is on again for everything after.
void TIdTCPConnection::PushPending()
{
    // A connection closed or dropped by the peer skips the push.
    if (!socket_.Valid())
        return;
    int on = 1, off = 0;  // results ignored: a socket that is not TCP has nothing to push
    ::setsockopt(socket_.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(socket_.Get(), IPPROTO_TCP, TCP_NODELAY, &off, sizeof off);
}
