/*
 * Lists the recorded settings backups and forgets one on request, for the command line. Each
 * backup becomes one message line rendered by ShownText, and each function returns an exit code.
 * Forgetting drops only the record and keeps the file on disk.
 */
#include "cli/BackupCommands.h"

#include "cli/CliMessages.h"
#include "cli/ExitCodes.h"
#include "driver/MessageText.h"
#include "driver/Messages.h"
#include "log/SupportLog.h"

#include <QDir>

namespace {

QString Line(const TMessage& message) { return ShownText(message) + QLatin1Char('\n'); }

}  // namespace

TMessage DescribeBackup(const TBackupEntry& entry)
{
    using Id = TCliMessageId;
    // Each missing field gets a message of its own rather than an empty value, so BackupLine
    // always receives five arguments.
    const TMessage router =
        entry.Router.isEmpty() ? CliMessage(Id::RouterNotRecorded) : CliMessage(Id::RouterNamed, {Value(entry.Router)});
    const TMessage time = entry.Time.isValid() ? Value(entry.Time.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                                               : CliMessage(Id::TimeUnknown);
    const TMessage version = entry.VersionBefore.isEmpty() ? CliMessage(Id::VersionUnknown)
                                                           : CliMessage(Id::VersionNamed, {Value(entry.VersionBefore)});
    const TMessage state = CliMessage(entry.State == TBackupState::Pending ? Id::StatePending : Id::StateKept);
    // Only the shown path uses native separators; the lookups use the path as recorded.
    return CliMessage(Id::BackupLine, {Value(QDir::toNativeSeparators(entry.File)), router, time, version, state});
}

int ListBackups(const TTerminalOutput& output)
{
    const QList<TBackupEntry> entries = TSettingsBackups().Entries();
    // An empty list still returns Ok, after one line saying so.
    if (entries.isEmpty())
        output.Out(Line(CliMessage(TCliMessageId::NoBackups)));
    for (const TBackupEntry& entry : entries)
        output.Out(Line(DescribeBackup(entry)));
    return ExitCode::Ok;
}

int ForgetBackup(const QString& file, const TTerminalOutput& output)
{
    const TSettingsBackups backups;
    const TMessage shown = Value(QDir::toNativeSeparators(file));
    // An unrecorded path goes to stderr with CannotRun and changes nothing.
    if (!backups.IsRecorded(file)) {
        output.Err(Line(CliMessage(TCliMessageId::NotARecordedBackup, {shown})));
        return ExitCode::CannotRun;
    }
    backups.Forget(file);
    // The support log records the path as given, not its native form.
    SupportLogLine(lcCli(), QStringLiteral("Backup let go (file kept): ") + file);
    output.Out(Line(CliMessage(TCliMessageId::BackupLetGo, {shown})));
    return ExitCode::Ok;
}
