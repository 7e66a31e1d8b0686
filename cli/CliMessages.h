// The command line's own texts for the user, one row each (see
// base/Message.h): the last line of a run and the notices before it.
#pragma once

#include "base/Message.h"

#include <vector>

enum class TCliMessageId {
    LoginFailed,
    NoRouter,
    NoAnswer,               // %1: the router's address
    RouterNotRecorded,
    RouterNamed,            // %1: the router's address
    PendingBackupNotice,    // %1: the file, %2: the router, %3: ", " and the time, or nothing
    KeptBackupNotice,       // as PendingBackupNotice
    BackupPendingRefusal,   // %1: the file
    UnknownError,
    RunFailed,
    VersionRead,            // %1: the version
    Restored,               // %1: the file
    BackupKept,             // %1: the file
    SignalRefused,          // %1: the signal's name
    SignalEndsNow,          // %1: the signal's name
    // --json asks nothing: a restore whose password the router refused.
    PasswordPromptNotAllowed,  // %1: the file
    // A transport failure as the last line: where the run was (nothing
    // changed yet; after the settings were saved; while restoring them) and
    // what the router's answer was (cut off or garbled; none in time;
    // refused). %1: the transport's own words, %2: the settings backup (or
    // the file restored).
    CutOffNothingChanged,
    SilentNothingChanged,
    RefusedNothingChanged,
    CutOffAfterBackup,
    SilentAfterBackup,
    RefusedAfterBackup,
    CutOffWhileRestoring,
    SilentWhileRestoring,
    RefusedWhileRestoring,
    // --list-backups and --forget-backup.
    BackupLine,       // %1: the file, %2: the router, %3: the time, %4: the version, %5: the state
    TimeUnknown,
    VersionNamed,     // %1: the version
    VersionUnknown,
    StatePending,
    StateKept,
    NoBackups,
    NotARecordedBackup,  // %1: the file
    BackupLetGo,         // %1: the file
};
constexpr TCliMessageId kLastCliMessageId = TCliMessageId::BackupLetGo;

TMessage CliMessage(TCliMessageId id, std::vector<TMessage> args = {});
