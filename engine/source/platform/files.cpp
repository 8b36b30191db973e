#include "platform/files.h"

#include "assertion.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform
{
std::optional<FileStamp> ReadFileStamp(const std::string& path)
{
    // One look at the file for both: the script library's watch asks on every update.
    struct stat info{};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const std::int64_t seconds = info.st_mtim.tv_sec;
    return FileStamp{seconds * 1'000'000'000 + info.st_mtim.tv_nsec, static_cast<std::uintmax_t>(info.st_size)};
}

bool ReplaceWithCopy(const std::string& source, const std::string& target)
{
    const std::string temporary = target + ".partial";
    std::error_code error;
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::rename(temporary, target, error);
    if (error)
    {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    return !error;
}

namespace
{
// Every temporary of a save is named ".saving-<process id>-<16 hex digits>-<target's name>", the name's dots
// made underscores: hidden from listings, without the target's extension (no scan or loader takes it for a
// file of the kind it was saving), unique to one save, and of a shape the clean-up tells from any file a user
// names (the editor takes no name starting with a dot).
constexpr std::string_view kSaveMark = ".saving-";
constexpr std::size_t kRandomDigits = 16;
// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

// The folder part with its "/", or "" for a bare name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a save of path replaces: the end of its chain of links, which may not exist yet. Empty when the
// chain does not end.
std::string FileBehindLinks(std::string path)
{
    for (int link = 0; link < kMostLinks; ++link)
    {
        struct stat info{};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return path;
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : FolderOf(path) + target;
    }
    errno = ELOOP;
    return {};
}

// Empty, with errno set, when no random part could be had.
std::string TemporaryFor(const std::string& path)
{
    std::uint64_t random = 0;
    if (getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        return {};
    char unique[64];
    std::snprintf(unique, sizeof unique, "%ld-%016llx-", static_cast<long>(getpid()),
                  static_cast<unsigned long long>(random));
    std::string name = path.substr(FolderOf(path).size());
    std::ranges::replace(name, '.', '_');
    name.insert(0, std::string(kSaveMark) + unique);
    name.resize(std::min<std::size_t>(name.size(), NAME_MAX));
    return FolderOf(path) + name;
}

bool IsLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The process whose save made a temporary of this name; nothing for a name of any other shape.
std::optional<pid_t> SavingProcess(std::string_view name)
{
    if (!name.starts_with(kSaveMark))
        return std::nullopt;
    name.remove_prefix(kSaveMark.size());
    pid_t process = 0;
    const auto [end, fault] = std::from_chars(name.data(), name.data() + name.size(), process);
    if (fault != std::errc() || process <= 0 || name.front() == '0')
        return std::nullopt;
    name.remove_prefix(static_cast<std::size_t>(end - name.data()));
    if (name.size() < kRandomDigits + 2 || name.front() != '-' || name[kRandomDigits + 1] != '-' ||
        !std::all_of(name.begin() + 1, name.begin() + 1 + kRandomDigits, IsLowerHex) ||
        name.find('.') != std::string_view::npos)
        return std::nullopt;
    return process;
}

// A temporary's process may be saving still while it lives: the id alone covers the moment between making
// the file and locking it. This process's own id proves nothing (in a sandbox every run may get the same one);
// its saves and clean-ups take turns, so its own temporaries are locked whenever it cleans up. The lock covers
// saves whose ids mean nothing here, from another pid namespace.
bool MaySaveStill(pid_t process)
{
    return process != getpid() && (kill(process, 0) == 0 || errno == EPERM);
}

// Only a regular file is opened, never through a link nor in a way that waits, and removed only while locked.
void RemoveUnheldTemporary(const std::string& path)
{
    struct stat named = {};
    if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return;
    const int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return;
    // Something else may have been put under the name since it was looked at.
    struct stat opened{};
    if (fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) && flock(file, LOCK_EX | LOCK_NB) == 0)
        unlink(path.c_str());
    close(file);
}

// A new temporary, locked; -1 when it cannot be made.
int CreateTemporary(const std::string& temporary)
{
    // Made as any new file would be (the umask applies); a replaced file's bits are set later.
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0 || flock(file, LOCK_EX | LOCK_NB) == 0)
        return file;
    const int fault = errno;
    unlink(temporary.c_str());
    close(file);
    errno = fault;
    return -1;
}

bool WriteAll(int file, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A replaced file keeps who may read and write it.
bool KeepPermissions(int file, const std::string& target)
{
    struct stat info{};
    if (stat(target.c_str(), &info) != 0)
        return errno == ENOENT;
    return fchmod(file, info.st_mode & 07777) == 0;
}

// The rename is on the disk only once its folder is. Some file systems cannot sync a folder at all.
bool SyncFolder(const std::string& folder)
{
    const int handle = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = fsync(handle) == 0 || errno == EINVAL;
    close(handle);
    return synced;
}

bool WriteThrough(const std::string& target, std::string_view bytes)
{
    const std::string temporary = TemporaryFor(target);
    const int file = temporary.empty() ? -1 : CreateTemporary(temporary);
    if (file < 0)
        return false;
    const bool renamed = KeepPermissions(file, target) && WriteAll(file, bytes) && fsync(file) == 0 &&
                         rename(temporary.c_str(), target.c_str()) == 0;
    const int fault = errno;
    if (!renamed)
        unlink(temporary.c_str());
    // The lock goes with the descriptor, after the rename.
    close(file);
    errno = fault;
    return renamed;
}
}

bool WriteFileSafely(const std::string& path, std::string_view bytes)
{
    const std::string target = FileBehindLinks(path);
    if (!target.empty() && WriteThrough(target, bytes))
    {
        const bool synced = SyncFolder(FolderOf(target));
        ASSERT(synced, "Saved " + path + ", but its folder could not be synced: " + std::strerror(errno));
        return true;
    }
    ASSERT(false, "Error creating " + path + ": " + std::strerror(errno));
    return false;
}

void RemoveSaveLeftovers(const std::string& folder)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    {
        const std::optional<pid_t> process = SavingProcess(entry->path().filename().string());
        if (process && !MaySaveStill(*process))
            RemoveUnheldTemporary(entry->path().string());
    }
}

bool RemoveFile(const std::string& path)
{
    std::error_code error;
    return fs::remove(path, error);
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

bool ReadFile(const std::string& path, std::string& bytes)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
    {
        bytes.clear();
        return false;
    }
    struct stat info{};
    bool read = fstat(file, &info) == 0 && S_ISREG(info.st_mode);
    std::size_t done = 0;
    if (read)
        bytes.resize(static_cast<std::size_t>(info.st_size));
    while (read && done < bytes.size())
    {
        const ssize_t got = ::read(file, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        read = got >= 0;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    close(file);
    // A file cut short while it was read gives what it still had.
    bytes.resize(done);
    return read;
}
}
