// Open files of the DOS disk: text read by lines, text written by lines, fixed-length records,
// and the new version of a file that replaces the old one only once it is whole. Every failure
// says what went wrong, and every change on the host passes one fault hook, so that a test can
// make any write fail or stop the program dead between any two steps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FolderListings;

enum class DiskError {
    kNone,
    kNotFound,   // no such file, folder or drive
    kNotAFile,   // a folder where a file was asked for
    kBadName,    // no DOS name (a wildcard, a colon, above the drive's root, ...)
    kReadOnly,   // the file or its folder may not be written
    kFull,       // no room left on the drive
    kHostError,  // anything else the host reported
};

// "not found", "read only", ...: for messages that say what went wrong.
std::string_view DiskErrorText(DiskError error);
// The cause of a failed host call, from its errno.
DiskError DiskErrorFromErrno(int error_number);

// The outcome of a call that hands back nothing: true when it worked, else why not.
class DiskStatus {
  public:
    DiskStatus() = default;
    DiskStatus(DiskError error) : error_(error) {}  // NOLINT: a cause reads as a status
    explicit operator bool() const { return error_ == DiskError::kNone; }
    DiskError error() const { return error_; }

  private:
    DiskError error_ = DiskError::kNone;
};

// A value, or why there is none. It is a std::optional, so a caller that needs no cause keeps
// to the optional's ways.
template <typename T>
class DiskResult : public std::optional<T> {
  public:
    DiskResult(T value) : std::optional<T>(std::move(value)) {}  // NOLINT
    DiskResult(DiskError error) : error_(error) {}               // NOLINT
    DiskError error() const { return this->has_value() ? DiskError::kNone : error_; }
    friend bool operator==(const DiskResult& a, const DiskResult& b) {
        return static_cast<const std::optional<T>&>(a) == static_cast<const std::optional<T>&>(b);
    }

  private:
    DiskError error_ = DiskError::kHostError;
};

// The steps by which the disk changes the host: each passes the fault hook first.
enum class DiskStep { kCreate, kWrite, kSync, kClose, kRename, kRemove, kTruncate };
enum class FaultAction {
    kGoOn,
    kFailFull,  // the step fails as on a full disk
    kFailHost,  // the step fails with a host error
    kKill,      // the program dies here: this step and every later one never reach the host
};
using FaultHook = std::function<FaultAction(DiskStep)>;

// Shared by a disk and every file it opened, so that a kill stops them all.
class DiskFaults {
  public:
    void SetHook(FaultHook hook) { hook_ = std::move(hook); }
    // Whether `step` may reach the host; when not, errno holds the cause of the failure.
    bool Allow(DiskStep step);
    bool killed() const { return killed_; }

  private:
    FaultHook hook_;
    bool killed_ = false;
};
using SharedDiskFaults = std::shared_ptr<DiskFaults>;

// Appends `bytes` to the host file at `path` (made when missing) whole or not at all: a write
// that fails part way is cut back, and a file made for it goes again.
DiskStatus AppendWholeToHostFile(const std::filesystem::path& path, std::string_view bytes,
                                 bool sync, DiskFaults& faults);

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

    // The characters after which a piece of an over-long line may end: a table of 256 entries.
    using CutCharacters = std::array<bool, 256>;

    // False at the end of the file (or on a read error). A line longer than max_bytes comes in
    // pieces of at most max_bytes, each read as a line of its own, so that memory stays bounded
    // whatever the file holds; a piece ends after its last blank or tab where it has one, so
    // that words are not cut in two. With `cut_after`, a piece ends after the last of those
    // characters instead, and a run of other characters longer than a whole piece keeps only
    // that piece: the rest of the run, up to the next such character, is skipped, so that no
    // word is made out of its tail.
    bool ReadLine(std::string& line, size_t max_bytes = SIZE_MAX,
                  const CutCharacters* cut_after = nullptr);
    // Whether the line last read was such a piece and the next one goes on with the same line,
    // so that a reader can treat the pieces as one line (a comment mark counts only at its start).
    bool line_continues() const { return line_continues_; }
    int64_t size() const { return size_; }
    // The number of the next byte to be read, counted from 1.
    int64_t position() const { return consumed_ + 1; }
    bool failed() const { return failed_; }
    void Close();

  private:
    // The host file is read a large block at a time, and each line cut out of the block whole.
    static constexpr size_t kReadBlockBytes = 64 * 1024;
    // Reads the next block; false at the end of the file or on a read error.
    bool Fill();
    void Consume(size_t bytes) {
        next_ += bytes;
        consumed_ += static_cast<int64_t>(bytes);
    }
    std::FILE* file_ = nullptr;
    int64_t size_ = 0;
    int64_t consumed_ = 0;
    std::vector<char> buffer_;
    size_t next_ = 0;            // the next byte of buffer_ to be read
    size_t end_ = 0;             // the end of what buffer_ holds
    std::string carry_;          // the start of the next piece of an over-long line
    bool skipping_run_ = false;  // the tail of a run longer than a piece is being skipped
    bool line_continues_ = false;
    bool failed_ = false;
};

// A text file written line by line with CR LF; bytes are written as given (code page 437).
// Writes are gathered and reach the host a block at a time, or at Flush and Close.
class TextWriter {
  public:
    TextWriter() = default;
    TextWriter(int fd, SharedDiskFaults faults);
    TextWriter(TextWriter&& other) noexcept;
    TextWriter& operator=(TextWriter&& other) noexcept;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    ~TextWriter();

    bool WriteLine(std::string_view line);  // line + CR LF
    bool Write(std::string_view bytes);
    // Hands everything written so far to the host and, with `sync`, waits until it is on the
    // disk itself, so that a crash of the machine cannot take it back.
    bool Flush(bool sync = false);
    // Hands everything written so far to the host and asks it to start writing it to the disk,
    // without waiting: a later Flush with `sync` then waits for less, and many files started
    // together are synced for a fraction of the cost of one after another.
    bool StartSync();
    bool ok() const { return fd_ >= 0 && error_ == DiskError::kNone; }
    DiskError error() const { return error_; }
    bool Close();  // flushes; false when anything failed

  private:
    // Writes `bytes` (the gathered ones, or a large write given whole) to the host and drops
    // the gathered bytes.
    bool WriteOut(std::string_view bytes);
    int fd_ = -1;
    SharedDiskFaults faults_;
    std::string pending_;
    DiskError error_ = DiskError::kNone;
};

// A file of fixed-length records opened for reading and writing; a missing file is created.
class RecordFile {
  public:
    RecordFile() = default;
    RecordFile(int fd, int record_length, SharedDiskFaults faults);
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    int64_t LengthBytes() const;
    // Record n (from 1); bytes past the end of the file read as zero. False on a host error.
    bool Read(int64_t n, std::string& record);
    // Writes record n (from 1) whole, or leaves the file as it was: a write that fails part way
    // is undone. With `sync`, the record is on the disk itself when this returns true.
    bool Write(int64_t n, std::string_view record, bool sync = false);
    DiskError error() const { return error_; }
    bool Close();

  private:
    int fd_ = -1;
    int record_length_ = 0;
    SharedDiskFaults faults_;
    DiskError error_ = DiskError::kNone;
};

// Puts the host folder itself (the names in it: a rename, a new file) on the disk. A failure is
// not reported: the files are whole either way, and only a crash of the machine could take the
// last change of names back.
void SyncHostFolder(const std::filesystem::path& folder, DiskFaults& faults);

// Whether a commit waits for the folder to be on the disk, or leaves that to its caller, who
// commits many files and syncs each folder once (ReplacementBatch).
enum class FolderSync { kNow, kByCaller };

// The new version of a file, written under a temporary name in the file's own folder. The old
// file stays as it is until Commit renames the new one over it, which happens only after the
// new one was written, flushed to the disk and closed without a fault: whatever happens, the
// folder holds the old file or the whole new one, never a piece. A replacement that is never
// committed leaves the old file and removes its temporary one.
class FileReplacement {
  public:
    FileReplacement() = default;
    // `listings`, when given, is kept true through the rename and the removal.
    FileReplacement(TextWriter writer, std::filesystem::path temporary,
                    std::filesystem::path target, SharedDiskFaults faults,
                    std::shared_ptr<FolderListings> listings = nullptr);
    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&& other) noexcept;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    bool WriteLine(std::string_view line) { return writer_.WriteLine(line); }
    bool Write(std::string_view bytes) { return writer_.Write(bytes); }
    bool ok() const { return writer_.ok(); }
    // Starts putting what was written on the disk without waiting (TextWriter::StartSync); Finish
    // waits for it.
    bool StartSync() { return writer_.StartSync(); }
    // Flushes the new version to the disk and closes it; the old file is still untouched. Two
    // files that belong together (a word list and its sentences) are both finished before
    // either is committed.
    DiskStatus Finish();
    // Finishes (when not yet done) and puts the new version in the old one's place. With
    // kByCaller the rename is done but is on the disk only once the caller syncs the folder.
    DiskStatus Commit(FolderSync folder_sync = FolderSync::kNow);
    // The host folder that the new version goes into.
    std::filesystem::path target_folder() const { return target_.parent_path(); }
    // Gives up: the old file stays, the temporary one goes.
    void Abandon();

  private:
    TextWriter writer_;
    std::filesystem::path temporary_;
    std::filesystem::path target_;
    SharedDiskFaults faults_;
    std::shared_ptr<FolderListings> listings_;
    DiskError error_ = DiskError::kNone;
    bool finished_ = false;
};

}  // namespace platform
