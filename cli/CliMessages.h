// The command line's own texts for the user, one row each (see
// base/Message.h): the last line of a run and the notices before it.
#pragma once

#include "base/Message.h"

#include <vector>

enum class TCliMessageId {
    LoginFailed,
    NoRouter,
    NoAnswer,               // %1: the router's address
    RunInProgress,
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
};

TMessage CliMessage(TCliMessageId id, std::vector<TMessage> args = {});
