#include "cli/BackupCommands.h"

#include "cli/ExitCodes.h"
#include "log/SupportLog.h"

#include <QDir>

QString DescribeBackup(const TBackupEntry& entry)
{
    const QString router = entry.Router.isEmpty() ? QStringLiteral("router not recorded") : entry.Router;
    const QString time =
        entry.Time.isValid() ? entry.Time.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("time unknown");
    const QString version = entry.VersionBefore.isEmpty() ? QStringLiteral("version unknown")
                                                          : QStringLiteral("version ") + entry.VersionBefore;
    const QString state = entry.State == TBackupState::Pending
                              ? QStringLiteral("pending: not put back on the router yet")
                              : QStringLiteral("kept: upgraded, not proven put back (no password)");
    return QStringLiteral("%1  router %2, %3, %4, %5")
        .arg(QDir::toNativeSeparators(entry.File), router, time, version, state);
}

int ListBackups(const TTerminalOutput& output)
{
    const QList<TBackupEntry> entries = TSettingsBackups().Entries();
    if (entries.isEmpty())
        output.Out(QStringLiteral("No settings backups are recorded.\n"));
    for (const TBackupEntry& entry : entries)
        output.Out(DescribeBackup(entry) + QLatin1Char('\n'));
    return ExitCode::Ok;
}

int ForgetBackup(const QString& file, const TTerminalOutput& output)
{
    const TSettingsBackups backups;
    const QString shown = QDir::toNativeSeparators(file);
    if (!backups.IsRecorded(file)) {
        output.Err(QStringLiteral("\"%1\" is not a recorded settings backup; nothing changed.\n").arg(shown));
        return ExitCode::CannotRun;
    }
    backups.Forget(file);
    SupportLogLine(lcCli(), QStringLiteral("Backup let go (file kept): ") + file);
    output.Out(QStringLiteral("The record of \"%1\" is gone; the file itself is kept.\n").arg(shown));
    return ExitCode::Ok;
}
