// The --out file: a plain file replaced through a temporary one beside it, or nothing written.
#include "menu/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace menu {
namespace fs = std::filesystem;
namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file

std::string CannotWrite(const std::string& path, std::string_view why) {
    return "Cannot write " + path + ": " + std::string(why) + ".";
}

// What a non-plain file is, for the message that refuses it.
std::string_view KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a plain file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a plain file";
    if (S_ISSOCK(mode)) return "it is a socket, not a plain file";
    return "it is not a plain file";
}

bool WriteAll(int fd, std::string_view bytes, int& failure) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string WriteOutputFile(const std::string& path, std::string_view bytes) {
    fs::path target(path);
    std::optional<mode_t> old_mode;
    struct stat info {};
    if (lstat(target.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            char real[PATH_MAX];
            if (!realpath(target.c_str(), real))
                return CannotWrite(path, "it is a symbolic link that leads nowhere");
            target = real;
            if (stat(target.c_str(), &info) != 0) return CannotWrite(path, std::strerror(errno));
        }
        if (!S_ISREG(info.st_mode)) return CannotWrite(path, KindOf(info.st_mode));
        old_mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return CannotWrite(path, std::strerror(errno));
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return CannotWrite(path, std::strerror(errno));
    int failure = 0;
    WriteAll(fd, bytes, failure);
    // mkstemp makes the file for its owner only: the old file's permissions, or a new file's.
    if (failure == 0) {
        mode_t mode = kNewFileMode;
        if (old_mode) {
            mode = *old_mode;
        } else {
            const mode_t mask = umask(0);
            umask(mask);
            mode &= ~mask;
        }
        if (fchmod(fd, mode) != 0) failure = errno;
    }
    if (failure == 0 && fsync(fd) != 0) failure = errno;
    if (close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
    if (failure == 0) {
        // The rename is on the disk only once the folder is.
        const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder_fd >= 0) {
            fsync(folder_fd);
            close(folder_fd);
        }
        return {};
    }
    std::error_code error;
    fs::remove(temporary, error);
    return CannotWrite(path, std::strerror(failure));
}

}  // namespace menu
