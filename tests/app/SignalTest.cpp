// Signals that ask the program to end (SIGTERM, SIGINT, SIGHUP, SIGQUIT) or
// to stop (SIGTSTP, SIGTTIN, SIGTTOU): how they reach the event loop, that
// one the program was started with ignored stays ignored, and a whole upgrade
// against the simulated router that one of them hits while the router
// restarts. Writes to a reader that has gone never end the program.
#include "tests/support/ProductTexts.h"
#include "app/SignalGuard.h"
#include "base/Exception.h"
#include "log/SupportLog.h"
#include "tests/wizard/WindowRouterRun.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

using windowrouter::RouterRun;

void Deliver(int signalNumber)
{
    ASSERT_EQ(std::raise(signalNumber), 0);
    QCoreApplication::processEvents();
}

TEST(SignalGuard, EachSignalArrivesInTheEventLoopInsteadOfEndingTheProgram)
{
    wizardtest::Application();
    TSignalGuard guard;
    std::vector<int> received;
    QObject::connect(&guard, &TSignalGuard::Received, [&](int signalNumber) { received.push_back(signalNumber); });
    for (int signalNumber : TSignalGuard::Signals)
        Deliver(signalNumber);
    EXPECT_EQ(received, std::vector<int>(TSignalGuard::Signals.begin(), TSignalGuard::Signals.end()));
}

TEST(SignalGuard, EachStopRequestArrivesInTheEventLoopInsteadOfStoppingTheProgram)
{
    wizardtest::Application();
    TSignalGuard guard;
    std::vector<int> received, stops;
    QObject::connect(&guard, &TSignalGuard::Received, [&](int signalNumber) { received.push_back(signalNumber); });
    QObject::connect(&guard, &TSignalGuard::StopRequested, [&](int signalNumber) { stops.push_back(signalNumber); });
    for (int signalNumber : TSignalGuard::StopSignals)
        Deliver(signalNumber);
    EXPECT_EQ(stops, std::vector<int>(TSignalGuard::StopSignals.begin(), TSignalGuard::StopSignals.end()));
    EXPECT_TRUE(received.empty());
}

std::vector<int> AllGuarded()
{
    std::vector<int> all(TSignalGuard::Signals.begin(), TSignalGuard::Signals.end());
    all.insert(all.end(), TSignalGuard::StopSignals.begin(), TSignalGuard::StopSignals.end());
    return all;
}

void Disposition(int signalNumber, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(::sigaction(signalNumber, &action, nullptr), 0);
}

void (*HandlerOf(int signalNumber))(int)
{
    struct sigaction action {};
    ::sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

TEST(SignalGuard, PutsTheHandlingFromBeforeBackAndTakesOneAtATime)
{
    wizardtest::Application();
    ::signal(SIGHUP, SIG_IGN);  // as under nohup
    const std::vector<int> all = AllGuarded();
    std::vector<struct sigaction> before(all.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(::sigaction(all[i], nullptr, &before[i]), 0);
    {
        TSignalGuard guard;
        EXPECT_THROW(TSignalGuard second, Exception);
        for (const int signalNumber : {SIGTERM, SIGQUIT, SIGTSTP, SIGTTOU}) {
            struct sigaction during {};
            ::sigaction(signalNumber, nullptr, &during);
            EXPECT_NE(during.sa_handler, SIG_DFL) << SignalName(signalNumber).toStdString();
            EXPECT_TRUE(during.sa_flags & SA_RESTART) << "a signal must not break the system call it interrupts";
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(HandlerOf(all[i]), before[i].sa_handler) << SignalName(all[i]).toStdString();
    ::signal(SIGHUP, SIG_DFL);
    TSignalGuard again;  // free for the next one
}

// nohup starts a program with SIGHUP ignored, a service manager or a shell
// script may do so with others: the guard leaves each of them ignored, and
// one that comes is neither answered nor passed on.
TEST(SignalGuard, ASignalIgnoredFromTheStartStaysIgnored)
{
    wizardtest::Application();
    for (const int ignored : AllGuarded()) {
        const std::string name = SignalName(ignored).toStdString();
        Disposition(ignored, SIG_IGN);
        {
            TSignalGuard guard;
            int answered = 0;
            QObject::connect(&guard, &TSignalGuard::Received, [&](int) { ++answered; });
            QObject::connect(&guard, &TSignalGuard::StopRequested, [&](int) { ++answered; });
            EXPECT_EQ(HandlerOf(ignored), SIG_IGN) << name;
            EXPECT_FALSE(guard.Handles(ignored)) << name;
            EXPECT_TRUE(guard.Handles(ignored == SIGTERM ? SIGINT : SIGTERM)) << name;
            Deliver(ignored);
            EXPECT_EQ(answered, 0) << name;
            guard.StopNow(ignored);  // nothing to stop with: it stays ignored
            EXPECT_EQ(HandlerOf(ignored), SIG_IGN) << name;
        }
        EXPECT_EQ(HandlerOf(ignored), SIG_IGN) << name;
        Disposition(ignored, SIG_DFL);
    }
}

// A background job's read or write of its terminal is started again after
// the handler and raises the signal again at once: after the first the
// guard lets the next ones be ignored, so that the job is not caught in that
// loop before its answer comes. Held off, they stay ignored while the hold
// lasts, and are caught again once it ends. SIGTSTP comes once per Ctrl+Z
// and is caught all along.
TEST(SignalGuard, TerminalAccessIsIgnoredFromItsFirstSignalUntilTheHoldEnds)
{
    wizardtest::Application();
    TSignalGuard guard;
    std::vector<int> stops;
    QObject::connect(&guard, &TSignalGuard::StopRequested, [&](int signalNumber) { stops.push_back(signalNumber); });
    const auto caught = HandlerOf(SIGTTOU);
    ASSERT_NE(caught, SIG_IGN);
    for (const int access : {SIGTTIN, SIGTTOU}) {
        const std::string name = SignalName(access).toStdString();
        Deliver(access);
        Deliver(access);  // ignored: not answered twice
        EXPECT_EQ(HandlerOf(access), SIG_IGN) << name;
        bool held = true;
        guard.HoldOff(access, [&] { return held; });
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 700)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(HandlerOf(access), SIG_IGN) << name << ": the hold lasts";
        held = false;
        clock.restart();
        while (HandlerOf(access) == SIG_IGN && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(HandlerOf(access), caught) << name << ": caught again after the hold";
    }
    EXPECT_EQ(stops, (std::vector<int>{SIGTTIN, SIGTTOU}));
    stops.clear();
    Deliver(SIGTSTP);
    guard.HoldOff(SIGTSTP, [] { return true; });
    Deliver(SIGTSTP);
    EXPECT_EQ(stops, (std::vector<int>{SIGTSTP, SIGTSTP}));
}

TEST(SignalGuard, NamesEachSignalAndStopRequest)
{
    struct Case {
        int Signal;
        const char* Name;
        const char* StopName;
    };
    for (const Case& c : {Case{SIGTERM, "SIGTERM", "SIGTERM"}, Case{SIGQUIT, "SIGQUIT", "SIGQUIT"},
                          Case{SIGTSTP, "SIGTSTP", "Ctrl+Z (SIGTSTP)"},
                          Case{SIGTTIN, "SIGTTIN", "A background read of the terminal (SIGTTIN)"},
                          Case{SIGTTOU, "SIGTTOU", "A background write to the terminal (SIGTTOU)"}}) {
        EXPECT_EQ(SignalName(c.Signal), QLatin1String(c.Name));
        EXPECT_EQ(StopRequestName(c.Signal).English(), c.StopName);
    }
}

TEST(BrokenPipes, AWriteToAReaderThatHasGoneFailsInsteadOfEndingTheProgram)
{
    IgnoreBrokenPipes();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    errno = 0;
    EXPECT_EQ(::write(fds[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(fds[1]);
}

// A whole express upgrade through the real window against the simulated
// router, with the program's signal routing and a support log.
class SignalDuringRun : public RouterRun, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        RouterRun::SetUp();
        log_ =
            std::make_unique<TSupportLog>(folder_.filePath(QStringLiteral("support.log")), QStringLiteral("=== run"));
    }
    void TearDown() override
    {
        guard_.reset();
        log_.reset();
        RouterRun::TearDown();
    }
    // Routes the signals to the window as the program does.
    void RouteSignals()
    {
        guard_ = std::make_unique<TSignalGuard>();
        QObject::connect(guard_.get(), &TSignalGuard::Received, &Form(), [this](int signalNumber) {
            Form().EndRequested(SignalName(signalNumber), 128 + signalNumber);
        });
    }
    QString Log() const
    {
        return QString::fromUtf8(testsupport::ReadFile(folder_.filePath(QStringLiteral("support.log"))));
    }

private:
    QTemporaryDir folder_;
    std::unique_ptr<TSupportLog> log_;
    std::unique_ptr<TSignalGuard> guard_;
};

TEST_P(SignalDuringRun, InTheRestartWaitIsRefusedAndTheRunFinishes)
{
    const int signalNumber = GetParam();
    const QString name = SignalName(signalNumber);
    Start();
    RouteSignals();
    const std::string settingsBefore = Router().Settings();
    int delivered = 0;
    OnWait = [&] {
        if (delivered++ == 0)
            Deliver(signalNumber);  // the first restart: the new firmware is on, the settings are not back
    };

    PressNext(QStringLiteral("admin"));

    EXPECT_GT(delivered, 0);
    EXPECT_TRUE(Seams().EndedPrograms.empty());
    EXPECT_EQ(OutcomeText(), windowrouter::Text(ProductTexts::UpgradeSucceeded.c_str()));
    EXPECT_EQ(Router().FirmwareVersion(), "3.6");
    EXPECT_EQ(Router().Settings(), settingsBefore);
    EXPECT_TRUE(Form().isVisible());
    EXPECT_TRUE(Log().contains(name + QStringLiteral(" refused: the router is being changed"))) << Log().toStdString();

    // After the outcome the same request closes the program as usual.
    Deliver(signalNumber);
    EXPECT_FALSE(Form().isVisible());
    EXPECT_TRUE(Seams().EndedPrograms.empty());
    EXPECT_TRUE(Log().contains(name + QStringLiteral(": closing the program")));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringRun, ::testing::ValuesIn(TSignalGuard::Signals),
                         [](const auto& info) { return SignalName(info.param).toStdString(); });

}  // namespace
