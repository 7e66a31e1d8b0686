// Where the program keeps its own files: the settings backup of an upgrade
// (named and recorded by TSettingsBackups) and the firmware file it uploads.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace ProgramFiles {
// Beside the program when nobody else can change files there: a build or
// unpacked folder that the user owns and that neither the group nor others
// may write. An installed program (under /usr, /usr/local or /opt) and every
// other case use the user's application data folder, created on demand.
QString Folder();
// The file of that name in Folder().
QString Path(const char* name);
// Where the program lives; empty means the folder of the running executable.
// Tests point it elsewhere.
void SetProgramFolder(const QString& folder);

// The clock that stamps backup names and records; tests inject one.
void SetClock(std::function<QDateTime()> clock);
QDateTime Now();
}  // namespace ProgramFiles
