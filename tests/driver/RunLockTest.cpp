// The lock that keeps two runs on one PC from changing routers at once.
#include "driver/RunLife.h"
#include "driver/utNorvoFirmwareUpgrader.h"
#include "tests/driver/FakeUpgraderView.h"
#include "driver/RunLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test gets a fresh temporary folder, so every lock file starts absent and no test meets
// another's lock.
class RunLock : public ::testing::Test {
protected:
    QString Path() const { return dir.filePath(QStringLiteral("run.lock")); }
    QTemporaryDir dir;
};

TEST_F(RunLock, OneRunAtATime)
{
    TRunLock first(Path());
    ASSERT_EQ(first.TryLock(), TRunLock::TResult::Taken);
    EXPECT_TRUE(first.Held());
    // Asking again through the same object answers Taken, while a second object on the same path
    // below gets Held and stays unheld.
    EXPECT_EQ(first.TryLock(), TRunLock::TResult::Taken);  // its holder asking again

    TRunLock second(Path());
    EXPECT_EQ(second.TryLock(), TRunLock::TResult::Held);
    EXPECT_FALSE(second.Held());
}

TEST_F(RunLock, ReleasedWhenItsHolderGoes)
{
    {
        TRunLock first(Path());
        ASSERT_EQ(first.TryLock(), TRunLock::TResult::Taken);
    }
    // Destroying the holder removes the lock file itself, not only the lock, so the path is free
    // for a new holder.
    EXPECT_FALSE(QFile::exists(Path()));
    TRunLock second(Path());
    EXPECT_EQ(second.TryLock(), TRunLock::TResult::Taken);
}

// A long run keeps its lock: only an ended holder makes it stale.
TEST_F(RunLock, AnOldLockOfALiveRunStaysHeld)
{
    TRunLock first(Path());
    ASSERT_EQ(first.TryLock(), TRunLock::TResult::Taken);
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The lock file is dated three hours back; a second lock still answers Held, so age alone
    // never makes a lock stale while its holder lives.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3 * 3600), QFileDevice::FileModificationTime));
    file.close();

    TRunLock second(Path());
    EXPECT_EQ(second.TryLock(), TRunLock::TResult::Held);
}

TEST_F(RunLock, ALockOfAnEndedProcessIsTakenOver)
{
    // The forked child takes the lock and exits without releasing it; exit code 0 reports Taken, 1
    // anything else.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* lock = new TRunLock(Path());  // never released: the process ends holding it
        ::_exit(lock->TryLock() == TRunLock::TResult::Taken ? 0 : 1);
    }
    int status = 0;
    // Reaping the child ensures its process has ended; the lock file must still exist, so the next
    // lock takes over a leftover file rather than an empty path.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(Path()));

    TRunLock next(Path());
    EXPECT_EQ(next.TryLock(), TRunLock::TResult::Taken);
}

// Unguarded, a second run could change the same router at the same time:
// a lock that cannot be made refuses the run, naming the folder.
TEST_F(RunLock, AFolderWithoutWriteAccessRefusesTheRunNamingTheFolder)
{
    // The parent folder does not exist, so no lock file can be made; TakeRunLockAt reports that
    // folder, the path without its file name.
    const QString path = dir.filePath(QStringLiteral("no such folder/run.lock"));
    TRunLock lock(path);
    EXPECT_EQ(lock.TryLock(), TRunLock::TResult::CannotCreate);
    EXPECT_FALSE(lock.Held());
    const TRunLockTaken taken = TakeRunLockAt(path);
    EXPECT_EQ(taken.State, TRunLockTaken::TState::CannotCreate);
    EXPECT_EQ(taken.Folder, dir.filePath(QStringLiteral("no such folder")));
}

TEST(RunLockPath, LiesInTheUsersRuntimeFolder)
{
    QTemporaryDir runtime;
    // The runtime variable is saved, pointed at a temporary folder so DefaultPath resolves inside
    // it, then restored.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_EQ(TRunLock::DefaultPath(), QDir(runtime.path()).filePath(QStringLiteral("norvo-firmware-upgrade.lock")));
    qputenv("XDG_RUNTIME_DIR", saved);
}

}  // namespace

namespace {

// The run's life as every front end meets it: one lock for nested runs, the
// answer to a request to end by the run's state, the logout held while the
// router is being changed.
TEST(RunLife, NestedRunsShareOneLockAndEndRequestsFollowTheRunsState)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.lock"));
    drivertest::TFakeUpgraderView view;
    TRunLife life(view);
    // The lock is taken at the test's own path, so separate TRunLock objects can probe whether the
    // run holds it.
    life.SetTakeRunLock([&] { return TakeRunLockAt(path); });
    std::vector<int> ended;
    life.SetEndProgramNow([&](int exitCode) { ended.push_back(exitCode); });
    int holds = 0, released = 0;
    // The hold counts calls and returns a handle whose deleter counts releases, showing that two
    // nested router changes share one hold, released when both end.
    life.SetLogoutHold([&] {
        ++holds;
        return std::shared_ptr<void>(nullptr, [&](void*) { ++released; });
    });

    // With no run begun, an end request is answered Close.
    EXPECT_EQ(life.EndRequested(QStringLiteral("SIGTERM"), 143), TEndAnswer::Close);
    {
        const TRunLife::TRun outer = life.BeginRun();
        EXPECT_EQ(TRunLock(path).TryLock(), TRunLock::TResult::Held);
        {
            const TRunLife::TRun inner = life.BeginRun();  // no second lock asked for
        }
        EXPECT_EQ(TRunLock(path).TryLock(), TRunLock::TResult::Held) << "the outer run still holds it";
        // Inside a run with no router change open, SIGINT answers EndNow and hands its exit code
        // 130 to the end callback.
        EXPECT_EQ(life.EndRequested(QStringLiteral("SIGINT"), 130), TEndAnswer::EndNow);
        EXPECT_EQ(ended, std::vector<int>{130});
        {
            TRouterChange change(life);
            const TRouterChange nested(life);
            // While a router change is open, termination is refused and a stop is held off.
            EXPECT_EQ(life.EndRequested(QStringLiteral("SIGTERM"), 143), TEndAnswer::Refuse);
            EXPECT_EQ(life.StopRequested(QStringLiteral("Ctrl+Z")), TStopAnswer::HoldOff);
            EXPECT_EQ(holds, 1);
        }
        EXPECT_EQ(released, 1);
        EXPECT_EQ(life.RouterChangesSeen(), 2);
        EXPECT_EQ(view.RouterChanges, 0);
    }
    EXPECT_FALSE(life.Running());
    // Ending the outer run frees the path, and no further end callback has run.
    EXPECT_EQ(TRunLock(path).TryLock(), TRunLock::TResult::Taken) << "released with the outer run";
    EXPECT_EQ(ended, std::vector<int>{130});
}

TEST(RunLife, ARefusedRunBeginsNothing)
{
    drivertest::TFakeUpgraderView view;
    TRunLife life(view);
    // Each refusal state in turn: BeginRun must throw ERunRefused carrying that state, leave no
    // run, and only for CannotCreate quote the folder in its message.
    for (const TRunLockTaken::TState state : {TRunLockTaken::TState::Held, TRunLockTaken::TState::CannotCreate}) {
        life.SetTakeRunLock([&] { return TRunLockTaken{state, nullptr, QStringLiteral("/nowhere")}; });
        try {
            const TRunLife::TRun run = life.BeginRun();
            ADD_FAILURE() << "the run began";
        } catch (const ERunRefused& refused) {
            EXPECT_EQ(refused.Why, state);
            if (state == TRunLockTaken::TState::CannotCreate) {
                EXPECT_NE(std::string(refused.what()).find("\"/nowhere\""), std::string::npos) << refused.what();
            }
        }
        EXPECT_FALSE(life.Running());
    }
}

}  // namespace
