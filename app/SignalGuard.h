// Signals from outside that would end or stop the program wherever it is,
// also in the middle of flashing the router:
//  - requests to end it: SIGTERM (kill, a logout, a shutdown), SIGINT
//    (Ctrl+C in a terminal), SIGHUP (the terminal went away), SIGQUIT
//    (Ctrl+\ in a terminal);
//  - requests to stop it: SIGTSTP (Ctrl+Z), SIGTTIN and SIGTTOU (a job in
//    the background that reads or writes its terminal).
// While a TSignalGuard lives they arrive in the event loop instead, as
// Received(signal) and StopRequested(signal), and the program decides what
// they get. The handler only writes the signal's number into a pipe, which is
// all a signal handler may safely do; a socket notifier reads it.
//
// A signal the program was started with ignored (nohup ignores SIGHUP) stays
// ignored: the guard leaves it alone.
#pragma once

#include "base/Message.h"

#include <QObject>
#include <QString>

#include <array>
#include <csignal>
#include <functional>

class QSocketNotifier;
class QTimer;

class TSignalGuard : public QObject {
    Q_OBJECT
public:
    static constexpr std::array<int, 4> Signals{SIGTERM, SIGINT, SIGHUP, SIGQUIT};
    static constexpr std::array<int, 3> StopSignals{SIGTSTP, SIGTTIN, SIGTTOU};

    // Needs the application object. Throws Exception when the pipe or a
    // handler cannot be set up. One guard at a time.
    explicit TSignalGuard(QObject* parent = nullptr);
    // Puts the handling from before back.
    ~TSignalGuard() override;
    TSignalGuard(const TSignalGuard&) = delete;
    TSignalGuard& operator=(const TSignalGuard&) = delete;

    // Whether the guard handles signalNumber: false for one the program
    // was started with ignored.
    bool Handles(int signalNumber) const;

    // Answers StopRequested with a stop: the program stops as the signal
    // would have stopped it without the guard, and returns here once it
    // is continued (SIGCONT, fg), with the guard's handler back.
    void StopNow(int signalNumber);

    // Answers StopRequested by going on. SIGTTIN and SIGTTOU keep coming
    // for as long as the job touches its terminal from the background: they
    // stay ignored (a background write then goes through, a read fails)
    // until stillHeld answers false, asked twice a second. SIGTSTP comes
    // once for each Ctrl+Z and is caught again at once.
    void HoldOff(int signalNumber, std::function<bool()> stillHeld);

signals:
    void Received(int signalNumber);
    void StopRequested(int signalNumber);

private:
    void ReadPipe();
    // False, with errno set, when the handler cannot be set.
    bool Install(std::size_t index);
    void ReleaseHeld();

    static constexpr std::size_t kCount = Signals.size() + StopSignals.size();
    static int SignalAt(std::size_t index);
    static std::size_t IndexOf(int signalNumber);

    int readEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* holdTimer_ = nullptr;
    std::function<bool()> stillHeld_;
    std::array<struct sigaction, kCount> previous_{};
    std::array<bool, kCount> installed_{};
};

// "SIGTERM", "SIGINT", "SIGHUP", "SIGQUIT", "SIGTSTP", "SIGTTIN",
// "SIGTTOU", or "signal N".
QString SignalName(int signalNumber);

// A stop request in words for the user: "Ctrl+Z (SIGTSTP)", "A background
// read of the terminal (SIGTTIN)", "A background write to the terminal
// (SIGTTOU)"; any other signal by its name.
TMessage StopRequestName(int signalNumber);

// The line that tells the user a stop request waits until the router's
// change is over.
TMessage StopHeldOffLine(int signalNumber);

// Writes to a reader that has gone (a closed pipe or terminal on standard
// output or error) fail with EPIPE instead of ending the program, for the
// whole process.
void IgnoreBrokenPipes();
