#include "driver/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString& ProgramFolderOverride()
{
    static QString folder;
    return folder;
}

std::function<QDateTime()>& Clock()
{
    static std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    return clock;
}

// Permission bits do not tell everything (read-only mounts, ACLs): try it.
bool CanCreateFilesIn(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.norvo-probe-XXXXXX"));
    return probe.open();
}

bool IsUnderInstallPrefix(const QString& folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    for (const char* prefix : {"/usr/", "/opt/"})
        if (path.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

bool IsPrivateProgramFolder(const QString& folder)
{
    // The backup and the firmware file are opened again by name later:
    // another user who may write the folder could swap them meanwhile.
    struct stat info {};
    if (folder.isEmpty() || IsUnderInstallPrefix(folder) || ::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
           CanCreateFilesIn(folder);
}

}  // namespace

namespace ProgramFiles {

void SetProgramFolder(const QString& folder) { ProgramFolderOverride() = folder; }

void SetClock(std::function<QDateTime()> clock)
{
    Clock() = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
}

QString Folder()
{
    const QString program =
        ProgramFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : ProgramFolderOverride();
    if (IsPrivateProgramFolder(program))
        return program;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Private when created here: it holds the router's settings.
    const mode_t previous = ::umask(077);
    QDir().mkpath(data);  // a failure shows when the file is written, with its name
    ::umask(previous);
    return data;
}

QString Path(const char* name) { return Folder() + QLatin1Char('/') + QString::fromLatin1(name); }

QDateTime Now() { return Clock()(); }

}  // namespace ProgramFiles
