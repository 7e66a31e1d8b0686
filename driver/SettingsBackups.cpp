/*
 * Keeps, in one QSettings store, which settings backup files are still pending, which are kept
 * without proof, which were offered at start, their router, time and earlier version, and per
 * router when a firmware write went unconfirmed. Each operation reads the whole record with Read,
 * changes it, and writes it back with Write. Write drops details and versions of files no longer
 * listed, keeps offered marks only for kept files, and syncs the store to disk with private
 * permissions. Backup names come from Candidate in ProgramFiles::Folder(). Entries lists the
 * recorded files that still exist, oldest first, and the other queries build on it.
 */
#include "driver/SettingsBackups.h"

#include "driver/Messages.h"

#include "base/Exception.h"
#include "base/SafeFile.h"
#include "driver/ProgramFiles.h"
#include "resources/ProductProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QVariantMap>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The list of pending backups; earlier versions read and write it too.
const QString kPendingKey = QStringLiteral("PendingSettingsBackups");
// The single record of the first versions, still read.
const QString kSinglePendingKey = QStringLiteral("PendingSettingsBackup");
// Per file (its absolute path): the router's address and the record's time.
const QString kDetailsKey = QStringLiteral("PendingSettingsBackupDetails");
// Backups kept without proof, apart from the pending list so that earlier
// versions do not hold upgrades back for them.
const QString kKeptKey = QStringLiteral("KeptSettingsBackups");
// Per file: the version given to Record as the one before the upgrade. Offered lists kept backups
// that TakeStartOffer has already returned.
const QString kVersionsKey = QStringLiteral("SettingsBackupVersions");
const QString kOfferedKey = QStringLiteral("OfferedSettingsBackups");
// Per router: when it took a firmware image without confirming it.
const QString kFlashWritesKey = QStringLiteral("UnconfirmedFirmwareWrites");

QSettings Settings() { return QSettings(QStringLiteral("norvo"), QStringLiteral("firmware-upgrade")); }

QString Absolute(const QString& file) { return QFileInfo(file).absoluteFilePath(); }

QDateTime Now() { return ProgramFiles::Now(); }

struct TRecord {
    QStringList Pending;
    QStringList Kept;
    QStringList Offered;
    QVariantMap Details;
    QVariantMap Versions;
    QVariantMap FlashWrites;
};

// The older single entry is placed at the front of the pending list unless it is already listed,
// so it counts as the earliest.
TRecord Read(QSettings& settings)
{
    TRecord record;
    record.Pending = settings.value(kPendingKey).toStringList();
    const QString single = settings.value(kSinglePendingKey).toString();
    if (!single.isEmpty() && !record.Pending.contains(single))
        record.Pending.prepend(single);
    record.Kept = settings.value(kKeptKey).toStringList();
    record.Offered = settings.value(kOfferedKey).toStringList();
    record.Details = settings.value(kDetailsKey).toMap();
    record.Versions = settings.value(kVersionsKey).toMap();
    record.FlashWrites = settings.value(kFlashWritesKey).toMap();
    return record;
}

// Empty values are removed from the store rather than saved as empty entries.
void Put(QSettings& settings, const QString& key, const QVariant& value, bool empty)
{
    if (empty)
        settings.remove(key);
    else
        settings.setValue(key, value);
}

// The record file names backup files and routers: only the user may read
// it, and its folder is created private. Syncs the folder too, so that a
// power cut cannot take the new record while the backup stays.
bool SyncPrivately(QSettings& settings)
{
    // The umask covers a file or folder created by sync; the chmod below also narrows a file that
    // already existed.
    const mode_t previous = ::umask(077);
    settings.sync();
    ::umask(previous);
    if (settings.status() != QSettings::NoError)
        return false;
    const QByteArray file = QFile::encodeName(settings.fileName());
    if (::chmod(file.constData(), 0600) != 0)
        return false;
    const QByteArray folder = QFile::encodeName(QFileInfo(settings.fileName()).absolutePath());
    // fsync on the folder descriptor makes the file's directory entry durable as well.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Writes the record; false when it did not reach the disk.
bool Write(QSettings& settings, TRecord record)
{
    // Details and versions survive only for files still pending or kept, so a file removed from
    // both lists loses them at this write.
    QVariantMap details, versions;
    for (const QString& file : record.Pending + record.Kept) {
        if (record.Details.contains(file))
            details.insert(file, record.Details.value(file));
        if (record.Versions.contains(file))
            versions.insert(file, record.Versions.value(file));
    }
    QStringList offered;
    for (const QString& file : record.Offered)
        if (record.Kept.contains(file))
            offered.append(file);
    // The old single key is removed on every write: Read has already merged its file into Pending.
    settings.remove(kSinglePendingKey);
    Put(settings, kPendingKey, record.Pending, record.Pending.isEmpty());
    Put(settings, kKeptKey, record.Kept, record.Kept.isEmpty());
    Put(settings, kOfferedKey, offered, offered.isEmpty());
    Put(settings, kDetailsKey, details, details.isEmpty());
    Put(settings, kVersionsKey, versions, versions.isEmpty());
    Put(settings, kFlashWritesKey, record.FlashWrites, record.FlashWrites.isEmpty());
    return SyncPrivately(settings);
}

[[noreturn]] void CannotRecord(const QSettings& settings)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(settings.fileName()).absolutePath());
    throw Exception(Message(TMessageId::BackupNotRecorded, {Value(folder)}));
}

TBackupEntry EntryOf(const TRecord& record, const QString& file, TBackupState state)
{
    // Router and Time stay empty unless the detail is exactly a router and a time string.
    TBackupEntry entry{file, {}, {}, record.Versions.value(file).toString(), state};
    const QStringList detail = record.Details.value(file).toStringList();
    if (detail.size() == 2) {
        entry.Router = detail[0];
        entry.Time = QDateTime::fromString(detail[1], Qt::ISODate);
    }
    return entry;
}

// n = 0 gives stem.gws, n = 1 gives stem-<yyyyMMdd-HHmmss>.gws, and n = 2 gives stem-<same
// stamp>-2.gws; the stem is the complete base name of the product's settings file.
QString Candidate(const QString& folder, const QDateTime& time, int n)
{
    static const QString stem = QFileInfo(QString::fromLatin1(ProductProfile::SettingsFileName)).completeBaseName();
    static const QString extension = QStringLiteral(".gws");
    if (n == 0)
        return folder + QLatin1Char('/') + stem + extension;
    const QString stamped =
        folder + QLatin1Char('/') + stem + QLatin1Char('-') + time.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return n == 1 ? stamped + extension : stamped + QStringLiteral("-%1").arg(n) + extension;
}

}  // namespace

QString RouterKey(const QString& routerOrUrl)
{
    QString key = routerOrUrl.trimmed().toLower();
    key.remove(QRegularExpression(QStringLiteral("^http://")));
    while (key.endsWith(QLatin1Char('/')))
        key.chop(1);
    if (key.endsWith(QLatin1String(":80")))
        key.chop(3);
    return key;
}

// ---------------------------------------------------------------------------

QString TSettingsBackups::NewBackupPath() const
{
    const QString folder = ProgramFiles::Folder();
    // The time is read once, so every candidate in the loop shares one stamp.
    const QDateTime now = Now();
    for (int n = 0;; ++n) {
        const QString name = Candidate(folder, now, n);
        // exists() is false for a dangling symbolic link, so isSymLink skips that name as well.
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
}

QString TSettingsBackups::CommitNewBackup(TSafeFile& file) const
{
    const QString folder = ProgramFiles::Folder();
    const QDateTime now = Now();
    for (int n = 0;; ++n) {
        const QString name = Candidate(folder, now, n);
        // Candidates are tried in the same order as NewBackupPath until CommitAsNew accepts one.
        if (file.CommitAsNew(QFile::encodeName(name).toStdString()))
            return name;
    }
}

void TSettingsBackups::Record(const QString& file, const QString& router, const QString& versionBefore) const
{
    QSettings settings = Settings();
    TRecord record = Read(settings);
    const QString name = Absolute(file);
    record.Kept.removeAll(name);
    record.Pending.removeAll(name);
    // Removing the name from both lists before appending keeps it listed once, at the end of
    // Pending, with fresh details.
    record.Pending.append(name);
    record.Details.insert(name, QStringList{router, Now().toString(Qt::ISODate)});
    record.Versions.insert(name, versionBefore);
    // A record that did not reach the disk throws, naming the record's folder.
    if (!Write(settings, record))
        CannotRecord(settings);
}

void TSettingsBackups::MarkKeptUnproven(const QString& file) const
{
    QSettings settings = Settings();
    TRecord record = Read(settings);
    const QString name = Absolute(file);
    record.Pending.removeAll(name);
    // Moves the file from pending to kept without duplicating it.
    if (!record.Kept.contains(name))
        record.Kept.append(name);
    if (!Write(settings, record))
        CannotRecord(settings);
}

void TSettingsBackups::DeleteProven(const QString& file) const
{
    // The record is dropped before the file is removed.
    Forget(file);
    QFile::remove(file);
}

void TSettingsBackups::Forget(const QString& file) const
{
    QSettings settings = Settings();
    TRecord record = Read(settings);
    const QString name = Absolute(file);
    record.Pending.removeAll(name);
    record.Kept.removeAll(name);
    // The write result is ignored.
    Write(settings, record);  // a record left behind only names a file that exists
}

void TSettingsBackups::ForgetAll() const
{
    QSettings settings = Settings();
    TRecord record = Read(settings);
    record.Pending.clear();
    record.Kept.clear();
    // Clearing both lists makes Write drop every detail, version and offered mark; flash-write
    // holds stay.
    Write(settings, record);
}

QList<TBackupEntry> TSettingsBackups::Entries() const
{
    QSettings settings = Settings();
    const TRecord record = Read(settings);
    QList<TBackupEntry> entries;
    // Listed files that no longer exist are skipped; a file in both lists appears once, as
    // pending.
    for (const QString& file : record.Pending)
        if (QFileInfo(file).isFile())
            entries.append(EntryOf(record, file, TBackupState::Pending));
    for (const QString& file : record.Kept)
        if (QFileInfo(file).isFile() && !record.Pending.contains(file))
            entries.append(EntryOf(record, file, TBackupState::KeptUnproven));
    // Two valid times compare directly; an invalid time sorts before a valid one; two invalid
    // times are equal, and the stable sort keeps them in list order, pending first.
    std::stable_sort(entries.begin(), entries.end(), [](const TBackupEntry& a, const TBackupEntry& b) {
        // Records without a time (earlier versions) count as the oldest.
        return a.Time.isValid() && b.Time.isValid() ? a.Time < b.Time : !a.Time.isValid() && b.Time.isValid();
    });
    return entries;
}

QList<TBackupEntry> TSettingsBackups::Pending() const
{
    QList<TBackupEntry> pending;
    for (const TBackupEntry& entry : Entries())
        if (entry.State == TBackupState::Pending)
            pending.append(entry);
    return pending;
}

QString TSettingsBackups::NewestPending() const
{
    const QList<TBackupEntry> pending = Pending();
    // After the sort in Entries, the last pending entry is the newest.
    return pending.isEmpty() ? QString() : pending.last().File;
}

bool TSettingsBackups::IsPending(const QString& file) const
{
    const std::optional<TBackupEntry> entry = EntryFor(file);
    return entry && entry->State == TBackupState::Pending;
}

bool TSettingsBackups::IsRecorded(const QString& file) const { return EntryFor(file).has_value(); }

std::optional<TBackupEntry> TSettingsBackups::EntryFor(const QString& file) const
{
    if (file.trimmed().isEmpty())
        return std::nullopt;
    for (const TBackupEntry& entry : Entries())
        if (entry.File == Absolute(file))
            return entry;
    return std::nullopt;
}

std::optional<TBackupEntry> TSettingsBackups::TakeStartOffer() const
{
    const QList<TBackupEntry> entries = Entries();
    // The newest pending backup is returned every time and is never marked as offered.
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry)
        if (entry->State == TBackupState::Pending)
            return *entry;
    QSettings settings = Settings();
    TRecord record = Read(settings);
    // Otherwise the newest kept backup not yet offered is marked and returned, so each kept backup
    // is offered once; the write result is ignored.
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
        if (record.Offered.contains(entry->File))
            continue;
        record.Offered.append(entry->File);
        Write(settings, record);
        return *entry;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------

void TFlashWriteHolds::Record(const QString& router) const
{
    QSettings settings = Settings();
    TRecord record = Read(settings);
    // Replaces any earlier time for that router; the key is normalised, so the different spellings
    // RouterKey folds share one entry.
    record.FlashWrites.insert(RouterKey(router), Now().toString(Qt::ISODate));
    Write(settings, record);
}

void TFlashWriteHolds::Clear(const QString& router) const
{
    QSettings settings = Settings();
    TRecord record = Read(settings);
    // Writes only when an entry was actually removed.
    if (record.FlashWrites.remove(RouterKey(router)) > 0)
        Write(settings, record);
}

std::optional<QDateTime> TFlashWriteHolds::HeldUntil(const QString& router) const
{
    QSettings settings = Settings();
    const TRecord record = Read(settings);
    // A router with no entry gives an invalid time, and so no hold.
    const QDateTime since = QDateTime::fromString(record.FlashWrites.value(RouterKey(router)).toString(), Qt::ISODate);
    if (!since.isValid())
        return std::nullopt;
    // For example, if kHoldMinutes were 10, a write recorded at 12:00 would hold until 12:10, and
    // nothing would be held from then on.
    const QDateTime until = since.addSecs(kHoldMinutes * 60);
    if (Now() >= until)
        return std::nullopt;
    return until;
}
