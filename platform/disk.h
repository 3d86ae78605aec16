// The DOS disk on the host's file system. Paths are DOS paths: an optional drive letter and
// colon, backslashes (forward slashes are taken too), names compared without regard to case.
// Drives map onto host folders (drive C is the working directory at start unless mapped); C is
// the current drive and its root the current directory. An existing file is found under any
// letter case; a new one is created with its name cut to 8.3 and in capitals, as DOS stores
// names. Host errors come back as failures (false, nullopt, 0), never as a prompt or a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// DOS reports at most 2 GiB - 1 of free space.
inline constexpr int64_t kMaxReportedFreeBytes = 2147483647;

// A DOS name cut to 8.3 and in capitals: "holidays1.words" -> "HOLIDAYS.WOR".
std::string DosShortName(std::string_view name);
// Does `name` match the DOS wildcard `pattern` (? and *, case-insensitive, 8.3 rules)?
bool DosWildcardMatch(std::string_view pattern, std::string_view name);

// A text file read line by line. A line ends at CR LF, a lone LF or a lone CR; a missing last
// line end is fine.
class TextReader {
public:
    TextReader() = default;
    explicit TextReader(std::FILE* file, int64_t size);
    TextReader(TextReader&& other) noexcept;
    TextReader& operator=(TextReader&& other) noexcept;
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    ~TextReader();

    // False at the end of the file (or on a read error). A line longer than max_bytes comes in
    // pieces of at most max_bytes, each read as a line of its own, so that memory stays bounded
    // whatever the file holds; a piece ends after its last blank or tab where it has one, so
    // that words are not cut in two.
    bool ReadLine(std::string& line, size_t max_bytes = SIZE_MAX);
    // Whether the line last read was such a piece and the next one goes on with the same line,
    // so that a reader can treat the pieces as one line (a comment mark counts only at its start).
    bool line_continues() const { return line_continues_; }
    int64_t size() const { return size_; }
    // The number of the next byte to be read, counted from 1.
    int64_t position() const { return consumed_ + 1; }
    bool failed() const { return failed_; }
    void Close();

private:
    int Get();
    std::FILE* file_ = nullptr;
    int64_t size_ = 0;
    int64_t consumed_ = 0;
    int pushed_back_ = -1;
    std::string carry_;  // the start of the next piece of an over-long line
    bool line_continues_ = false;
    bool failed_ = false;
};

// A text file written line by line with CR LF; bytes are written as given (code page 437).
class TextWriter {
public:
    TextWriter() = default;
    explicit TextWriter(std::FILE* file);
    TextWriter(TextWriter&& other) noexcept;
    TextWriter& operator=(TextWriter&& other) noexcept;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    ~TextWriter();

    bool WriteLine(std::string_view line);  // line + CR LF
    bool Write(std::string_view bytes);
    bool ok() const { return file_ != nullptr && !failed_; }
    bool Close();  // flushes; false when anything failed

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

// A file of fixed-length records opened for reading and writing; a missing file is created.
class RecordFile {
public:
    RecordFile() = default;
    RecordFile(std::FILE* file, int record_length);
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    int64_t LengthBytes() const;
    // Record n (from 1); bytes past the end of the file read as zero. False on a host error.
    bool Read(int64_t n, std::string& record);
    // Writes record n (from 1) whole, or leaves the file as it was: a write that fails part way
    // is undone.
    bool Write(int64_t n, std::string_view record);
    bool Close();

private:
    std::FILE* file_ = nullptr;
    int record_length_ = 0;
};

class Disk {
public:
    Disk();  // drive C = the working directory

    void MapDrive(char letter, std::filesystem::path folder);
    void FixFreeBytes(char letter, int64_t bytes);  // --disk-free
    char current_drive() const { return current_drive_; }

    // The host path of an existing file or folder named by a DOS path, found case-insensitively.
    std::optional<std::filesystem::path> Resolve(std::string_view dos_path) const;
    // The host path for writing: the existing file under any case, else a new 8.3 capitals name
    // in an existing folder.
    std::optional<std::filesystem::path> ResolveForCreate(std::string_view dos_path) const;

    // Is there a file (never a folder) matching the DOS name, wildcards ? and * allowed in the
    // last part? Normal, read-only, hidden, system and archive files all count.
    bool FileExists(std::string_view dos_name) const;
    // Free bytes of the drive named by the first character (empty or 0: the current drive),
    // at most 2,147,483,647; 0 for a drive that does not exist.
    int64_t FreeBytes(char drive_letter) const;

    std::optional<TextReader> OpenRead(std::string_view dos_path) const;
    std::optional<TextWriter> OpenWrite(std::string_view dos_path) const;   // replaces
    std::optional<TextWriter> OpenAppend(std::string_view dos_path) const;  // creates
    std::optional<RecordFile> OpenRecords(std::string_view dos_path, int record_length) const;

    // Appends `bytes` whole or not at all: a write that fails part way is cut back.
    bool AppendWhole(std::string_view dos_path, std::string_view bytes) const;

private:
    std::optional<std::filesystem::path> DriveRoot(char letter) const;

    std::map<char, std::filesystem::path> drives_;
    std::map<char, int64_t> fixed_free_;
    char current_drive_ = 'C';
};

}  // namespace platform
