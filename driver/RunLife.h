// The life of a run of router work, the same for every front end (the
// window, the command line): the lock that keeps two runs on one PC from
// talking to routers at once, whether a run is going on and whether the
// router is being changed, the logout hold while it is, and the one answer
// to a request to end or stop the program. The driver owns one; the views
// ask it and render what it decides.
#pragma once

#include "base/Exception.h"
#include "driver/EndRequest.h"

#include <QString>

#include <functional>
#include <memory>

class IUpgraderView;

// What taking the run lock gave: the lock, held while Lock lives, or why not.
struct TRunLockTaken {
    enum class TState { Taken, Held, CannotCreate };
    TState State = TState::Taken;
    std::shared_ptr<void> Lock;
    QString Folder;  // CannotCreate: the folder the lock file could not be made in
};
using TTakeRunLock = std::function<TRunLockTaken()>;
// Takes the lock file at path (by default the user's, see TRunLock).
TRunLockTaken TakeRunLockAt(const QString& path);
TRunLockTaken TakeUsersRunLock();

// A run refused before it began; nothing was sent to any router.
class ERunRefused : public Exception {
public:
    ERunRefused(TRunLockTaken::TState why, TMessage text) : Exception(std::move(text)), Why(why) {}
    TRunLockTaken::TState Why;
};

// Ends the process at once with exitCode: no destructor runs, as they would
// go back into the run's code; what must not stay (unfinished temporary
// files) is removed, output flushed, the rest closed by the kernel.
[[noreturn]] void EndProgramAtOnce(int exitCode);

class TRunLife {
public:
    explicit TRunLife(IUpgraderView& view);
    TRunLife(const TRunLife&) = delete;
    TRunLife& operator=(const TRunLife&) = delete;

    // Seams, replaced by the front ends and tests.
    void SetTakeRunLock(TTakeRunLock take) { takeLock_ = std::move(take); }
    void SetEndProgramNow(std::function<void(int exitCode)> endNow) { endNow_ = std::move(endNow); }
    // Held from the first router change to the last (the desktop's logout).
    void SetLogoutHold(std::function<std::shared_ptr<void>()> hold) { holdLogout_ = std::move(hold); }

    // One run of router work while it lives; runs inside it (a window
    // handler's run around the driver's) share the outer one's lock.
    class TRun {
    public:
        explicit TRun(TRunLife& life) : life_(&life) {}
        TRun(TRun&& other) noexcept : life_(std::exchange(other.life_, nullptr)) {}
        TRun& operator=(TRun&&) = delete;
        TRun(const TRun&) = delete;
        ~TRun();

    private:
        TRunLife* life_;
    };
    // Begins a run: takes the lock unless an outer run holds it. Throws
    // ERunRefused (words for the user) when another run holds it or the lock
    // file cannot be made: then no run begins.
    [[nodiscard]] TRun BeginRun();
    bool Running() const { return runs_ > 0; }

    // The router is being changed between these (see TRouterChange).
    void RouterChangeStarted();
    void RouterChangeEnded();
    bool RouterChanging() const { return changes_ > 0; }
    // How many router changes have begun, ever.
    int RouterChangesSeen() const { return changesSeen_; }

    // A request to end the program (a close, a signal, a logout's end): who
    // names it in the support log, exitCode is the exit status if the
    // program ends at once. Refused while the router is being changed; ended
    // at once during a run that has not changed it yet (tell hears the
    // answer first, so a view can say so); Close otherwise, for the view to
    // close as usual.
    TEndAnswer EndRequested(const QString& who, int exitCode,
                            const std::function<void(TEndAnswer)>& tell = {});
    // A request to stop (Ctrl+Z, a background job at its terminal), named
    // for the log: held off while the router is being changed.
    TStopAnswer StopRequested(const QString& name) const;

private:
    IUpgraderView& view_;
    TTakeRunLock takeLock_;
    std::function<void(int)> endNow_;
    std::function<std::shared_ptr<void>()> holdLogout_;
    std::shared_ptr<void> lock_;
    std::shared_ptr<void> logoutHold_;
    int runs_ = 0;
    int changes_ = 0;
    int changesSeen_ = 0;
};
