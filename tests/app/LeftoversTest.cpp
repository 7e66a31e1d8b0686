// Which temporary files of killed runs the program removes at start-up: only
// its own writer's, beside the settings backup and the firmware file.
#include "app/Leftovers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Each name is checked on its own. The settings backup, with or without a time stamp, and the one
// firmware file name count as the program's. The log, another extension, another base name and
// another image name do not.
TEST(Leftovers, TheProgramsOwnTargetsAreTheBackupAndTheFirmwareFile)
{
    struct Case {
        const char* name;
        bool ours;
    };
    for (const Case& c :
         {Case{"SaveRouterSettings.gws", true}, Case{"SaveRouterSettings-20261210-191700.gws", true},
          Case{"WRX-270C2_FW306B01.bin", true}, Case{"norvo-firmware-upgrade.log", false},
          Case{"SaveRouterSettings.txt", false}, Case{"MySettings.gws", false}, Case{"firmware.bin", false}})
        EXPECT_EQ(IsProgramFileTarget(QString::fromLatin1(c.name)), c.ours) << c.name;
}

// Creates or empties the file, then sets its access and modification times to the whole second of
// `when`, so the removal judges its age by that time. If either step fails, the ASSERT returns
// from this helper and fails the test.
void Touch(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const timespec times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Seven files are made: six aged two hours and one a minute old. Only the two stale ".partial-"
// files of program targets are expected to go. The fresh partial, the log's partial, the backup
// itself and the user's copies with other endings all stay.
TEST(Leftovers, OnlyStaleTemporaryFilesOfTheProgramsTargetsGo)
{
    QTemporaryDir folder;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime twoHoursAgo = now.addSecs(-2 * 3600);
    for (const char* name :
         {"SaveRouterSettings.gws", "SaveRouterSettings-20261210-191700.gws.partial-Ab3dE9",
          "WRX-270C2_FW306B01.bin.partial-x1y2z3", "norvo-firmware-upgrade.log.partial-Ab3dE9",
          // A user's own copies beside the backup stay, whatever their ending.
          "SaveRouterSettings.gws.backup", "SaveRouterSettings-before-upgrade.gws.mycopy"})
        Touch(folder.filePath(QString::fromLatin1(name)), twoHoursAgo);
    Touch(folder.filePath(QStringLiteral("SaveRouterSettings.gws.partial-Fresh1")), now.addSecs(-60));

    QStringList removed = RemoveStaleProgramTemporaries(folder.path(), now);

    // The test does not rely on the order of the returned paths, so both sides are sorted before
    // comparing.
    removed.sort();
    EXPECT_EQ(removed, (QStringList{folder.filePath(
                                        QStringLiteral("SaveRouterSettings-20261210-191700.gws.partial-Ab3dE9")),
                                    folder.filePath(QStringLiteral("WRX-270C2_FW306B01.bin.partial-x1y2z3"))}));
    // entryList gives bare names rather than paths, so the expected list below holds names, sorted
    // the same way.
    QStringList left = QDir(folder.path()).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{"SaveRouterSettings-before-upgrade.gws.mycopy", "SaveRouterSettings.gws",
                                 "SaveRouterSettings.gws.backup", "SaveRouterSettings.gws.partial-Fresh1",
                                 "norvo-firmware-upgrade.log.partial-Ab3dE9"}));
}

}  // namespace
