// The menu program's file work on the host folders behind the DOS drives.
//
// FIXME: listing and moving belong in the platform's disk; they live here until the disk offers
// them.
#include "menu/folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace menu {
namespace fs = std::filesystem;
namespace {

// A long file is read this much at a time.
constexpr size_t kReadBlockBytes = 64 * 1024;
// Left free beyond the file itself, as the processor leaves at least this much.
constexpr int64_t kSpareFreeBytes = 1024;
// A moved file's numbered names tried at most: ".1" to ".9999" after its own.
constexpr int kMaxNumberedNames = 9999;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Reason(platform::DiskError error) {
    switch (error) {
        case platform::DiskError::kNone:
            return {};
        case platform::DiskError::kNotFound:
            return "not found";
        case platform::DiskError::kNotAFile:
            return "a folder, not a file";
        case platform::DiskError::kBadName:
            return "not a name a file can have";
        case platform::DiskError::kReadOnly:
            return "the folder is read-only";
        case platform::DiskError::kFull:
            return "the disk is full";
        case platform::DiskError::kHostError:
            break;
    }
    return "the computer could not do it";
}

FileError CauseOf(platform::DiskError error) {
    switch (error) {
        case platform::DiskError::kNotFound:
            return FileError::kNotFound;
        case platform::DiskError::kNotAFile:
            return FileError::kNotAFile;
        case platform::DiskError::kBadName:
            return FileError::kBadName;
        case platform::DiskError::kReadOnly:
            return FileError::kReadOnly;
        case platform::DiskError::kFull:
            return FileError::kFull;
        case platform::DiskError::kNone:
        case platform::DiskError::kHostError:
            break;
    }
    return FileError::kHostError;
}

shared::Failure<FileError> Failed(platform::DiskError error) {
    return {CauseOf(error), Reason(error)};
}

shared::Failure<FileError> Failed(const std::error_code& error) {
    return Failed(platform::DiskErrorFromErrno(error.value()));
}

char DriveOf(platform::Pc& pc, const std::string& dos_name) {
    return dos_name.size() >= 2 && dos_name[1] == ':'
               ? static_cast<char>(std::toupper(static_cast<unsigned char>(dos_name[0])))
               : pc.disk().current_drive();
}

// "the data folder is missing" when the folder of the file went away; nothing when it is there.
std::optional<shared::Failure<FileError>> MissingFolder(platform::Pc& pc,
                                                        const std::string& dos_name) {
    const std::string missing = pc.disk().MissingFolder(dos_name);
    if (missing.empty()) return std::nullopt;
    if (missing.size() == 2)
        return shared::Failure<FileError>{
            FileError::kMissingFolder, "the data folder is missing (was it moved or unplugged?)"};
    return shared::Failure<FileError>{FileError::kMissingFolder,
                                      "the folder " + missing + " is missing"};
}

enum class Move { kDone, kTaken, kFailed };

// Gives `from` the name `to` only when nothing has it (a link to nowhere has it too), in one step
// of the host's, so that two runs moving files of one name into one folder at once keep both:
// a look first and a rename after would let both take the free name, and the second replace
// the first. kFailed leaves the host's cause in `cause`.
Move MoveWithoutReplacing(const fs::path& from, const fs::path& to, int& cause) {
#ifndef __EMSCRIPTEN__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return Move::kDone;
    if (errno == EEXIST) return Move::kTaken;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        cause = errno;
        return Move::kFailed;
    }
#endif
    // A file system that cannot rename without replacing (NFS, some FUSE ones): a second name,
    // made only when it is free, then the first one removed.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return Move::kDone;
        cause = errno;
        ::unlink(to.c_str());
        return Move::kFailed;
    }
    if (errno == EEXIST) return Move::kTaken;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
        cause = errno;
        return Move::kFailed;
    }
    // No links either (FAT through FUSE, and the browser's drive, where only this program
    // writes): the name is looked at, and taken right after.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) return Move::kTaken;
    if (::rename(from.c_str(), to.c_str()) == 0) return Move::kDone;
    cause = errno;
    return Move::kFailed;
}

}  // namespace

std::vector<std::string> ListFiles(platform::Pc& pc, const std::string& folder,
                                   std::string_view pattern) {
    std::vector<std::string> names;
    const std::optional<fs::path> host = pc.disk().Resolve(folder.empty() ? "." : folder);
    if (!host) return names;
    std::error_code error;
    fs::directory_iterator it(*host, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code type_error;
        if (!it->is_regular_file(type_error)) continue;
        const std::string name = it->path().filename().string();
        // A DOS name never starts with a dot: those are the host's hidden files (learners' locks,
        // the new versions of files being replaced).
        if (name.front() == '.') continue;
        if (platform::DosWildcardMatch(pattern, name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = Lower(a), lb = Lower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

FileStatus ReadFileInBlocks(platform::Pc& pc, const std::string& dos_name,
                            const std::function<void(std::string_view)>& take) {
    const platform::DiskResult<fs::path> path = pc.disk().Resolve(dos_name);
    if (!path) return Failed(path.error());
    std::error_code error;
    if (!fs::is_regular_file(*path, error)) return Failed(platform::DiskError::kNotAFile);
    std::FILE* file = std::fopen(path->c_str(), "rb");
    if (!file) return Failed(platform::DiskErrorFromErrno(errno));
    std::vector<char> block(kReadBlockBytes);
    size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), file)) > 0)
        take(std::string_view(block.data(), got));
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return Failed(platform::DiskError::kHostError);
    return shared::Done{};
}

FileResult<std::string> ReadWholeFile(platform::Pc& pc, const std::string& dos_name) {
    platform::DiskResult<std::string> bytes = pc.disk().ReadWhole(dos_name);
    if (!bytes) return Failed(bytes.error());
    return std::move(*bytes);
}

namespace {

// Why the file may not be replaced by `size` bytes, known before anything is written; nothing
// when it may.
std::optional<shared::Failure<FileError>> ReplaceRefused(platform::Pc& pc,
                                                         const std::string& dos_name, size_t size) {
    // A folder that went away (a stick pulled out, a share gone) reports no free space at all.
    if (auto missing = MissingFolder(pc, dos_name)) return missing;
    if (platform::DiskResult<fs::path> target = pc.disk().ResolveForCreate(dos_name))
        if (std::string link = LinkProblem(pc, dos_name, *target); !link.empty())
            return shared::Failure<FileError>{FileError::kLeftAlone,
                                              "it is " + link + ", so it was left alone"};
    // The free space DOS reports, as the two programs check it before they write: the new
    // version needs room beside the old one until it takes its place.
    if (pc.disk().FreeBytes(DriveOf(pc, dos_name)) < static_cast<int64_t>(size) + kSpareFreeBytes)
        return Failed(platform::DiskError::kFull);
    return std::nullopt;
}

FileStatus ReplaceOutcome(platform::Pc& pc, const std::string& dos_name,
                          platform::DiskStatus status) {
    if (status) return shared::Done{};
    if (status.error() == platform::DiskError::kNotFound)
        if (auto missing = MissingFolder(pc, dos_name)) return *missing;
    return Failed(status.error());
}

}  // namespace

FileStatus ReplaceFile(platform::Pc& pc, const std::string& dos_name, std::string_view bytes) {
    if (auto refused = ReplaceRefused(pc, dos_name, bytes.size())) return *refused;
    return ReplaceOutcome(pc, dos_name, pc.disk().ReplaceWhole(dos_name, bytes));
}

size_t FileBatch::Add(const std::string& dos_name, std::string_view bytes) {
    File& file = files_.emplace_back();
    file.dos_name = dos_name;
    file.refused = ReplaceRefused(*pc_, dos_name, bytes.size());
    if (!file.refused) file.in_batch = batch_.Add(dos_name, bytes);
    return files_.size() - 1;
}

FileStatus FileBatch::Commit(size_t n) {
    if (n >= files_.size()) return Failed(platform::DiskError::kHostError);
    const File& file = files_[n];
    if (file.refused) return *file.refused;
    return ReplaceOutcome(*pc_, file.dos_name, batch_.Commit(file.in_batch));
}

FileStatus MoveIntoSubFolder(platform::Pc& pc, const std::string& dos_name,
                             std::string_view sub_folder) {
    const std::optional<fs::path> path = pc.disk().Resolve(dos_name);
    if (!path) {
        if (auto missing = MissingFolder(pc, dos_name)) return *missing;
        return {FileError::kNotFound, "not found"};
    }
    const fs::path folder = path->parent_path() / std::string(sub_folder);
    if (std::string link = LinkProblem(pc, dos_name, folder); !link.empty())
        return {FileError::kLeftAlone, "the " + std::string(sub_folder) + " folder is " + link +
                                           ", so the file stays where it is"};
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Failed(error);
    const std::string name = path->filename().string();
    for (int n = 0; n <= kMaxNumberedNames; ++n) {
        if (!pc.disk().Allow(platform::DiskStep::kRename))
            return Failed(platform::DiskErrorFromErrno(errno));
        int cause = 0;
        const fs::path target = folder / (n == 0 ? name : name + "." + std::to_string(n));
        switch (MoveWithoutReplacing(*path, target, cause)) {
            case Move::kDone:
                return shared::Done{};
            case Move::kTaken:
                continue;
            case Move::kFailed:
                return Failed(platform::DiskErrorFromErrno(cause));
        }
    }
    return Failed(platform::DiskError::kHostError);
}

FileStatus RemoveFile(platform::Pc& pc, const std::string& dos_name) {
    const std::optional<fs::path> path = pc.disk().Resolve(dos_name);
    if (!path) return {FileError::kNotFound, "not found"};
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(*path, error)))
        return {FileError::kNotAFile, "not a plain file, so it was left alone"};
    fs::remove(*path, error);
    if (error) return Failed(error);
    return shared::Done{};
}

std::string LinkProblem(platform::Pc& pc, const std::string& dos_name, const fs::path& path) {
    const std::optional<fs::path> root =
        pc.disk().Resolve(std::string(1, DriveOf(pc, dos_name)) + ":\\");
    if (!root) return {};
    switch (platform::PlaceOnDrive(*root, path)) {
        case platform::HostPlace::kInside:
            return {};
        case platform::HostPlace::kOutside:
            return "a link out of the data folder";
        case platform::HostPlace::kNowhere:
            break;
    }
    return "a link to nothing";
}

}  // namespace menu
