/*
 * Owns the run lock and counts nested runs and router changes. The first BeginRun takes the lock
 * through takeLock_ (by default TakeUsersRunLock, which wraps a TRunLock), and the last TRun to be
 * destroyed drops it. The first RouterChangeStarted takes the logout hold and the matching last
 * RouterChangeEnded drops it. End and stop requests get their answer from AnswerEndRequest and
 * AnswerStopRequest, are logged, and an EndNow answer calls endNow_, which defaults to
 * EndProgramAtOnce.
 */
#include "driver/RunLife.h"

#include "base/SafeFile.h"
#include "driver/Messages.h"
#include "driver/RunLock.h"
#include "driver/UpgraderView.h"
#include "log/SupportLog.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

TRunLockTaken TakeRunLockAt(const QString& path)
{
    // Shared so that TRunLockTaken can hold it as shared_ptr<void>; on Held or CannotCreate the
    // object is dropped here, and it takes nothing with it.
    auto lock = std::make_shared<TRunLock>(path);
    switch (lock->TryLock()) {
    case TRunLock::TResult::Taken:
        return {TRunLockTaken::TState::Taken, lock, {}};
    case TRunLock::TResult::Held:
        return {TRunLockTaken::TState::Held, nullptr, {}};
    case TRunLock::TResult::CannotCreate:
        break;
    }
    // The folder is reported in native separators for the user's message.
    return {TRunLockTaken::TState::CannotCreate, nullptr,
            QDir::toNativeSeparators(QFileInfo(path).absolutePath())};
}

TRunLockTaken TakeUsersRunLock() { return TakeRunLockAt(TRunLock::DefaultPath()); }

void EndProgramAtOnce(int exitCode)
{
    // std::_Exit does not flush stdio buffers, so every stream is flushed first.
    std::fflush(nullptr);
    RemoveUnfinishedTemporaryFiles();
    std::_Exit(exitCode);
}

TRunLife::TRunLife(IUpgraderView& view)
    : view_(view), takeLock_(TakeUsersRunLock), endNow_([](int exitCode) { EndProgramAtOnce(exitCode); })
{
}

TRunLife::TRun::~TRun()
{
    // A moved-from TRun has a null life_ and does nothing. For example, outer BeginRun sets runs_
    // to 1 and takes the lock, inner sets it to 2; the inner destructor brings it to 1, and the
    // outer one brings it to 0 and releases the lock.
    if (life_ && --life_->runs_ == 0)
        life_->lock_.reset();
}

TRunLife::TRun TRunLife::BeginRun()
{
    if (runs_ == 0) {
        // The lock is taken only by the outermost run; a refusal throws before runs_ is
        // incremented, so the count stays unchanged.
        const TRunLockTaken taken = takeLock_();
        switch (taken.State) {
        case TRunLockTaken::TState::Taken:
            lock_ = taken.Lock;
            break;
        case TRunLockTaken::TState::Held:
            SupportLogLine(lcDriver(), QStringLiteral("Run refused: another run on this PC holds the lock"));
            throw ERunRefused(taken.State, Message(TMessageId::RunLocked));
        case TRunLockTaken::TState::CannotCreate:
            // Unguarded, a second run could change the same router at once.
            SupportLogLine(lcDriver(), QStringLiteral("Run refused: no lock file can be made in ") + taken.Folder);
            throw ERunRefused(taken.State, Message(TMessageId::RunLockUnavailable, {Value(taken.Folder)}));
        }
    }
    ++runs_;
    return TRun(*this);
}

void TRunLife::RouterChangeStarted()
{
    ++changesSeen_;
    // Tests the count before the increment, so only the first of nested changes takes the hold;
    // changesSeen_ counts every change.
    if (changes_++ == 0 && holdLogout_)
        logoutHold_ = holdLogout_();
    view_.RouterChangeStarted();
}

void TRunLife::RouterChangeEnded()
{
    if (--changes_ == 0)
        logoutHold_.reset();
    view_.RouterChangeEnded();
}

TEndAnswer TRunLife::EndRequested(const QString& who, int exitCode, const std::function<void(TEndAnswer)>& tell)
{
    const TEndAnswer answer = AnswerEndRequest(RouterChanging(), Running());
    switch (answer) {
    case TEndAnswer::Refuse:
        SupportLogLine(lcDriver(), who + QStringLiteral(" refused: the router is being changed"));
        break;
    case TEndAnswer::EndNow:
        SupportLogLine(lcDriver(), who + QStringLiteral(": ending the program now; nothing on the router has changed"));
        break;
    case TEndAnswer::Close:
        SupportLogLine(lcDriver(), who + QStringLiteral(": ending the program"));
        break;
    }
    // tell runs before endNow_ because EndProgramAtOnce never returns.
    if (tell)
        tell(answer);
    // The run's code must not go on to the router's first change.
    if (answer == TEndAnswer::EndNow)
        endNow_(exitCode);
    return answer;
}

TStopAnswer TRunLife::StopRequested(const QString& name) const
{
    // Only answers and logs; it changes no state.
    const TStopAnswer answer = AnswerStopRequest(RouterChanging());
    SupportLogLine(lcDriver(), answer == TStopAnswer::Stop
                                   ? name + QStringLiteral(": stopping the program")
                                   : name + QStringLiteral(" held off: the router is being changed"));
    return answer;
}
