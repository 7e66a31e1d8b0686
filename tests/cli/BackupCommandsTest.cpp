// --list-backups and --forget-backup over several runs' records: every
// recorded backup listed with its router, time, version and state; letting
// one go removes its record and never the file.
#include "cli/BackupCommands.h"
#include "cli/ExitCodes.h"
#include "driver/ProgramFiles.h"
#include "tests/support/Files.h"
#include "tests/support/UserFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Collects what a command writes to each of its two streams. The lambdas capture `this`, so the
// Captured must outlive every call made with its output.
struct Captured {
    QString out, err;
    TTerminalOutput Output()
    {
        TTerminalOutput output;
        output.Out = [this](const QString& text) { out += text; };
        output.Err = [this](const QString& text) { err += text; };
        return output;
    }
};

class BackupCommands : public ::testing::Test {
protected:
    // The test's own user folders are set first, so records never reach the real home. A
    // QCoreApplication is made only if none exists yet, and records are cleared so earlier tests
    // do not show up in the listings.
    void SetUp() override
    {
        testsupport::UserFolders();
        static int argc = 1;
        static char name[] = "backup-commands-test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);  // lives until the process ends
        TSettingsBackups().ForgetAll();
    }
    void TearDown() override
    {
        TSettingsBackups().ForgetAll();
        // An empty function puts back the clock that the test fixed for recording.
        ProgramFiles::SetClock({});
    }
    // Writes a small file in the test's folder and returns its full path, which is the form the
    // records and the listing lines use.
    QString Backup(const char* name)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        testsupport::WriteFile(path, "settings");
        return path;
    }
    QTemporaryDir folder;
};

// With nothing recorded, the listing prints one sentence and succeeds. Two records then follow,
// each stamped by a fixed clock. Forgetting one removes only its record and leaves its file in
// place.
TEST_F(BackupCommands, ListShowsEveryRecordThenForgetLetsOneGoAndKeepsItsFile)
{
    Captured none;
    EXPECT_EQ(ListBackups(none.Output()), ExitCode::Ok);
    EXPECT_EQ(none.out, "No settings backups are recorded.\n");

    // Two runs: one failed (pending), one upgraded without a password (kept).
    ProgramFiles::SetClock([] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
    const QString pending = Backup("SaveRouterSettings.gws");
    TSettingsBackups().Record(pending, "192.168.0.1", "3.5");
    ProgramFiles::SetClock([] { return QDateTime(QDate(2026, 12, 13), QTime(8, 15)); });
    const QString kept = Backup("SaveRouterSettings-20261213-081500.gws");
    TSettingsBackups().Record(kept, "192.168.1.1", "3.4");
    // This turns the second record from pending into kept, which changes the state text at the end
    // of its line.
    TSettingsBackups().MarkKeptUnproven(kept);

    Captured listed;
    EXPECT_EQ(ListBackups(listed.Output()), ExitCode::Ok);
    // SkipEmptyParts drops the empty piece after the final newline, so two records give exactly
    // two lines.
    const QStringList lines = listed.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << listed.out.toStdString();
    EXPECT_EQ(lines[0], pending + "  router 192.168.0.1, 2026-12-12 09:30, version 3.5, pending: not put back on the "
                                  "router yet");
    EXPECT_EQ(lines[1], kept + "  router 192.168.1.1, 2026-12-13 08:15, version 3.4, kept: upgraded, not proven "
                               "put back (no password)");

    Captured forgot;
    EXPECT_EQ(ForgetBackup(pending, forgot.Output()), ExitCode::Ok);
    EXPECT_TRUE(QFileInfo::exists(pending));
    EXPECT_EQ(TSettingsBackups().Entries().size(), 1);
    Captured again;
    // The record is already gone, so the same call now fails with CannotRun and writes its reason
    // to the error stream.
    EXPECT_EQ(ForgetBackup(pending, again.Output()), ExitCode::CannotRun);
    EXPECT_TRUE(again.err.contains("is not a recorded settings backup"));
    EXPECT_TRUE(QFileInfo::exists(pending));
}

// A record from an earlier version of the program holds only the file: the
// line says what is not known, each once.
TEST_F(BackupCommands, ARecordWithoutDetailsSaysWhatIsNotKnown)
{
    const QString old = Backup("SaveRouterSettings.gws");
    // Writes the older key directly, holding only the file path. The listing must still show it as
    // pending, and must name each missing detail once.
    QSettings(QStringLiteral("norvo"), QStringLiteral("firmware-upgrade"))
        .setValue(QStringLiteral("PendingSettingsBackups"), QStringList{old});
    Captured listed;
    EXPECT_EQ(ListBackups(listed.Output()), ExitCode::Ok);
    EXPECT_EQ(listed.out, old + "  router not recorded, time unknown, version unknown, pending: not put back on the "
                                "router yet\n");
}

}  // namespace
