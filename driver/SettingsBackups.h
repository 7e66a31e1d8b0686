// The one owner of the router-settings backups whose names the program
// picks, and of their record. An upgrade's backup may be the user's only
// copy of a router's settings, so it is created under a name no file has,
// recorded (durably) before the router is changed, and forgotten or deleted
// only on proof that the router holds those settings again. Nothing else in
// the program names, records or deletes a backup.
//
// The record lives in the user's configuration folder (QSettings
// "norvo/firmware-upgrade"), readable by the user only. Records written by
// earlier versions are still read and honoured; new states go in new keys.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TSafeFile;

enum class TBackupState {
    // Taken before an upgrade, not proven back on the router: the upgrade may
    // have left the router on factory settings. A new upgrade of the same
    // router waits for it (the command line's exit status 9).
    Pending,
    // The upgrade finished, but without a password nothing proved that the
    // router took the settings back: kept and named, offered once at start,
    // but no reason to hold a new upgrade back.
    KeptUnproven,
};

struct TBackupEntry {
    QString File;           // absolute path
    QString Router;         // the router's address as "host[:port]"; empty in records of earlier versions
    QDateTime Time;         // when it was recorded; invalid in records of earlier versions
    QString VersionBefore;  // the router's firmware version before the upgrade; may be empty
    TBackupState State = TBackupState::Pending;
};

class TSettingsBackups {
public:
    // The name for a new backup in the program's files folder: the plain
    // "SaveRouterSettings.gws" while no file has that name, else
    // "SaveRouterSettings-YYYYMMDD-HHMMSS.gws" (with "-2", "-3"... while
    // taken). Never the name of an existing file.
    QString NewBackupPath() const;

    // Gives the finished download in file a name of its own, as
    // NewBackupPath picks it, without replacing anything, also a file that
    // appeared meanwhile (the next free name is taken then). Returns it.
    QString CommitNewBackup(TSafeFile& file) const;

    // Records file as a pending backup of router (and the version it ran),
    // and makes sure the record is on disk. Throws, naming the folder, when
    // it cannot be written: a backup nobody remembers could not be offered
    // after a failure.
    void Record(const QString& file, const QString& router = QString(), const QString& versionBefore = QString()) const;
    // The upgrade finished but nothing proved the settings back: file stays
    // recorded as kept, not proven.
    void MarkKeptUnproven(const QString& file) const;
    // Proof that the router holds file's settings again: the record goes
    // and, for a backup the program took itself, the file too.
    void DeleteProven(const QString& file) const;
    // Forgets the record of file; the file itself always stays (the user's
    // "let go", or a backup the user put back by hand).
    void Forget(const QString& file) const;
    // Forgets every record; the files stay. For tests.
    void ForgetAll() const;

    // The recorded backups whose files still exist, the newest last.
    QList<TBackupEntry> Entries() const;
    // Only the pending ones.
    QList<TBackupEntry> Pending() const;
    // The newest pending backup's file; empty when none.
    QString NewestPending() const;
    bool IsPending(const QString& file) const;
    bool IsRecorded(const QString& file) const;
    // What the start-up question offers: the newest pending backup, else a
    // kept one not offered before (each of those is offered once).
    std::optional<TBackupEntry> TakeStartOffer() const;

private:
    // The record of file (any spelling of its path), when it is recorded and exists.
    std::optional<TBackupEntry> EntryFor(const QString& file) const;
};

// A router that took the firmware image but never confirmed it may still be
// writing its flash: a request now could leave it unable to start. The time
// of such an upload is recorded per router, so the hold outlives the run.
class TFlashWriteHolds {
public:
    static constexpr int kHoldMinutes = 10;

    void Record(const QString& router) const;
    // The router answered: it is not writing an image it was sent.
    void Clear(const QString& router) const;
    // When requests to router may go out again; nothing when they may now.
    std::optional<QDateTime> HeldUntil(const QString& router) const;
};

// "host" and "host:80" are the same router; the "http://" of a URL goes.
QString RouterKey(const QString& routerOrUrl);
