// The DOS disk on the host's file system: drive letters onto host folders, DOS names looked up
// without regard to case (and by their 8.3 form, as DOS cuts every name it is given), new files
// in 8.3 capitals, text and record files, and free space as DOS reports it.
//
// Every host call goes through std::error_code or a return value: a host error is a failure
// for the caller, never an exception.
#include "platform/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr size_t kDosBaseLength = 8;
constexpr size_t kDosExtensionLength = 3;

char DosUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (DosUpper(a[i]) != DosUpper(b[i])) return false;
    return true;
}

bool HasWildcard(std::string_view name) {
    return name.find_first_of("?*") != std::string_view::npos;
}

// A component the host could not hold faithfully (a NUL would cut the host name short).
bool HostCanHold(std::string_view name) {
    return name.find('\0') == std::string_view::npos;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

struct DosPath {
    char drive = 0;
    std::vector<std::string> folders;  // "." and ".." already applied
    std::string name;                  // last part; empty when the path ends in a separator
    bool valid = true;
};

DosPath ParseDosPath(std::string_view text, char current_drive) {
    DosPath path;
    path.drive = current_drive;
    if (text.size() >= 2 && text[1] == ':') {
        const char letter = DosUpper(text[0]);
        if (letter < 'A' || letter > 'Z') {
            path.valid = false;
            return path;
        }
        path.drive = letter;
        text.remove_prefix(2);
    }
    // Every relative path starts at the root: the root is each drive's current directory.
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsSeparator(text[i])) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // A colon anywhere but after the drive letter is no DOS name.
    for (const std::string& part : parts) {
        if (part.find(':') != std::string::npos) {
            path.valid = false;
            return path;
        }
    }
    path.name = parts.back();
    parts.pop_back();
    for (std::string& part : parts) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Never above the drive's root, which is all of the drive the host lets us see.
            if (path.folders.empty()) {
                path.valid = false;
                return path;
            }
            path.folders.pop_back();
            continue;
        }
        path.folders.push_back(std::move(part));
    }
    return path;
}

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
std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view component) {
    if (component.empty() || !HostCanHold(component)) return std::nullopt;
    const fs::path exact = folder / std::string(component);
    if (Exists(exact)) return exact;

    const std::string short_name = DosShortName(component);
    std::optional<std::string> by_name, by_short_name;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string host_name = it->path().filename().string();
        if (SameIgnoringCase(host_name, component)) {
            if (!by_name || host_name < *by_name) by_name = host_name;
        } else if (!short_name.empty() && SameIgnoringCase(host_name, short_name)) {
            if (!by_short_name || host_name < *by_short_name) by_short_name = host_name;
        }
    }
    if (by_name) return folder / *by_name;
    if (by_short_name) return folder / *by_short_name;
    return std::nullopt;
}

// One part of an 8.3 name matched against a DOS wildcard part. "*" takes the rest of the part;
// "?" takes one character, or nothing once the name's part has ended (as DOS pads names with
// blanks before comparing).
bool MatchPart(std::string_view pattern, std::string_view name) {
    size_t n = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        const char c = pattern[p];
        if (c == '*') return true;
        if (c == '?') {
            if (n < name.size()) ++n;
            continue;
        }
        if (n >= name.size() || DosUpper(name[n]) != DosUpper(c)) return false;
        ++n;
    }
    return n == name.size();
}

void SplitName(std::string_view name, std::string_view& base, std::string_view& extension) {
    const size_t dot = name.find('.');
    base = name.substr(0, dot);
    extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

int64_t HostFileSize(std::FILE* file) {
    struct stat info {};
    if (fstat(fileno(file), &info) != 0) return -1;
    return info.st_size;
}

// Writes all of `bytes` at `offset`; false on any short or failed write.
bool WriteAllAt(int fd, const char* bytes, size_t size, int64_t offset) {
    while (size > 0) {
        const ssize_t written = pwrite(fd, bytes, size, offset);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

// Reads up to `size` bytes at `offset`; the count read, or -1 on a host error.
int64_t ReadAt(int fd, char* bytes, size_t size, int64_t offset) {
    size_t total = 0;
    while (total < size) {
        const ssize_t got = pread(fd, bytes + total, size - total, offset + total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        total += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(total);
}

}  // namespace

std::string DosShortName(std::string_view name) {
    std::string_view base, extension;
    SplitName(name, base, extension);
    extension = extension.substr(0, extension.find('.'));
    std::string result;
    for (char c : base.substr(0, kDosBaseLength)) result += DosUpper(c);
    if (!extension.empty()) {
        result += '.';
        for (char c : extension.substr(0, kDosExtensionLength)) result += DosUpper(c);
    }
    return result;
}

bool DosWildcardMatch(std::string_view pattern, std::string_view name) {
    std::string_view pattern_base, pattern_extension, name_base, name_extension;
    SplitName(pattern, pattern_base, pattern_extension);
    SplitName(name, name_base, name_extension);
    // DOS keeps only 8.3 of the pattern itself; the name's parts are compared as the host has
    // them, so a long host name is matched only by a pattern whose "*" covers the excess.
    return MatchPart(pattern_base.substr(0, kDosBaseLength), name_base) &&
           MatchPart(pattern_extension.substr(0, kDosExtensionLength), name_extension);
}

// --- TextReader ----------------------------------------------------------------------------

TextReader::TextReader(std::FILE* file, int64_t size) : file_(file), size_(size) {}

TextReader::TextReader(TextReader&& other) noexcept {
    *this = std::move(other);
}

TextReader& TextReader::operator=(TextReader&& other) noexcept {
    if (this != &other) {
        Close();
        file_ = std::exchange(other.file_, nullptr);
        size_ = other.size_;
        consumed_ = other.consumed_;
        pushed_back_ = std::exchange(other.pushed_back_, -1);
        carry_ = std::move(other.carry_);
        line_continues_ = other.line_continues_;
        failed_ = other.failed_;
    }
    return *this;
}

TextReader::~TextReader() {
    Close();
}

void TextReader::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

int TextReader::Get() {
    int c;
    if (pushed_back_ >= 0) {
        c = std::exchange(pushed_back_, -1);
    } else {
        if (!file_) return EOF;
        c = std::getc(file_);
        if (c == EOF) {
            if (std::ferror(file_)) failed_ = true;
            return EOF;
        }
    }
    ++consumed_;
    return c;
}

bool TextReader::ReadLine(std::string& line, size_t max_bytes) {
    line.clear();
    line.swap(carry_);
    line_continues_ = false;
    bool any = !line.empty();
    for (;;) {
        if (max_bytes > 0 && line.size() >= max_bytes) {
            line_continues_ = true;
            const size_t blank = line.find_last_of(" \t");
            if (blank != std::string::npos && blank > 0) {
                carry_ = line.substr(blank + 1);
                line.resize(blank + 1);
            }
            return true;
        }
        const int c = Get();
        if (c == EOF) return any && !failed_;
        any = true;
        if (c == '\n') return true;
        if (c == '\r') {
            const int next = Get();
            if (next != '\n' && next != EOF) {
                pushed_back_ = next;
                --consumed_;
            }
            return true;
        }
        line += static_cast<char>(c);
    }
}

// --- TextWriter ----------------------------------------------------------------------------

TextWriter::TextWriter(std::FILE* file) : file_(file) {}

TextWriter::TextWriter(TextWriter&& other) noexcept {
    *this = std::move(other);
}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
    if (this != &other) {
        Close();
        file_ = std::exchange(other.file_, nullptr);
        failed_ = std::exchange(other.failed_, false);
    }
    return *this;
}

TextWriter::~TextWriter() {
    Close();
}

bool TextWriter::Write(std::string_view bytes) {
    if (!file_ || failed_) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool TextWriter::WriteLine(std::string_view line) {
    return Write(line) && Write("\r\n");
}

bool TextWriter::Close() {
    if (!file_) return !failed_;
    if (std::fflush(file_) != 0) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

// --- RecordFile ----------------------------------------------------------------------------

RecordFile::RecordFile(std::FILE* file, int record_length)
    : file_(file), record_length_(record_length) {}

RecordFile::RecordFile(RecordFile&& other) noexcept {
    *this = std::move(other);
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        Close();
        file_ = std::exchange(other.file_, nullptr);
        record_length_ = other.record_length_;
    }
    return *this;
}

RecordFile::~RecordFile() {
    Close();
}

int64_t RecordFile::LengthBytes() const {
    return file_ ? std::max<int64_t>(HostFileSize(file_), 0) : 0;
}

bool RecordFile::Read(int64_t n, std::string& record) {
    record.assign(static_cast<size_t>(std::max(record_length_, 0)), '\0');
    if (!file_ || n < 1 || record_length_ <= 0) return false;
    return ReadAt(fileno(file_), record.data(), record.size(), (n - 1) * record_length_) >= 0;
}

bool RecordFile::Write(int64_t n, std::string_view record) {
    if (!file_ || n < 1 || record_length_ <= 0) return false;
    const int fd = fileno(file_);
    const int64_t offset = (n - 1) * record_length_;
    std::string whole(record.substr(0, static_cast<size_t>(record_length_)));
    whole.resize(static_cast<size_t>(record_length_), '\0');

    // Keep what the write will cover, so that a write that fails part way can be undone.
    const int64_t old_length = HostFileSize(file_);
    if (old_length < 0) return false;
    std::string old_bytes(whole.size(), '\0');
    const int64_t old_count = ReadAt(fd, old_bytes.data(), old_bytes.size(), offset);
    if (old_count < 0) return false;
    old_bytes.resize(static_cast<size_t>(old_count));

    if (WriteAllAt(fd, whole.data(), whole.size(), offset)) return true;
    WriteAllAt(fd, old_bytes.data(), old_bytes.size(), offset);
    if (ftruncate(fd, old_length) != 0) {
        // Nothing more can be done; the caller already hears of the failure.
    }
    return false;
}

bool RecordFile::Close() {
    if (!file_) return true;
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
}

// --- Disk ----------------------------------------------------------------------------------

Disk::Disk() {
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

namespace {

// The host folder that holds the last part of `path`, each folder found without regard to case.
std::optional<fs::path> ResolveFolders(const fs::path& root, const DosPath& path) {
    fs::path folder = root;
    for (const std::string& part : path.folders) {
        if (HasWildcard(part)) return std::nullopt;
        std::optional<fs::path> next = FindEntry(folder, part);
        if (!next || !IsDirectory(*next)) return std::nullopt;
        folder = std::move(*next);
    }
    return folder;
}

}  // namespace

std::optional<fs::path> Disk::Resolve(std::string_view dos_path) const {
    const DosPath path = ParseDosPath(dos_path, current_drive_);
    if (!path.valid || dos_path.empty()) return std::nullopt;
    const std::optional<fs::path> root = DriveRoot(path.drive);
    if (!root) return std::nullopt;
    std::optional<fs::path> folder = ResolveFolders(*root, path);
    if (!folder) return std::nullopt;
    if (path.name.empty() || path.name == ".") return folder;
    if (path.name == ".." || HasWildcard(path.name)) return std::nullopt;
    return FindEntry(*folder, path.name);
}

std::optional<fs::path> Disk::ResolveForCreate(std::string_view dos_path) const {
    const DosPath path = ParseDosPath(dos_path, current_drive_);
    if (!path.valid || path.name.empty() || path.name == "." || path.name == ".." ||
        HasWildcard(path.name) || !HostCanHold(path.name))
        return std::nullopt;
    const std::optional<fs::path> root = DriveRoot(path.drive);
    if (!root) return std::nullopt;
    std::optional<fs::path> folder = ResolveFolders(*root, path);
    if (!folder) return std::nullopt;
    if (std::optional<fs::path> existing = FindEntry(*folder, path.name)) {
        if (IsDirectory(*existing)) return std::nullopt;
        return existing;
    }
    const std::string short_name = DosShortName(path.name);
    // DOS has no name without characters before the dot (".CFG").
    if (short_name.empty() || short_name[0] == '.') return std::nullopt;
    return *folder / short_name;
}

bool Disk::FileExists(std::string_view dos_name) const {
    const DosPath path = ParseDosPath(dos_name, current_drive_);
    if (!path.valid || path.name.empty()) return false;
    const std::optional<fs::path> root = DriveRoot(path.drive);
    if (!root) return false;
    const std::optional<fs::path> folder = ResolveFolders(*root, path);
    if (!folder) return false;
    if (!HasWildcard(path.name)) {
        const std::optional<fs::path> found = FindEntry(*folder, path.name);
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

std::optional<TextReader> Disk::OpenRead(std::string_view dos_path) const {
    const std::optional<fs::path> path = Resolve(dos_path);
    if (!path || !IsRegularFile(*path)) return std::nullopt;
    std::FILE* file = std::fopen(path->c_str(), "rb");
    if (!file) return std::nullopt;
    const int64_t size = HostFileSize(file);
    return TextReader(file, std::max<int64_t>(size, 0));
}

std::optional<TextWriter> Disk::OpenWrite(std::string_view dos_path) const {
    const std::optional<fs::path> path = ResolveForCreate(dos_path);
    if (!path) return std::nullopt;
    std::FILE* file = std::fopen(path->c_str(), "wb");
    if (!file) return std::nullopt;
    return TextWriter(file);
}

std::optional<TextWriter> Disk::OpenAppend(std::string_view dos_path) const {
    const std::optional<fs::path> path = ResolveForCreate(dos_path);
    if (!path) return std::nullopt;
    std::FILE* file = std::fopen(path->c_str(), "ab");
    if (!file) return std::nullopt;
    return TextWriter(file);
}

std::optional<RecordFile> Disk::OpenRecords(std::string_view dos_path, int record_length) const {
    if (record_length <= 0) return std::nullopt;
    const std::optional<fs::path> path = ResolveForCreate(dos_path);
    if (!path) return std::nullopt;
    // O_CREAT without O_TRUNC: a missing file is made, an existing one kept as it is.
    const int fd = open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return std::nullopt;
    std::FILE* file = fdopen(fd, "r+b");
    if (!file) {
        close(fd);
        return std::nullopt;
    }
    return RecordFile(file, record_length);
}

bool Disk::AppendWhole(std::string_view dos_path, std::string_view bytes) const {
    const std::optional<fs::path> path = ResolveForCreate(dos_path);
    if (!path) return false;
    const bool existed = Exists(*path);
    const int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0;
    const int64_t old_length = ok ? info.st_size : 0;
    ok = ok && WriteAllAt(fd, bytes.data(), bytes.size(), old_length);
    if (!ok) {
        if (ftruncate(fd, old_length) != 0) {
            // Nothing more can be done; the caller already hears of the failure.
        }
    }
    if (close(fd) != 0) ok = false;
    if (!ok && !existed) {
        std::error_code error;
        fs::remove(*path, error);
    }
    return ok;
}

}  // namespace platform
