// Learners' locks: fcntl record locks on hidden host files in the data folder.
#include "menu/learner_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <map>

#include "platform/dos_names.h"
#include "shared/learner.h"

namespace menu {
namespace fs = std::filesystem;

struct LearnerLock::Entry {
    fs::path path;
    int fd = -1;  // -1: granted without a lock file (a folder nobody can write)
    Entry(fs::path lock_path, int lock_fd) : path(std::move(lock_path)), fd(lock_fd) {}
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry();
};

namespace {

// What one learner's lock needs beyond its name: a few bytes of host name.
constexpr size_t kMaxHolderBytes = 255;
constexpr const char* kFolderLockFile = ".lexi.lock";

// The locks this run holds, by lock file, so that a second taking shares the first and a look at
// who holds a learner never opens (and, with process-wide locks, drops) a lock file of our own;
// and the one kept for a program. One object, so that the kept lock goes before the table at the
// process's end.
struct Registry {
    std::map<fs::path, std::weak_ptr<LearnerLock::Entry>> held;
    std::optional<LearnerLock> kept;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::map<fs::path, std::weak_ptr<LearnerLock::Entry>>& HeldLocks() {
    return TheRegistry().held;
}

std::optional<LearnerLock>& KeptLock() {
    return TheRegistry().kept;
}

// Open-file-description locks belong to the open file, not the process, so that closing some
// other descriptor of the file never drops them; older kernels have only the process-wide kind.
int SetLock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
    if (errno != EINVAL) return -1;
#endif
    return ::fcntl(fd, F_SETLK, &lock);
}

int WaitForLock(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    for (;;) {
#ifdef F_OFD_SETLKW
        if (::fcntl(fd, F_OFD_SETLKW, &lock) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EINVAL) return -1;
#endif
        if (::fcntl(fd, F_SETLKW, &lock) == 0) return 0;
        if (errno != EINTR) return -1;
    }
}

// Is a write lock on the file held by someone else? (Our own run's locks are in HeldLocks.)
bool LockedElsewhere(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
#ifdef F_OFD_GETLK
    if (::fcntl(fd, F_OFD_GETLK, &lock) == 0) return lock.l_type != F_UNLCK;
    lock.l_type = F_WRLCK;
#endif
    if (::fcntl(fd, F_GETLK, &lock) == 0) return lock.l_type != F_UNLCK;
    return false;
}

std::string ReadHolder(int fd) {
    char bytes[kMaxHolderBytes];
    const ssize_t got = ::pread(fd, bytes, sizeof bytes, 0);
    if (got <= 0) return {};
    std::string holder(bytes, static_cast<size_t>(got));
    holder = holder.substr(0, holder.find_first_of("\r\n"));
    // The file is anyone's to write on a shared folder: keep only what a screen can show.
    for (char& c : holder)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return holder;
}

std::string OwnHostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::optional<fs::path> LockFile(platform::Pc& pc, const std::string& data_directory,
                                 std::string_view user_name) {
    const platform::DiskResult<fs::path> folder =
        pc.disk().Resolve(data_directory.empty() ? "." : data_directory);
    if (!folder) return std::nullopt;
    std::string stem = shared::LearnerFileStem(user_name);
    for (char& c : stem) c = platform::DosUpper(c);
    return *folder / ("." + stem + ".lock");
}

std::shared_ptr<LearnerLock::Entry> HeldHere(const fs::path& path) {
    const auto it = HeldLocks().find(path);
    if (it == HeldLocks().end()) return nullptr;
    return it->second.lock();
}

}  // namespace

LearnerLock::Entry::~Entry() {
    if (fd >= 0) ::close(fd);
    HeldLocks().erase(path);
}

LockAttempt TakeLearnerLock(platform::Pc& pc, const std::string& data_directory,
                            std::string_view user_name) {
    LockAttempt attempt;
    const std::optional<fs::path> path = LockFile(pc, data_directory, user_name);
    // No folder, no files to guard: whatever the learner does next fails on its own.
    if (!path) {
        attempt.lock = LearnerLock(std::make_shared<LearnerLock::Entry>(fs::path(), -1));
        return attempt;
    }
    if (std::shared_ptr<LearnerLock::Entry> held = HeldHere(*path)) {
        attempt.lock = LearnerLock(std::move(held));
        return attempt;
    }
    const int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 || SetLock(fd, F_WRLCK) != 0) {
        const int cause = errno;
        if (fd >= 0 && (cause == EAGAIN || cause == EACCES)) {
            attempt.holder = ReadHolder(fd);
            ::close(fd);
            return attempt;
        }
        if (fd >= 0) ::close(fd);
        // A read-only folder, or one whose file system keeps no record locks.
        auto unguarded = std::make_shared<LearnerLock::Entry>(*path, -1);
        HeldLocks()[*path] = unguarded;
        attempt.lock = LearnerLock(std::move(unguarded));
        return attempt;
    }
    const std::string holder = OwnHostName() + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, holder.data(), holder.size(), 0) < 0) {
        // The lock holds all the same; the others say "another computer".
    }
    auto entry = std::make_shared<LearnerLock::Entry>(*path, fd);
    HeldLocks()[*path] = entry;
    attempt.lock = LearnerLock(std::move(entry));
    return attempt;
}

std::optional<std::string> LearnerLockHolder(platform::Pc& pc, const std::string& data_directory,
                                             std::string_view user_name) {
    const std::optional<fs::path> path = LockFile(pc, data_directory, user_name);
    if (!path || HeldHere(*path)) return std::nullopt;
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> holder;
    if (LockedElsewhere(fd)) holder = ReadHolder(fd);
    ::close(fd);
    return holder;
}

FolderGuard::FolderGuard(platform::Pc& pc, const std::string& data_directory) {
    const platform::DiskResult<fs::path> folder =
        pc.disk().Resolve(data_directory.empty() ? "." : data_directory);
    if (!folder) return;
    fd_ = ::open((*folder / kFolderLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                 0666);
    // A folder nobody can write needs no guard.
    if (fd_ >= 0 && WaitForLock(fd_) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FolderGuard::~FolderGuard() {
    if (fd_ >= 0) ::close(fd_);
}

std::string InUseText(const std::string& holder) {
    return holder.empty() ? "in use on another computer" : "in use on " + holder;
}

void KeepLearnerLock(LearnerLock lock) {
    KeptLock() = std::move(lock);
}

void KeepNoLearnerLock() {
    KeptLock().reset();
}

}  // namespace menu
