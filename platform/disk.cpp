// The DOS disk on the host's file system: drive letters onto host folders, DOS names looked up
// without regard to case (and by their 8.3 form, as DOS cuts every name it is given), new files
// in 8.3 capitals, and free space as DOS reports it.
//
// Every host call goes through std::error_code or a return value: a host error is a failure
// with its cause for the caller, never an exception.
#include "platform/disk.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <utility>

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr int kTemporaryNameAttempts = 100;
// A replacement's temporary file untouched for this long is no longer being written by a run
// on another machine (whose process cannot be looked for here).
constexpr int kLeftoverAgeSeconds = 60;

bool IsDirectory(const fs::path& p) {
    std::error_code error;
    return fs::is_directory(p, error);
}

bool IsRegularFile(const fs::path& p) {
    std::error_code error;
    return fs::is_regular_file(p, error);
}

bool Exists(const fs::path& p) {
    std::error_code error;
    return fs::exists(fs::symlink_status(p, error));
}

// The entry of `folder` that the DOS name `component` means: the name under any letter case,
// else its 8.3 form under any case. Two host names differing only in case are one DOS file; the
// exact spelling wins, then the first in byte order, so that a run always picks the same one.
std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view component,
                                  FolderListings& listings) {
    if (component.empty() || !HostCanHold(component)) return std::nullopt;
    const fs::path exact = folder / std::string(component);
    if (Exists(exact)) return exact;
    if (std::optional<std::string> by_name = listings.Find(folder, component))
        return folder / *by_name;
    const std::string short_name = DosShortName(component);
    if (short_name.empty()) return std::nullopt;
    if (std::optional<std::string> by_short_name = listings.Find(folder, short_name))
        return folder / *by_short_name;
    return std::nullopt;
}

// The host folder that holds the last part of `path`, each folder found without regard to case.
DiskResult<fs::path> ResolveFolders(const fs::path& root, const DosPath& path,
                                    FolderListings& listings) {
    fs::path folder = root;
    for (const std::string& part : path.folders) {
        if (HasWildcard(part)) return DiskError::kBadName;
        std::optional<fs::path> next = FindEntry(folder, part, listings);
        if (!next || !IsDirectory(*next)) return DiskError::kNotFound;
        folder = std::move(*next);
    }
    return folder;
}

// Opens `path` for writing with `flags` (beyond O_WRONLY or O_RDWR, O_CREAT and O_CLOEXEC).
DiskResult<int> OpenForWriting(const fs::path& path, int flags, DiskFaults& faults,
                               FolderListings& listings) {
    if (!faults.Allow(DiskStep::kCreate)) return DiskErrorFromErrno(errno);
    const bool current = listings.Current(path.parent_path());
    const int fd = open(path.c_str(), flags | O_CREAT | O_CLOEXEC, 0666);
    const int cause = errno;
    listings.NoteChange(path.parent_path(), current, fd >= 0 ? path.filename().string() : "");
    if (fd < 0) return DiskErrorFromErrno(cause);
    return fd;
}

// Holds a write lock on the whole file while the descriptor is open, so that a run looking for
// leftovers sees that this one is still being written. A host without record locks writes
// without one.
void LockWhileOpen(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_SETLK, &lock) != 0) {
        // The age and process checks still guard the file.
    }
}

// ".NAME.PID.N" as Replace names its temporary files; the PID, or 0 when `name` is not one.
pid_t TemporaryWriter(std::string_view name) {
    if (name.size() < 6 || name[0] != '.') return 0;
    const size_t last_dot = name.rfind('.');
    if (last_dot == std::string_view::npos || last_dot + 1 == name.size()) return 0;
    const size_t pid_dot = name.rfind('.', last_dot - 1);
    if (pid_dot == std::string_view::npos || pid_dot < 2 || pid_dot + 1 == last_dot) return 0;
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 9 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view pid = name.substr(pid_dot + 1, last_dot - pid_dot - 1);
    if (!digits(pid) || !digits(name.substr(last_dot + 1))) return 0;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

// Whether a run (of any machine that shares the lock) holds the file's write lock.
bool HeldByARun(const fs::path& path) {
    const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // A file that cannot even be opened is left alone.
    if (fd < 0) return true;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool held = fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
    close(fd);
    return held;
}

}  // namespace

HostPlace PlaceOnDrive(const fs::path& root, const fs::path& entry) {
    std::error_code error;
    const fs::path real_root = fs::canonical(root, error);
    if (error) return HostPlace::kInside;
    fs::path real;
    if (fs::is_symlink(fs::symlink_status(entry, error))) {
        real = fs::canonical(entry, error);
        if (error) return HostPlace::kNowhere;
    } else {
        // The folders on the way may be links themselves.
        real = fs::weakly_canonical(entry, error);
        if (error) return HostPlace::kInside;
    }
    const auto [in_root, in_real] =
        std::mismatch(real_root.begin(), real_root.end(), real.begin(), real.end());
    return in_root == real_root.end() ? HostPlace::kInside : HostPlace::kOutside;
}

Disk::Disk()
    : faults_(std::make_shared<DiskFaults>()), listings_(std::make_shared<FolderListings>()) {
    std::error_code error;
    fs::path here = fs::current_path(error);
    if (!error) drives_['C'] = std::move(here);
}

void Disk::MapDrive(char letter, fs::path folder) {
    letter = DosUpper(letter);
    if (letter < 'A' || letter > 'Z') return;
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    drives_[letter] = error ? std::move(folder) : std::move(absolute);
}

void Disk::FixFreeBytes(char letter, int64_t bytes) {
    letter = DosUpper(letter);
    if (letter < 'A' || letter > 'Z') return;
    fixed_free_[letter] = std::clamp<int64_t>(bytes, 0, kMaxReportedFreeBytes);
}

std::optional<fs::path> Disk::DriveRoot(char letter) const {
    const auto it = drives_.find(DosUpper(letter));
    if (it == drives_.end() || !IsDirectory(it->second)) return std::nullopt;
    return it->second;
}

DiskResult<fs::path> Disk::Resolve(std::string_view dos_path) const {
    const DosPath path = ParseDosPath(dos_path, current_drive_);
    if (!path.valid || dos_path.empty()) return DiskError::kBadName;
    const std::optional<fs::path> root = DriveRoot(path.drive);
    if (!root) return DiskError::kNotFound;
    DiskResult<fs::path> folder = ResolveFolders(*root, path, *listings_);
    if (!folder) return folder;
    if (path.name.empty() || path.name == ".") return folder;
    if (path.name == ".." || HasWildcard(path.name)) return DiskError::kBadName;
    if (std::optional<fs::path> found = FindEntry(*folder, path.name, *listings_))
        return std::move(*found);
    return DiskError::kNotFound;
}

DiskResult<Disk::PlaceToCreate> Disk::FindPlaceToCreate(std::string_view dos_path) const {
    const DosPath path = ParseDosPath(dos_path, current_drive_);
    if (!path.valid || path.name.empty() || path.name == "." || path.name == ".." ||
        HasWildcard(path.name) || !HostCanHold(path.name))
        return DiskError::kBadName;
    const std::optional<fs::path> root = DriveRoot(path.drive);
    if (!root) return DiskError::kNotFound;
    DiskResult<fs::path> folder = ResolveFolders(*root, path, *listings_);
    if (!folder) return folder.error();
    PlaceToCreate place;
    place.root = *root;
    place.existing = FindEntry(*folder, path.name, *listings_);
    if (!place.existing) {
        place.short_name = DosShortName(path.name);
        if (!IsCreatableShortName(place.short_name)) return DiskError::kBadName;
    }
    place.folder = std::move(*folder);
    return place;
}

DiskResult<fs::path> Disk::ResolveForCreate(std::string_view dos_path) const {
    DiskResult<PlaceToCreate> place = FindPlaceToCreate(dos_path);
    if (!place) return place.error();
    if (place->existing) {
        if (IsDirectory(*place->existing)) return DiskError::kNotAFile;
        return std::move(*place->existing);
    }
    return place->folder / place->short_name;
}

DiskResult<fs::path> Disk::ResolveForWriting(std::string_view dos_path) const {
    DiskResult<PlaceToCreate> place = FindPlaceToCreate(dos_path);
    if (!place) return place.error();
    fs::path target = place->existing ? *place->existing : place->folder / place->short_name;
    if (place->existing && IsDirectory(target)) return DiskError::kNotAFile;
    // A link planted in a shared folder must not lead a write, or a file's replacement, to a
    // file of the host's elsewhere.
    if (PlaceOnDrive(place->root, target) != HostPlace::kInside) return DiskError::kReadOnly;
    return target;
}

bool Disk::FileExists(std::string_view dos_name) const {
    const DosPath path = ParseDosPath(dos_name, current_drive_);
    if (!path.valid || path.name.empty()) return false;
    const std::optional<fs::path> root = DriveRoot(path.drive);
    if (!root) return false;
    const DiskResult<fs::path> folder = ResolveFolders(*root, path, *listings_);
    if (!folder) return false;
    if (!HasWildcard(path.name)) {
        const std::optional<fs::path> found = FindEntry(*folder, path.name, *listings_);
        return found && IsRegularFile(*found);
    }
    std::error_code error;
    fs::directory_iterator it(*folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        if (!IsRegularFile(it->path())) continue;
        if (DosWildcardMatch(path.name, it->path().filename().string())) return true;
    }
    return false;
}

int64_t Disk::FreeBytes(char drive_letter) const {
    const char letter = drive_letter == 0 ? current_drive_ : DosUpper(drive_letter);
    if (const auto fixed = fixed_free_.find(letter); fixed != fixed_free_.end())
        return fixed->second;
    const std::optional<fs::path> root = DriveRoot(letter);
    if (!root) return 0;
    struct statvfs info {};
    if (statvfs(root->c_str(), &info) != 0) return 0;
    const long double bytes = static_cast<long double>(info.f_bavail) * info.f_frsize;
    return bytes >= kMaxReportedFreeBytes ? kMaxReportedFreeBytes : static_cast<int64_t>(bytes);
}

DiskResult<TextReader> Disk::OpenRead(std::string_view dos_path) const {
    const DiskResult<fs::path> path = Resolve(dos_path);
    if (!path) return path.error();
    if (!IsRegularFile(*path)) return DiskError::kNotAFile;
    std::FILE* file = std::fopen(path->c_str(), "rb");
    if (!file) return DiskErrorFromErrno(errno);
    struct stat info {};
    const int64_t size = fstat(fileno(file), &info) == 0 ? info.st_size : 0;
    return TextReader(file, size);
}

DiskResult<std::string> Disk::ReadWhole(std::string_view dos_path, size_t max_bytes) const {
    const DiskResult<fs::path> path = Resolve(dos_path);
    if (!path) return path.error();
    if (!IsRegularFile(*path)) return DiskError::kNotAFile;
    std::FILE* file = std::fopen(path->c_str(), "rb");
    if (!file) return DiskErrorFromErrno(errno);
    std::string bytes;
    char block[4096];
    while (bytes.size() < max_bytes) {
        const size_t wanted = std::min(sizeof block, max_bytes - bytes.size());
        const size_t got = std::fread(block, 1, wanted, file);
        bytes.append(block, got);
        if (got < wanted) break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return DiskError::kHostError;
    return bytes;
}

DiskStatus Disk::CanReplace(std::string_view dos_path) const {
    const DiskResult<fs::path> target = ResolveForWriting(dos_path);
    if (!target) return target.error();
    if (Exists(*target)) {
        if (!IsRegularFile(*target)) return DiskError::kNotAFile;
        if (access(target->c_str(), W_OK) != 0) return DiskErrorFromErrno(errno);
    }
    // The new version is made beside the old one, so the folder must take a new file.
    if (access(target->parent_path().c_str(), W_OK | X_OK) != 0) return DiskErrorFromErrno(errno);
    return DiskStatus();
}

std::string Disk::MissingFolder(std::string_view dos_path) const {
    const DosPath path = ParseDosPath(dos_path, current_drive_);
    if (!path.valid || dos_path.empty()) return {};
    std::string shown = std::string(1, path.drive) + ":";
    const std::optional<fs::path> root = DriveRoot(path.drive);
    if (!root) return shown;
    fs::path folder = *root;
    for (const std::string& part : path.folders) {
        shown += "\\" + part;
        std::optional<fs::path> next = FindEntry(folder, part, *listings_);
        if (!next || !IsDirectory(*next)) return shown;
        folder = std::move(*next);
    }
    return {};
}

DiskResult<TextWriter> Disk::OpenWrite(std::string_view dos_path) const {
    const DiskResult<fs::path> path = ResolveForWriting(dos_path);
    if (!path) return path.error();
    const DiskResult<int> fd = OpenForWriting(*path, O_WRONLY | O_TRUNC, *faults_, *listings_);
    if (!fd) return fd.error();
    return TextWriter(*fd, faults_);
}

DiskResult<TextWriter> Disk::OpenAppend(std::string_view dos_path) const {
    const DiskResult<fs::path> path = ResolveForWriting(dos_path);
    if (!path) return path.error();
    const DiskResult<int> fd = OpenForWriting(*path, O_WRONLY | O_APPEND, *faults_, *listings_);
    if (!fd) return fd.error();
    return TextWriter(*fd, faults_);
}

DiskResult<RecordFile> Disk::OpenRecords(std::string_view dos_path, int record_length) const {
    if (record_length <= 0) return DiskError::kBadName;
    const DiskResult<fs::path> path = ResolveForWriting(dos_path);
    if (!path) return path.error();
    // Without O_TRUNC: a missing file is made, an existing one kept as it is.
    const DiskResult<int> fd = OpenForWriting(*path, O_RDWR, *faults_, *listings_);
    if (!fd) return fd.error();
    return RecordFile(*fd, record_length, faults_);
}

DiskStatus Disk::AppendWhole(std::string_view dos_path, std::string_view bytes, bool sync) const {
    const DiskResult<fs::path> path = ResolveForWriting(dos_path);
    if (!path) return path.error();
    const bool current = listings_->Current(path->parent_path());
    DiskStatus status = AppendWholeToHostFile(*path, bytes, sync, *faults_);
    listings_->NoteChange(path->parent_path(), current, path->filename().string());
    return status;
}

DiskResult<FileReplacement> Disk::Replace(std::string_view dos_path) const {
    DiskResult<fs::path> target = ResolveForWriting(dos_path);
    if (!target) return target.error();
    std::optional<mode_t> old_mode;
    if (Exists(*target)) {
        // The link's file is what the name stands for; the link stays.
        std::error_code error;
        fs::path file = fs::canonical(*target, error);
        if (!error) *target = std::move(file);
        struct stat info {};
        if (stat(target->c_str(), &info) != 0) return DiskErrorFromErrno(errno);
        if (!S_ISREG(info.st_mode)) return DiskError::kNotAFile;
        // The old file would be replaced even so, as its folder allows it; DOS would refuse.
        if (access(target->c_str(), W_OK) != 0) return DiskErrorFromErrno(errno);
        old_mode = info.st_mode & 07777;
    }
    // A name that no DOS look-up of the target can reach, unique in the folder: a program
    // killed while writing may have left one behind.
    const std::string stem = "." + target->filename().string() + "." + std::to_string(getpid());
    static unsigned serial = 0;
    for (int attempt = 0;; ++attempt) {
        fs::path temporary = target->parent_path() / (stem + "." + std::to_string(++serial));
        const DiskResult<int> fd =
            OpenForWriting(temporary, O_WRONLY | O_EXCL, *faults_, *listings_);
        if (!fd && errno == EEXIST && attempt < kTemporaryNameAttempts) continue;
        if (!fd) return fd.error();
        if (old_mode && fchmod(*fd, *old_mode) != 0) {
            // The new version keeps the host's default permissions; nothing is lost.
        }
        LockWhileOpen(*fd);
        return FileReplacement(TextWriter(*fd, faults_), std::move(temporary), std::move(*target),
                               faults_, listings_);
    }
}

DiskStatus Disk::ReplaceWhole(std::string_view dos_path, std::string_view bytes) const {
    DiskResult<FileReplacement> replacement = Replace(dos_path);
    if (!replacement) return replacement.error();
    replacement->Write(bytes);
    return replacement->Commit();
}

DiskStatus Disk::MakeFolder(std::string_view dos_path) const {
    const DiskResult<PlaceToCreate> place = FindPlaceToCreate(dos_path);
    if (!place) return place.error();
    if (place->existing) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(*place->existing, error);
        // DOS answers "access denied" for a name that is taken.
        return !error && fs::is_directory(status) ? DiskStatus() : DiskError::kReadOnly;
    }
    const fs::path& folder = place->folder;
    const std::string& short_name = place->short_name;
    if (PlaceOnDrive(place->root, folder) != HostPlace::kInside) return DiskError::kReadOnly;
    if (!faults_->Allow(DiskStep::kCreate)) return DiskErrorFromErrno(errno);
    const fs::path made = folder / short_name;
    const bool current = listings_->Current(folder);
    const int result = mkdir(made.c_str(), 0777);
    const int cause = errno;
    listings_->NoteChange(folder, current, result == 0 ? short_name : "");
    if (result != 0 && cause == EEXIST) {
        // Made a moment ago by another run for the same learner.
        std::error_code error;
        if (fs::is_directory(fs::symlink_status(made, error))) return DiskStatus();
        return DiskError::kReadOnly;
    }
    return result == 0 ? DiskStatus() : DiskErrorFromErrno(cause);
}

int Disk::RemoveLeftoverReplacements(std::string_view dos_folder) const {
    const DiskResult<fs::path> folder = Resolve(dos_folder);
    if (!folder || !IsDirectory(*folder)) return 0;
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    std::error_code error;
    fs::directory_iterator it(*folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        const pid_t writer = TemporaryWriter(path.filename().string());
        if (writer <= 0 || writer == getpid()) continue;
        std::error_code entry_error;
        if (!fs::is_regular_file(fs::symlink_status(path, entry_error))) continue;
        const auto written = fs::last_write_time(path, entry_error);
        if (entry_error || now - written < std::chrono::seconds(kLeftoverAgeSeconds)) continue;
        // A process of that number is alive here (or not ours to ask): perhaps still writing.
        if (kill(writer, 0) == 0 || errno == EPERM) continue;
        if (HeldByARun(path)) continue;
        if (faults_->Allow(DiskStep::kRemove) && unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

// --- ReplacementBatch ----------------------------------------------------------------------

size_t ReplacementBatch::Add(std::string_view dos_path, std::string_view bytes) {
    const size_t n = files_.size();
    NewVersion& file = files_.emplace_back();
    DiskResult<FileReplacement> replacement = disk_->Replace(dos_path);
    if (!replacement) {
        file.error = replacement.error();
        return n;
    }
    // A failed write is remembered by the replacement, and its Finish reports it.
    if (replacement->Write(bytes)) replacement->StartSync();
    file.replacement = std::move(*replacement);
    written_.push_back(n);
    if (written_.size() >= kOpenAtOnce) SyncWritten();
    return n;
}

void ReplacementBatch::SyncWritten() {
    for (const size_t n : written_)
        if (const DiskStatus finished = files_[n].replacement.Finish(); !finished)
            files_[n].error = finished.error();
    written_.clear();
}

DiskStatus ReplacementBatch::Commit(size_t n) {
    if (n >= files_.size()) return DiskError::kHostError;
    SyncWritten();
    NewVersion& file = files_[n];
    if (file.error != DiskError::kNone) return file.error;
    const std::filesystem::path folder = file.replacement.target_folder();
    const DiskStatus committed = file.replacement.Commit(FolderSync::kByCaller);
    if (!committed) {
        file.error = committed.error();
        return committed;
    }
    if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end())
        folders_.push_back(folder);
    return committed;
}

void ReplacementBatch::Finish() {
    // Those not committed go first: their temporary files are no names worth syncing.
    files_.clear();
    written_.clear();
    for (const std::filesystem::path& folder : folders_) SyncHostFolder(folder, *disk_->faults_);
    folders_.clear();
}

}  // namespace platform
