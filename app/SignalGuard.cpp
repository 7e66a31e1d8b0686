#include "app/SignalGuard.h"

#include "base/Exception.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <pthread.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace {

// The stop requests' words for the user and the line that holds one off.
const TTextSource kStopTexts[] = {
    {"Messages", "stop-keyboard", QT_TRANSLATE_NOOP("Messages", "Ctrl+Z (SIGTSTP)")},
    {"Messages", "stop-background-read", QT_TRANSLATE_NOOP("Messages", "A background read of the terminal (SIGTTIN)")},
    {"Messages", "stop-background-write",
     QT_TRANSLATE_NOOP("Messages", "A background write to the terminal (SIGTTOU)")},
    {"Messages", "stop-held-off",
     QT_TRANSLATE_NOOP("Messages", "%1 held off: the router is being changed; the run goes on.")},
};

// The pipe's write end, for the handler; -1 while no guard lives.
volatile sig_atomic_t writeEnd = -1;

void WriteSignalNumber(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full pipe drops the number: requests enough are waiting already.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = savedErrno;
}

// SIGTTIN and SIGTTOU come from a read or write of the terminal by a job in
// the background. That read or write is started again after the handler
// (SA_RESTART) and would raise the signal again, without end, before the
// event loop could answer: the handler lets the next ones be ignored, so
// that the write goes through and the read fails, until the answer comes.
void WriteTerminalAccess(int signalNumber)
{
    WriteSignalNumber(signalNumber);
    const int savedErrno = errno;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(signalNumber, &ignore, nullptr);  // async-signal-safe
    errno = savedErrno;
}

[[noreturn]] void CannotGuard(const char* what)
{
    throw Exception(std::string("Cannot catch end-of-program signals: ") + what + ": " + std::strerror(errno));
}

}  // namespace

int TSignalGuard::SignalAt(std::size_t index)
{
    return index < Signals.size() ? Signals[index] : StopSignals[index - Signals.size()];
}

std::size_t TSignalGuard::IndexOf(int signalNumber)
{
    for (std::size_t i = 0; i < kCount; ++i)
        if (SignalAt(i) == signalNumber)
            return i;
    return kCount;
}

TSignalGuard::TSignalGuard(QObject* parent) : QObject(parent)
{
    if (writeEnd >= 0)
        throw Exception("Cannot catch end-of-program signals: they are caught already");
    if (!QCoreApplication::instance())
        throw Exception("Cannot catch end-of-program signals: no application object");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        CannotGuard("pipe2");
    readEnd_ = fds[0];
    writeEnd = fds[1];
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TSignalGuard::ReadPipe);
    holdTimer_ = new QTimer(this);
    holdTimer_->setInterval(500);
    connect(holdTimer_, &QTimer::timeout, this, [this] {
        if (!stillHeld_ || !stillHeld_())
            ReleaseHeld();
    });

    for (std::size_t i = 0; i < kCount; ++i) {
        // A signal ignored from the start (nohup, a service manager) was
        // meant to be: it stays so.
        if (::sigaction(SignalAt(i), nullptr, &previous_[i]) != 0 || previous_[i].sa_handler == SIG_IGN)
            continue;
        installed_[i] = true;
        if (!Install(i)) {
            const int error = errno;
            for (std::size_t j = 0; j <= i; ++j)
                if (installed_[j])
                    ::sigaction(SignalAt(j), &previous_[j], nullptr);
            ::close(std::exchange(readEnd_, -1));
            ::close(writeEnd);
            writeEnd = -1;
            errno = error;
            CannotGuard("sigaction");
        }
    }
}

TSignalGuard::~TSignalGuard()
{
    for (std::size_t i = 0; i < kCount; ++i)
        if (installed_[i])
            ::sigaction(SignalAt(i), &previous_[i], nullptr);
    delete notifier_;
    ::close(readEnd_);
    ::close(writeEnd);
    writeEnd = -1;
}

bool TSignalGuard::Install(std::size_t index)
{
    const int signalNumber = SignalAt(index);
    struct sigaction action {};
    action.sa_handler = signalNumber == SIGTTIN || signalNumber == SIGTTOU ? WriteTerminalAccess : WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // interrupted system calls go on
    return ::sigaction(signalNumber, &action, nullptr) == 0;
}

bool TSignalGuard::Handles(int signalNumber) const
{
    const std::size_t index = IndexOf(signalNumber);
    return index < kCount && installed_[index];
}

void TSignalGuard::StopNow(int signalNumber)
{
    const std::size_t index = IndexOf(signalNumber);
    if (index < Signals.size() || index >= kCount || !installed_[index])
        return;
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(signalNumber, &stop, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    // The default action stops the whole process here; the call returns
    // once it is continued. (The kernel drops it for a process group no
    // shell could continue, and then the program simply goes on.)
    ::raise(signalNumber);
    Install(index);
}

void TSignalGuard::HoldOff(int signalNumber, std::function<bool()> stillHeld)
{
    if (signalNumber != SIGTTIN && signalNumber != SIGTTOU)
        return;
    stillHeld_ = std::move(stillHeld);
    holdTimer_->start();
}

void TSignalGuard::ReleaseHeld()
{
    holdTimer_->stop();
    stillHeld_ = nullptr;
    for (const int signalNumber : {SIGTTIN, SIGTTOU}) {
        const std::size_t index = IndexOf(signalNumber);
        if (installed_[index])
            Install(index);
    }
}

void TSignalGuard::ReadPipe()
{
    unsigned char numbers[64];
    ssize_t count;
    while ((count = ::read(readEnd_, numbers, sizeof numbers)) > 0)
        for (ssize_t i = 0; i < count; ++i) {
            if (IndexOf(numbers[i]) < Signals.size())
                emit Received(numbers[i]);
            else
                emit StopRequested(numbers[i]);
        }
}

QString SignalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    case SIGQUIT:
        return QStringLiteral("SIGQUIT");
    case SIGTSTP:
        return QStringLiteral("SIGTSTP");
    case SIGTTIN:
        return QStringLiteral("SIGTTIN");
    case SIGTTOU:
        return QStringLiteral("SIGTTOU");
    default:
        return QStringLiteral("signal %1").arg(signalNumber);
    }
}

TMessage StopRequestName(int signalNumber)
{
    switch (signalNumber) {
    case SIGTSTP:
        return TMessage(kStopTexts[0]);
    case SIGTTIN:
        return TMessage(kStopTexts[1]);
    case SIGTTOU:
        return TMessage(kStopTexts[2]);
    default:
        return TMessage::Value(SignalName(signalNumber).toStdString());
    }
}

TMessage StopHeldOffLine(int signalNumber) { return TMessage(kStopTexts[3], {StopRequestName(signalNumber)}); }

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }
