/*
 * Saves whole files through a temporary file created beside the target, which is synced, renamed
 * over the target, and then has its folder synced. TSafeFile's Impl is both the streambuf behind
 * Stream and the owner of the descriptor, so Write and Stream share one byte count and one sticky
 * write error. Each temporary file is listed in a process-wide, mutex-guarded set until it is
 * committed or discarded, so an abrupt exit can remove it. A directory scan removes earlier runs'
 * leftovers by name, owner and age. Calls go: construct, write, then Commit or CommitAsNew; the
 * destructor discards anything not committed.
 */
#include "base/SafeFile.h"

#include "base/Exception.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <streambuf>
#include <utility>

namespace {

[[noreturn]] void CannotCreate(const std::string& target, int error)
{
    throw EFOpenError(BaseMessage(TBaseMessageId::CannotCreateFile,
                                  {TMessage::Value(target), TMessage::Value(std::strerror(error))}));
}

[[noreturn]] void CannotWrite(const std::string& target, int error)
{
    throw EStreamError(
        BaseMessage(TBaseMessageId::CannotWriteFile, {TMessage::Value(target), TMessage::Value(std::strerror(error))}));
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr std::size_t kSuffixLength = 6;
// Between the target's name and the random letters: no user names a copy
// like this, so what start-up sweeps away is only ever a writer's leftover.
constexpr char kMarker[] = ".partial-";
// sizeof counts the terminating null, hence the minus one.
constexpr std::size_t kMarkerLength = sizeof kMarker - 1;

// The temporary files of this process that are still open for writing.
struct TUnfinishedFiles {
    std::mutex lock;
    std::set<std::string> names;
};

TUnfinishedFiles& Unfinished()
{
    // A function-local static is built on first use, with thread-safe initialisation, and is
    // shared by every writer in the process.
    static TUnfinishedFiles files;
    return files;
}

void Register(const std::string& name)
{
    TUnfinishedFiles& files = Unfinished();
    const std::lock_guard<std::mutex> held(files.lock);
    files.names.insert(name);
}

void Unregister(const std::string& name)
{
    TUnfinishedFiles& files = Unfinished();
    const std::lock_guard<std::mutex> held(files.lock);
    files.names.erase(name);
}

// Six letters or digits, different for every call.
std::string RandomSuffix()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // One generator per thread, seeded once from random_device mixed with the clock, so threads
    // need no lock to draw from it.
    thread_local std::mt19937_64 random(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string suffix(kSuffixLength, ' ');
    for (char& c : suffix)
        c = kLetters[random() % (sizeof kLetters - 1)];
    return suffix;
}

// Creates "<target>.partial-XXXXXX" exclusively, without following links.
int CreateTemporary(const std::string& target, mode_t mode, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + kMarker + RandomSuffix();
        // O_EXCL makes an existing name fail with EEXIST, and only that error leads to a new
        // random name. Other errors return at once with errno left for the caller's message; after
        // 100 collisions the result is -1.
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            Register(name);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Moves from onto to; with noReplace only while no file of that name exists
// (false then, errno EEXIST). rename() replaces a link of the target's name
// itself, not what it points to.
bool MoveOnto(const std::string& from, const std::string& to, bool noReplace)
{
    if (!noReplace)
        return std::rename(from.c_str(), to.c_str()) == 0;
    // RENAME_NOREPLACE makes the existence check and the rename a single step, failing with EEXIST
    // when the name is taken.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a new link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

// The folder's entries reach the disk: a new name that only lives in the
// cache is lost with a power cut.
bool SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // errno is saved across close so that the caller reports fsync's error rather than one from
    // close.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        // An interrupted write is retried. A partial write advances the pointer and writes the
        // rest.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that accepts zero bytes would loop forever, so it is reported as a full
            // disk.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

struct TSafeFile::Impl : std::streambuf {
    std::string target;
    std::string temporary;
    int fd = -1;
    std::int64_t size = 0;
    int writeError = 0;  // errno of the first refused write
    bool synced = false;  // on disk and closed, not yet under a name of its own
    // No put area is ever set, so every character reaches xsputn or overflow and goes straight to
    // Put.
    std::ostream stream{this};

    bool Put(const char* data, std::size_t count)
    {
        // The first error is kept: later writes are skipped and Size stops growing, so Commit
        // still sees the failure.
        if (writeError == 0 && !WriteAll(fd, data, count))
            writeError = errno;
        if (writeError != 0)
            return false;
        size += static_cast<std::int64_t>(count);
        return true;
    }

    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        // Returning 0 makes the ostream set badbit.
        return Put(data, static_cast<std::size_t>(count)) ? count : 0;
    }
    int_type overflow(int_type ch) override
    {
        // overflow(eof) is a flush request; nothing is buffered here, so it succeeds.
        if (traits_type::eq_int_type(ch, traits_type::eof()))
            return traits_type::not_eof(ch);
        const char byte = traits_type::to_char_type(ch);
        return Put(&byte, 1) ? ch : traits_type::eof();
    }

    void Discard()
    {
        // The temporary file also exists after a sync without a rename (fd closed, synced true),
        // which is the state CommitAsNew leaves when it returns false, so it is removed here too.
        if (fd >= 0 || synced) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
            synced = false;
            ::unlink(temporary.c_str());
            Unregister(temporary);
        }
    }
};

TSafeFile::TSafeFile(std::string target, TFileAccess access) : d(std::make_unique<Impl>())
{
    d->target = std::move(target);
    // open reduces 0666 by the umask.
    mode_t mode = access == TFileAccess::OwnerOnly ? 0600 : 0666;
    bool keepMode = false;
    struct stat existing {};
    // lstat does not follow a link, so only an existing regular file passes its permissions on; a
    // link or a missing target gets the usual mode.
    if (access == TFileAccess::Usual && ::lstat(d->target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        // A target its owner cannot write is refused here rather than silently replaced.
        if (::access(d->target.c_str(), W_OK) != 0)
            CannotCreate(d->target, errno);
        mode = existing.st_mode & 0777;
        keepMode = true;
    }
    // Created private; an existing file's permissions are given only once
    // the file is ours alone.
    d->fd = CreateTemporary(d->target, keepMode ? 0600 : mode, d->temporary);
    if (d->fd < 0)
        CannotCreate(d->target, errno);
    // fchmod ignores the umask, so the final mode is exact: OwnerOnly gets exactly 0600 even under
    // a umask such as 0200.
    if ((keepMode || access == TFileAccess::OwnerOnly) && ::fchmod(d->fd, mode) != 0) {
        const int error = errno;
        d->Discard();
        CannotCreate(d->target, error);
    }
}

TSafeFile::~TSafeFile() { d->Discard(); }

void TSafeFile::Write(std::string_view bytes)
{
    if (!d->Put(bytes.data(), bytes.size()))
        CannotWrite(d->target, d->writeError);
}

std::ostream& TSafeFile::Stream() { return d->stream; }

std::int64_t TSafeFile::Size() const { return d->size; }

void TSafeFile::Commit() { CommitAs(d->target, false); }

bool TSafeFile::CommitAsNew(const std::string& target) { return CommitAs(target, true); }

std::string TSafeFile::Head(std::size_t count) const
{
    // The length is clamped to what was written: Head(100) after 40 bytes reads 40.
    std::string head(static_cast<std::size_t>(std::min<std::int64_t>(d->size, static_cast<std::int64_t>(count))), '\0');
    // pread leaves the file offset alone, so writing can continue after Head. Once the descriptor
    // is closed by a commit, the result is empty.
    if (d->fd < 0 || ::pread(d->fd, head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()))
        return {};
    return head;
}

bool TSafeFile::CommitAs(const std::string& target, bool noReplace)
{
    // After a completed commit the descriptor is -1 and synced is false, so a second commit throws
    // with EBADF.
    if (d->fd < 0 && !d->synced)
        CannotWrite(target, EBADF);
    if (d->writeError != 0)
        CannotWrite(target, d->writeError);
    // A retry after CommitAsNew returned false skips this step, because the bytes are already
    // synced and the descriptor is closed.
    if (!d->synced) {
        // std::exchange marks the descriptor closed before close runs, so Discard never closes it
        // a second time.
        if (::fsync(d->fd) != 0 || ::close(std::exchange(d->fd, -1)) != 0) {
            const int error = errno;
            ::unlink(d->temporary.c_str());
            Unregister(d->temporary);
            CannotWrite(target, error);
        }
        d->synced = true;
    }
    if (!MoveOnto(d->temporary, target, noReplace)) {
        const int error = errno;
        if (noReplace && error == EEXIST)
            return false;  // the temporary file stays for another name
        ::unlink(d->temporary.c_str());
        Unregister(d->temporary);
        d->synced = false;
        CannotWrite(target, error);
    }
    // Once renamed, the file is no longer a leftover, so neither Discard nor
    // RemoveUnfinishedTemporaryFiles may delete it.
    Unregister(d->temporary);  // it is the target now
    d->synced = false;
    // The new name reaches the disk with its folder, or the file is not saved.
    if (!SyncFolder(FolderOf(target)))
        CannotWrite(target, errno);
    return true;
}

void SaveFileAtomically(const std::string& target, std::string_view bytes, TFileAccess access)
{
    TSafeFile file(target, access);
    file.Write(bytes);
    file.Commit();
}

std::vector<std::string> UnfinishedTemporaryFiles()
{
    TUnfinishedFiles& files = Unfinished();
    const std::lock_guard<std::mutex> held(files.lock);
    // The names are copied while the lock is held, so the caller gets a snapshot.
    return {files.names.begin(), files.names.end()};
}

void RemoveUnfinishedTemporaryFiles()
{
    TUnfinishedFiles& files = Unfinished();
    const std::lock_guard<std::mutex> held(files.lock);
    // Unlink failures are ignored, and every name is forgotten regardless.
    for (const std::string& name : files.names)
        ::unlink(name.c_str());
    files.names.clear();
}

bool IsTemporaryFileName(const std::string& name, std::string& target)
{
    const std::size_t tail = kMarkerLength + kSuffixLength;
    // A name of exactly the marker and suffix, with an empty target, is rejected. Example:
    // "router.json.partial-a1B2c3" gives the target "router.json".
    if (name.size() <= tail || name.compare(name.size() - tail, kMarkerLength, kMarker) != 0)
        return false;
    for (std::size_t i = name.size() - kSuffixLength; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    target = name.substr(0, name.size() - tail);
    return true;
}

std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& folder,
                                                   const std::function<bool(const std::string& target)>& isOurs,
                                                   std::chrono::seconds maxAge,
                                                   std::chrono::system_clock::time_point now)
{
    std::vector<std::string> removed;
    DIR* entries = ::opendir(folder.c_str());
    // A folder that cannot be opened yields an empty list.
    if (!entries)
        return removed;
    // Files whose mtime is at or after this second are kept. Example: now at 10000 s and maxAge
    // 3600 give 6400; an mtime of 6399 is removed, and one of 6400 is kept.
    const std::int64_t newest =
        std::chrono::duration_cast<std::chrono::seconds>((now - maxAge).time_since_epoch()).count();
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        std::string target;
        if (!IsTemporaryFileName(name, target) || !isOurs(target))
            continue;
        const std::string path = folder + "/" + name;
        struct stat info {};
        // fstatat works relative to the open directory and does not follow links, so a link of a
        // matching name is itself examined and skipped.
        if (::fstatat(::dirfd(entries), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid() || info.st_mtime >= newest)
            continue;
        // A file that cannot be removed is passed over; only removed paths are reported.
        if (::unlinkat(::dirfd(entries), name.c_str(), 0) == 0)
            removed.push_back(path);
    }
    ::closedir(entries);
    return removed;
}
