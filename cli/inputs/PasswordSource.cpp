#include "cli/inputs/PasswordSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// In the order of TPasswordMessageId.
const TTextSource kTexts[] = {
    {"Messages", "password-file-none",
     QT_TRANSLATE_NOOP("Messages", "No password line came from the password file \"%1\" (an empty password is an "
                                   "empty line).")},
    {"Messages", "password-stdin-none",
     QT_TRANSLATE_NOOP("Messages", "No password line came from standard input (an empty password is an empty line).")},
    {"Messages", "password-terminal-none",
     QT_TRANSLATE_NOOP("Messages", "No password line came from the terminal (an empty password is an empty line).")},
    {"Messages", "password-file-too-long",
     QT_TRANSLATE_NOOP("Messages", "The first line of the password file \"%1\" is longer than %2 bytes; that is no "
                                   "router password.")},
    {"Messages", "password-stdin-too-long",
     QT_TRANSLATE_NOOP("Messages", "The first line of standard input is longer than %1 bytes; that is no router "
                                   "password.")},
    {"Messages", "password-terminal-too-long",
     QT_TRANSLATE_NOOP("Messages", "The line typed on the terminal is longer than %1 bytes; that is no router "
                                   "password.")},
    {"Messages", "password-file-unreadable",
     QT_TRANSLATE_NOOP("Messages", "Cannot read the password file \"%1\": %2.")},
    {"Messages", "password-stdin-unreadable", QT_TRANSLATE_NOOP("Messages", "Cannot read standard input: %1.")},
    {"Messages", "password-terminal-unreadable", QT_TRANSLATE_NOOP("Messages", "Cannot read the terminal: %1.")},
    {"Messages", "password-file-not-utf8",
     QT_TRANSLATE_NOOP("Messages", "The password from the password file \"%1\" is not UTF-8 text.")},
    {"Messages", "password-stdin-not-utf8",
     QT_TRANSLATE_NOOP("Messages", "The password from standard input is not UTF-8 text.")},
    {"Messages", "password-terminal-not-utf8",
     QT_TRANSLATE_NOOP("Messages", "The password from the terminal is not UTF-8 text.")},
    {"Messages", "password-prompt-interrupted", QT_TRANSLATE_NOOP("Messages", "The password prompt was interrupted.")},
    {"Messages", "password-echo-stays-on",
     QT_TRANSLATE_NOOP("Messages", "Cannot switch off the echo of the terminal: %1.")},
    {"Messages", "password-file-missing", QT_TRANSLATE_NOOP("Messages", "The password file \"%1\" does not exist.")},
    {"Messages", "password-file-unusable", QT_TRANSLATE_NOOP("Messages", "Cannot use the password file \"%1\": %2.")},
    {"Messages", "password-file-is-folder",
     QT_TRANSLATE_NOOP("Messages", "The password file \"%1\" is a folder, not a file.")},
    {"Messages", "password-file-is-pipe",
     QT_TRANSLATE_NOOP("Messages", "The password file \"%1\" is a pipe, not a regular file. Give the password on "
                                   "standard input instead, for example: command | norvo-firmware-upgrade ...")},
    {"Messages", "password-file-is-device",
     QT_TRANSLATE_NOOP("Messages", "The password file \"%1\" is a device, not a regular file.")},
    {"Messages", "password-file-is-socket",
     QT_TRANSLATE_NOOP("Messages", "The password file \"%1\" is a socket, not a regular file.")},
    {"Messages", "password-file-not-regular",
     QT_TRANSLATE_NOOP("Messages", "The password file \"%1\" is not a regular file.")},
    {"Messages", "password-file-not-yours",
     QT_TRANSLATE_NOOP("Messages", "The password file \"%1\" belongs to %2, not to %3; use a file of your own.")},
    {"Messages", "password-file-not-private",
     QT_TRANSLATE_NOOP("Messages", "The password file \"%1\" may be used by other users (permissions %2). Make it "
                                   "private, for example with: chmod 600 \"%1\"")},
};
static_assert(sizeof kTexts / sizeof kTexts[0] == static_cast<int>(kLastPasswordMessageId) + 1,
              "one text per identifier");

const char* const kPrompt = QT_TRANSLATE_NOOP("Messages", "Router admin password: ");

using Id = TPasswordMessageId;

TMessage Said(Id id, std::vector<TMessage> args = {}) { return PasswordMessage(id, std::move(args)); }
TMessage Value(const QString& text) { return TMessage::Value(text.toStdString()); }

// Where a password line comes from; errors name it in a sentence of their own.
enum class TSource { File, StandardInput, Terminal };

// The row for source among three rows in the order file, standard input, terminal.
Id ForSource(Id fileRow, TSource source)
{
    return static_cast<Id>(static_cast<int>(fileRow) + static_cast<int>(source));
}

// The file's path when source is a file: the first value of its rows.
std::vector<TMessage> Named(TSource source, const QString& path, std::vector<TMessage> more = {})
{
    if (source == TSource::File)
        more.insert(more.begin(), Value(path));
    return more;
}

// Longer lines are no router password; the limit also stops a read of a
// file with no line end from taking everything.
constexpr int kMaxLineBytes = 4096;

enum class TLineEnd { Newline, EndOfInput, NoInput, TooLong, ReadError, Interrupted };

struct TLine {
    QByteArray Bytes;
    TLineEnd End = TLineEnd::NoInput;
    int Error = 0;  // errno of a ReadError
};

// One byte at a time, so nothing after the line is taken from a pipe.
// interrupted is asked before every read and after each one a signal cut short.
template <typename TInterrupted>
TLine ReadLine(int fd, TInterrupted interrupted)
{
    TLine line;
    for (;;) {
        if (interrupted()) {
            line.End = TLineEnd::Interrupted;
            return line;
        }
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            line.End = TLineEnd::ReadError;
            line.Error = errno;
            return line;
        }
        if (n == 0) {
            line.End = line.Bytes.isEmpty() ? TLineEnd::NoInput : TLineEnd::EndOfInput;
            return line;
        }
        if (c == '\n') {
            if (line.Bytes.endsWith('\r'))
                line.Bytes.chop(1);
            line.End = TLineEnd::Newline;
            return line;
        }
        if (line.Bytes.size() >= kMaxLineBytes) {
            line.End = TLineEnd::TooLong;
            return line;
        }
        line.Bytes.append(c);
    }
}

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// path is the file's when source is one.
TPasswordRead PasswordFromLine(const TLine& line, TSource source, const QString& path = {})
{
    switch (line.End) {
    case TLineEnd::NoInput:
        return {std::nullopt, Said(ForSource(Id::FileNoLine, source), Named(source, path))};
    case TLineEnd::TooLong:
        return {std::nullopt, Said(ForSource(Id::FileLineTooLong, source),
                                   Named(source, path, {Value(QString::number(kMaxLineBytes))}))};
    case TLineEnd::ReadError:
        return {std::nullopt,
                Said(ForSource(Id::FileUnreadable, source), Named(source, path, {Value(SystemError(line.Error))}))};
    case TLineEnd::Interrupted:
        return {std::nullopt, Said(Id::PromptInterrupted)};
    case TLineEnd::Newline:
    case TLineEnd::EndOfInput:
        break;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString password = decoder.decode(line.Bytes);
    if (decoder.hasError())
        return {std::nullopt, Said(ForSource(Id::FileNotUtf8, source), Named(source, path))};
    return {password, {}};
}

QString OwnerName(uid_t uid)
{
    if (const passwd* entry = ::getpwuid(uid))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(uid);
}

// Why a password file with these properties is refused; empty when it may be used.
// Only a regular file is read: a pipe or a device could keep the read
// waiting for ever. A symbolic link is followed; what counts is the file it
// leads to, checked again on what was opened.
TMessage FileRefusal(const struct stat& info, const QString& path)
{
    const TMessage named = Value(path);
    if (S_ISDIR(info.st_mode))
        return Said(Id::FileIsFolder, {named});
    if (S_ISFIFO(info.st_mode))
        return Said(Id::FileIsPipe, {named});
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return Said(Id::FileIsDevice, {named});
    if (S_ISSOCK(info.st_mode))
        return Said(Id::FileIsSocket, {named});
    if (!S_ISREG(info.st_mode))
        return Said(Id::FileNotRegular, {named});
    if (info.st_uid != ::geteuid())
        return Said(Id::FileNotYours, {named, Value(OwnerName(info.st_uid)), Value(OwnerName(::geteuid()))});
    if ((info.st_mode & 077) != 0)
        return Said(Id::FileNotPrivate,
                    {named, Value(QString::number(info.st_mode & 07777, 8).rightJustified(4, u'0'))});
    return {};
}

class TFdCloser {
public:
    explicit TFdCloser(int fd) : FFd(fd) {}
    ~TFdCloser() { ::close(FFd); }
    TFdCloser(const TFdCloser&) = delete;
    TFdCloser& operator=(const TFdCloser&) = delete;

private:
    int FFd;
};

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

// The terminal prompt's state for its signal handler: the settings to put
// back and which signal came.
volatile sig_atomic_t gPromptSignal = 0;
int gPromptFd = -1;
struct termios gPromptSaved {};

// Signals that end or stop the program while the prompt waits.
constexpr std::array<int, 5> kPromptSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

extern "C" void PromptSignalHandler(int signal)
{
    gPromptSignal = signal;
    ::tcsetattr(gPromptFd, TCSANOW, &gPromptSaved);  // async-signal-safe
}

// Installs the prompt's handler for each signal the program does not ignore,
// without SA_RESTART so that the waiting read returns; the destructor puts
// the earlier handlers back.
class TPromptSignals {
public:
    TPromptSignals()
    {
        struct sigaction action {};
        action.sa_handler = PromptSignalHandler;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kPromptSignals.size(); ++i) {
            ::sigaction(kPromptSignals[i], nullptr, &FPrevious[i]);
            FInstalled[i] = FPrevious[i].sa_handler != SIG_IGN;
            if (FInstalled[i])
                ::sigaction(kPromptSignals[i], &action, nullptr);
        }
    }
    ~TPromptSignals()
    {
        for (std::size_t i = 0; i < kPromptSignals.size(); ++i)
            if (FInstalled[i])
                ::sigaction(kPromptSignals[i], &FPrevious[i], nullptr);
    }
    TPromptSignals(const TPromptSignals&) = delete;
    TPromptSignals& operator=(const TPromptSignals&) = delete;

private:
    std::array<struct sigaction, kPromptSignals.size()> FPrevious{};
    std::array<bool, kPromptSignals.size()> FInstalled{};
};

// Ctrl+Z at a prompt stops the program, also when it has a handler of its
// own for SIGTSTP (one that holds stops off while the router is being
// changed): the run waits for the user there in any case.
void StopAsUsual()
{
    struct sigaction stop {};
    struct sigaction previous {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, &previous);
    ::raise(SIGTSTP);
    ::sigaction(SIGTSTP, &previous, nullptr);
}

}  // namespace

TMessage PasswordMessage(TPasswordMessageId id, std::vector<TMessage> args)
{
    return TMessage(kTexts[static_cast<int>(id)], std::move(args));
}

QString PasswordPromptText() { return QCoreApplication::translate("Messages", kPrompt); }

TPasswordRead ReadPasswordFromStream(int fd)
{
    return PasswordFromLine(ReadLine(fd, [] { return false; }), TSource::StandardInput);
}

TPasswordRead ReadPasswordFile(const QString& path)
{
    const auto unreadable = [&path] {
        return TPasswordRead{std::nullopt, Said(Id::FileUnreadable, {Value(path), Value(SystemError(errno))})};
    };
    const QByteArray name = QFile::encodeName(path);
    // Checked before opening, so that no pipe or device is opened at all,
    // and again on what was opened, which may have been swapped meanwhile
    // (also behind a symbolic link). The open itself never waits
    // (O_NONBLOCK: a pipe swapped in opens at once and is refused by the
    // second check).
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOENT)
            return {std::nullopt, Said(Id::FileMissing, {Value(path)})};
        return {std::nullopt, Said(Id::FileUnusable, {Value(path), Value(SystemError(errno))})};
    }
    if (const TMessage refusal = FileRefusal(info, path); !refusal.IsNull())
        return {std::nullopt, refusal};
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return unreadable();
    const TFdCloser closer(fd);
    if (::fstat(fd, &info) != 0)
        return unreadable();
    if (const TMessage refusal = FileRefusal(info, path); !refusal.IsNull())
        return {std::nullopt, refusal};
    // A regular file reads the same either way; the line is read as from any stream.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return unreadable();
    return PasswordFromLine(ReadLine(fd, [] { return false; }), TSource::File, path);
}

TPasswordRead PromptPasswordOnTerminal(int inFd, int outFd, const QString& prompt)
{
    struct termios saved {};
    if (::tcgetattr(inFd, &saved) != 0)
        return {std::nullopt, Said(Id::EchoStaysOn, {Value(SystemError(errno))})};
    struct termios silent = saved;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);

    for (;;) {
        gPromptSignal = 0;
        gPromptFd = inFd;
        gPromptSaved = saved;
        TLine line;
        {
            const TPromptSignals handlers;
            // Echo goes off before the prompt shows: what is typed after it is never shown.
            if (::tcsetattr(inFd, TCSAFLUSH, &silent) != 0)
                return {std::nullopt, Said(Id::EchoStaysOn, {Value(SystemError(errno))})};
            WriteAll(outFd, prompt.toUtf8());
            line = ReadLine(inFd, [] { return gPromptSignal != 0; });
            ::tcsetattr(inFd, TCSANOW, &saved);
        }
        WriteAll(outFd, QByteArrayLiteral("\n"));  // the Enter that was not echoed
        const int signal = gPromptSignal;
        if (signal == 0)
            return PasswordFromLine(line, TSource::Terminal);
        // The earlier handlers are back: the signal does what it would have
        // done without the prompt. A stop returns here when the program
        // continues, and the prompt asks again.
        if (signal == SIGTSTP)
            StopAsUsual();
        else
            ::raise(signal);
        if (signal != SIGTSTP || line.End != TLineEnd::Interrupted)
            return PasswordFromLine(line, TSource::Terminal);
    }
}

TPasswordRead ReadPassword(const QString& passwordFile)
{
    if (!passwordFile.isEmpty())
        return ReadPasswordFile(passwordFile);
    if (!::isatty(STDIN_FILENO))
        return ReadPasswordFromStream(STDIN_FILENO);
    const int terminal = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    TPasswordRead read;
    if (terminal < 0) {
        read = PromptPasswordOnTerminal(STDIN_FILENO, STDERR_FILENO, PasswordPromptText());
    } else {
        const TFdCloser closer(terminal);
        read = PromptPasswordOnTerminal(terminal, terminal, PasswordPromptText());
    }
    read.Typed = read.Password.has_value();
    return read;
}
