// The command line's view of the settings backups the program keeps:
// --list-backups prints every recorded one, --forget-backup FILE lets one go
// (its record; the file always stays). Neither talks to a router.
#pragma once

#include "base/Message.h"
#include "cli/TerminalOutput.h"
#include "driver/SettingsBackups.h"

#include <QString>

// One line for a recorded backup: its file, router, time, version and state.
TMessage DescribeBackup(const TBackupEntry& entry);

// Exit status 0; an empty list says so.
int ListBackups(const TTerminalOutput& output);
// Exit status 0 when file was recorded, 1 when it was not (nothing changes).
int ForgetBackup(const QString& file, const TTerminalOutput& output);
