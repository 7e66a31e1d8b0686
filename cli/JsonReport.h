// --json: what a command-line run does, for scripts, as JSON Lines on
// standard output (one compact object per line, UTF-8 with every character
// beyond ASCII escaped). Every object has "schema": 1 and an "event": a
// "notice" before the run, a "step" when a status step starts, and one
// "result" as the last line, whatever the run ends on. The names and the
// identifiers are stable: README.md and the manual page list them.
#pragma once

#include "base/Message.h"
#include "cli/TerminalOutput.h"
#include "driver/SettingsBackups.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

inline constexpr int JsonSchema = 1;

// The final object's contents; an empty string is written as null.
struct TJsonResult {
    QString Result;  // stable identifier: "upgraded", "login-failed", ...
    int ExitStatus = 0;
    QString Router;
    QString FirmwareBefore;
    QString FirmwareAfter;
    QString BackupFile;   // this run's backup, when one is kept
    QString BackupState;  // "pending" or "kept"
    // --check: whether the router runs the carried version (null: unknown);
    // none for the other runs.
    std::optional<QJsonValue> Current;
    // Only on failure: what went wrong. ErrorId replaces the message's own
    // identifier where the run knows better (a prompt it may not show).
    TMessage Error;
    QString ErrorId;
    QString Detail;  // the transport's own words; empty: null
};

// One object as one line: compact, non-ASCII characters as \u escapes, so
// the line reads the same in any locale.
QString JsonLine(const QJsonObject& object);
// A recorded settings backup: file, router, time (UTC), state.
QJsonObject JsonBackupEntry(const TBackupEntry& entry);
QJsonArray JsonBackupEntries(const QList<TBackupEntry>& entries);
// The final object; pending_backups lists entries.
QJsonObject JsonResultObject(const TJsonResult& result, const QList<TBackupEntry>& entries);
// The final object of a command line that could not be understood (exit
// status 2), with the message it printed.
QString JsonUsageResult(const QString& message, int exitStatus);

// --list-backups --json: one result object ("backups-listed") with the
// recorded backups as "backups". Exit status 0.
int ListBackupsAsJson(const TTerminalOutput& output);

class TJsonReport {
public:
    // Lines go to output.Out; the times come from output.UtcNow and the
    // seconds since the run started (now) from output.Clock. quiet: only the
    // final object.
    TJsonReport(TTerminalOutput output, bool quiet);

    void Notice(const TMessage& text);
    void Step(const TMessage& text);
    // Writes the final object, once: later calls are ignored.
    void Finish(const TJsonResult& result, const QList<TBackupEntry>& entries);
    bool Finished() const { return finished_; }

private:
    void Write(const QJsonObject& object);

    TTerminalOutput output_;
    bool quiet_;
    std::int64_t start_ = 0;
    bool finished_ = false;
};
