// Open files of the DOS disk on host file descriptors.
//
// Every host call goes through a return value and errno: a host error is a failure with its
// cause for the caller, never an exception.
#include "platform/disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/folder_listings.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Gathered text reaches the host in blocks of this size, the size of a disk's block.
constexpr size_t kWriteBlockBytes = 4096;

int64_t HostFileSize(int fd) {
    struct stat info {};
    // The -1 comes with errno set by fstat, which callers turn into their DiskError.
    if (fstat(fd, &info) != 0) return -1;
    return info.st_size;
}

// Writes all of `bytes` at `offset` (or at the end of the file when `offset` is negative and
// the file was opened for appending); false on any short or failed write, with errno set.
bool WriteAll(int fd, DiskFaults& faults, const char* bytes, size_t size, int64_t offset) {
    while (size > 0) {
        // Asked again on each turn, so a fault hook can also stop a write part way, after some
        // bytes have reached the host.
        if (!faults.Allow(DiskStep::kWrite)) return false;
        const ssize_t written =
            offset < 0 ? write(fd, bytes, size) : pwrite(fd, bytes, size, offset);
        if (written < 0 && errno == EINTR) continue;
        // A write of nothing sets no errno. Counting it as a full disk gives the caller a cause
        // and keeps the loop from spinning.
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
        // A negative offset stays as it is, so that later turns go on using write at the
        // descriptor's own position.
        if (offset >= 0) offset += written;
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
        // End of file is no error, only a shorter count: 128 bytes asked at offset 256 of a
        // 300-byte file return 44.
        if (got == 0) break;
        total += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(total);
}

bool Sync(int fd, DiskFaults& faults) {
    return faults.Allow(DiskStep::kSync) && fsync(fd) == 0;
}

// A kill leaves the descriptor to the host, which closes it with the process.
bool CloseFd(int fd, DiskFaults& faults) {
    if (!faults.Allow(DiskStep::kClose)) return false;
    return close(fd) == 0;
}

}  // namespace

std::string_view DiskErrorText(DiskError error) {
    switch (error) {
        case DiskError::kNone:
            return "no error";
        case DiskError::kNotFound:
            return "not found";
        case DiskError::kNotAFile:
            return "not a file";
        case DiskError::kBadName:
            return "bad name";
        case DiskError::kReadOnly:
            return "read only";
        case DiskError::kFull:
            return "disk full";
        case DiskError::kHostError:
            return "host error";
    }
    // Reached only by a value that is none of the enumerators.
    return "host error";
}

// Takes errno as the failed call left it, so callers must read it before any other host call can
// overwrite it.
DiskError DiskErrorFromErrno(int error_number) {
    switch (error_number) {
        case 0:
            return DiskError::kHostError;  // a failure that gave no cause
        case ENOENT:
        // A file standing where the path needs a folder counts as a path that is not there.
        case ENOTDIR:
            return DiskError::kNotFound;
        case EISDIR:
            return DiskError::kNotAFile;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            return DiskError::kBadName;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return DiskError::kReadOnly;
        case ENOSPC:
        case EDQUOT:
        // A file grown past the host's size limit is reported like a full disk, since in both
        // cases no more bytes fit.
        case EFBIG:
            return DiskError::kFull;
        default:
            return DiskError::kHostError;
    }
}

// Asked before a host change. A refusal sets errno, so callers handle it just like a failed host
// call.
bool DiskFaults::Allow(DiskStep step) {
    if (!killed_ && hook_) {
        switch (hook_(step)) {
            case FaultAction::kGoOn:
                break;
            case FaultAction::kFailFull:
                errno = ENOSPC;
                return false;
            case FaultAction::kFailHost:
                errno = EIO;
                return false;
            case FaultAction::kKill:
                // The kill lasts: this step and every later one fail with EIO, and the hook is not
                // asked again. Clean-up steps are refused too, so files stay as a program killed
                // here would leave them.
                killed_ = true;
                break;
        }
    }
    if (killed_) {
        errno = EIO;
        return false;
    }
    return true;
}

DiskStatus AppendWholeToHostFile(const fs::path& path, std::string_view bytes, bool sync,
                                 DiskFaults& faults) {
    std::error_code exists_error;
    // Looks at the entry itself without following a link, so a link to nothing counts as existing
    // and is not removed after a failure.
    const bool existed = fs::exists(fs::symlink_status(path, exists_error));
    if (!faults.Allow(DiskStep::kCreate)) return DiskErrorFromErrno(errno);
    // Opened without O_APPEND because the bytes go to an explicit offset, and without O_TRUNC
    // because the old content must stay.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return DiskErrorFromErrno(errno);
    DiskError error = DiskError::kNone;
    const int64_t old_length = HostFileSize(fd);
    // Writing starts at the length just measured, which is also where a failure cuts back to. If
    // 20 of 50 bytes reach a 100-byte file before the write fails, it is cut to 100 again.
    if (old_length < 0 || !WriteAll(fd, faults, bytes.data(), bytes.size(), old_length) ||
        (sync && !Sync(fd, faults))) {
        // Read before the truncate below, which may change errno.
        error = DiskErrorFromErrno(errno);
        if (old_length >= 0 && faults.Allow(DiskStep::kTruncate) &&
            ftruncate(fd, old_length) != 0) {
            // Nothing more can be done; the caller already hears of the failure.
        }
    }
    if (!CloseFd(fd, faults) && error == DiskError::kNone) error = DiskErrorFromErrno(errno);
    // Only a file that was not there before is removed, so a failed append does not leave a new
    // empty file behind.
    if (error != DiskError::kNone && !existed && faults.Allow(DiskStep::kRemove))
        unlink(path.c_str());
    return error;
}

// --- TextReader ----------------------------------------------------------------------------

TextReader::TextReader(std::FILE* file, int64_t size) : file_(file), size_(size) {}

// The assignment closes this object first, so file_ must already be null here, or a stray pointer
// would be closed.
TextReader::TextReader(TextReader&& other) noexcept {
    *this = std::move(other);
}

TextReader& TextReader::operator=(TextReader&& other) noexcept {
    if (this != &other) {
        Close();
        // The source gives up the handle, so its destructor does not close the file a second time.
        file_ = std::exchange(other.file_, nullptr);
        size_ = other.size_;
        consumed_ = other.consumed_;
        buffer_ = std::move(other.buffer_);
        next_ = std::exchange(other.next_, 0);
        end_ = std::exchange(other.end_, 0);
        carry_ = std::move(other.carry_);
        skipping_run_ = other.skipping_run_;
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
    next_ = end_ = 0;
}

// Loads the next block over the old one, so it may be called only once the buffer is used up.
// False means end of file, a read error or no open file; failed_ tells the error apart.
bool TextReader::Fill() {
    next_ = 0;
    end_ = 0;
    if (!file_) return false;
    buffer_.resize(kReadBlockBytes);
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (end_ == 0 && std::ferror(file_)) failed_ = true;
    return end_ > 0;
}

// Returns one line without its line end, or a piece of it when it reaches max_bytes (0 means no
// limit). With a limit of 10 and no cut set, "hello brave new" comes as "hello " with
// line_continues_ set, while "brav" waits in carry_; the next call returns "brave new".
bool TextReader::ReadLine(std::string& line, size_t max_bytes, const CutCharacters* cut_after) {
    const auto cuts_after = [cut_after](char c) {
        return cut_after ? (*cut_after)[static_cast<unsigned char>(c)] : c == ' ' || c == '\t';
    };
    line.clear();
    // The line was just cleared, so the swap also leaves carry_ empty.
    line.swap(carry_);
    line_continues_ = false;
    // Text carried over counts as read, so the last piece is still returned when the file ends
    // right after it.
    bool any = !line.empty();
    for (;;) {
        // Tested before looking for a line end, so a line of exactly max_bytes is also marked as
        // continuing; its line end is met by the next call.
        if (max_bytes > 0 && line.size() >= max_bytes) {
            line_continues_ = true;
            // Ends just past the last character that allows a cut, or at 0 when the piece has
            // none.
            size_t cut = line.size();
            while (cut > 0 && !cuts_after(line[cut - 1])) --cut;
            if (cut == 0 && cut_after) {
                // With the caller's own cut set, a run too long for one piece is returned cut off,
                // and its remainder is dropped by later calls.
                skipping_run_ = true;
            } else if (cut > (cut_after ? 0 : 1)) {
                // With the default blanks, a cut after the first byte is not taken, as the piece
                // would be a lone blank. The full piece is then returned and the run goes on in
                // the next one.
                carry_ = line.substr(cut);
                line.resize(cut);
            }
            return true;
        }
        // A last line without a line end is still a line, but after a read error the text gathered
        // so far is not reported as one.
        if (next_ == end_ && !Fill()) return any && !failed_;
        if (skipping_run_) {
            while (next_ != end_ && !cuts_after(buffer_[next_]) && buffer_[next_] != '\n' &&
                   buffer_[next_] != '\r')
                Consume(1);
            // The run may go on in the next block, so the flag stays set while the loop refills.
            if (next_ == end_) continue;
            skipping_run_ = false;
        }
        // The rest of the line as far as this block and the piece's room go, in one append.
        const size_t room = max_bytes > 0 ? max_bytes - line.size() : SIZE_MAX;
        const char* const begin = buffer_.data() + next_;
        const char* const stop = begin + std::min(end_ - next_, room);
        const char* end = begin;
        while (end != stop && *end != '\n' && *end != '\r') ++end;
        line.append(begin, end);
        any = any || end != begin;
        Consume(static_cast<size_t>(end - begin));
        // Either the block is used up or the piece is full; the top of the loop finds out which.
        if (end == stop) continue;
        Consume(1);
        // This byte must be looked at before the Fill below, which overwrites the buffer that end
        // points into. A CR without LF ends the line as well.
        if (*end == '\r') {
            // CR LF is one line end, even where a block ends between the two.
            if (next_ == end_) Fill();
            if (next_ != end_ && buffer_[next_] == '\n') Consume(1);
        }
        return true;
    }
}

// --- TextWriter ----------------------------------------------------------------------------

TextWriter::TextWriter(int fd, SharedDiskFaults faults) : fd_(fd), faults_(std::move(faults)) {}

TextWriter::TextWriter(TextWriter&& other) noexcept {
    *this = std::move(other);
}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
    if (this != &other) {
        // Writes out what this writer still gathers and closes its file before taking over the
        // other's.
        Close();
        fd_ = std::exchange(other.fd_, -1);
        faults_ = std::move(other.faults_);
        pending_ = std::move(other.pending_);
        error_ = std::exchange(other.error_, DiskError::kNone);
    }
    return *this;
}

TextWriter::~TextWriter() {
    Close();
}

// The first error sticks: later writes are refused without reaching the host.
bool TextWriter::WriteOut(std::string_view bytes) {
    if (fd_ < 0 || error_ != DiskError::kNone) return false;
    if (!WriteAll(fd_, *faults_, bytes.data(), bytes.size(), -1))
        error_ = DiskErrorFromErrno(errno);
    // Cleared only after the write, since bytes may be a view of pending_ itself. It is cleared
    // after a failure too, so the same text is not sent twice.
    pending_.clear();
    return error_ == DiskError::kNone;
}

bool TextWriter::Write(std::string_view bytes) {
    if (!ok()) return false;
    // A whole file written at once goes out as it is, not through a copy in the gathered bytes:
    // the same one write to the host.
    if (pending_.empty() && bytes.size() >= kWriteBlockBytes) return WriteOut(bytes);
    pending_ += bytes;
    // True may mean the text is only gathered so far. Once the block size is reached everything
    // goes out, not just one block: 3000 gathered bytes and 2000 new ones are written as 5000.
    return pending_.size() < kWriteBlockBytes || WriteOut(pending_);
}

bool TextWriter::WriteLine(std::string_view line) {
    return Write(line) && Write("\r\n");
}

bool TextWriter::Flush(bool sync) {
    if (!WriteOut(pending_)) return false;
    if (sync && !Sync(fd_, *faults_)) error_ = DiskErrorFromErrno(errno);
    return ok();
}

bool TextWriter::StartSync() {
    if (!WriteOut(pending_)) return false;
#ifndef __EMSCRIPTEN__
    // Offset 0 with length 0 covers the whole file. The call only starts the writing and does not
    // wait, so the bytes count as being on the disk only after Flush with sync.
    if (sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE) != 0) {
        // Only a hint to the host: one that cannot take it still syncs everything at Flush.
    }
#endif
    return true;
}

bool TextWriter::Close() {
    // Closing again is harmless and repeats the outcome, including an error from an earlier write.
    if (fd_ < 0) return error_ == DiskError::kNone;
    if (!pending_.empty()) WriteOut(pending_);
    // The descriptor is forgotten before the close is tried, so it is not closed twice even when
    // the close fails. An earlier write error is kept as the cause.
    if (!CloseFd(std::exchange(fd_, -1), *faults_) && error_ == DiskError::kNone)
        error_ = DiskErrorFromErrno(errno);
    return error_ == DiskError::kNone;
}

// --- RecordFile ----------------------------------------------------------------------------

RecordFile::RecordFile(int fd, int record_length, SharedDiskFaults faults)
    : fd_(fd), record_length_(record_length), faults_(std::move(faults)) {}

RecordFile::RecordFile(RecordFile&& other) noexcept {
    *this = std::move(other);
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        record_length_ = other.record_length_;
        faults_ = std::move(other.faults_);
        error_ = std::exchange(other.error_, DiskError::kNone);
    }
    return *this;
}

RecordFile::~RecordFile() {
    Close();
}

int64_t RecordFile::LengthBytes() const {
    // A closed file, or one whose size the host cannot tell, counts as empty.
    return fd_ >= 0 ? std::max<int64_t>(HostFileSize(fd_), 0) : 0;
}

bool RecordFile::Read(int64_t n, std::string& record) {
    // Filled with NULs first, so a record past the end, or only partly there, still has full
    // length and reads successfully.
    record.assign(static_cast<size_t>(std::max(record_length_, 0)), '\0');
    if (fd_ < 0 || n < 1 || record_length_ <= 0) return false;
    // Records count from 1: with a length of 128, record 3 starts at byte 256.
    if (ReadAt(fd_, record.data(), record.size(), (n - 1) * record_length_) >= 0) return true;
    error_ = DiskErrorFromErrno(errno);
    return false;
}

bool RecordFile::Write(int64_t n, std::string_view record, bool sync) {
    if (fd_ < 0 || n < 1 || record_length_ <= 0) return false;
    const int64_t offset = (n - 1) * record_length_;
    // A record that is too long is cut and a short one padded with NULs, so that each write covers
    // exactly one record.
    std::string whole(record.substr(0, static_cast<size_t>(record_length_)));
    whole.resize(static_cast<size_t>(record_length_), '\0');

    // Keep what the write will cover, so that a write that fails part way can be undone.
    const int64_t old_length = HostFileSize(fd_);
    std::string old_bytes(whole.size(), '\0');
    const int64_t old_count =
        old_length < 0 ? -1 : ReadAt(fd_, old_bytes.data(), old_bytes.size(), offset);
    if (old_count < 0) {
        error_ = DiskErrorFromErrno(errno);
        return false;
    }
    // Shorter than a record when the write reaches past the end. Record 3 of 128 bytes in a
    // 300-byte file keeps 44 old bytes; after a failure these go back and the file is cut to 300.
    old_bytes.resize(static_cast<size_t>(old_count));

    if (WriteAll(fd_, *faults_, whole.data(), whole.size(), offset) &&
        (!sync || Sync(fd_, *faults_)))
        return true;
    // Saved before the undo steps, whose own host calls may overwrite errno.
    error_ = DiskErrorFromErrno(errno);
    WriteAll(fd_, *faults_, old_bytes.data(), old_bytes.size(), offset);
    if (faults_->Allow(DiskStep::kTruncate) && ftruncate(fd_, old_length) != 0) {
        // Nothing more can be done; the caller already hears of the failure.
    }
    return false;
}

bool RecordFile::Close() {
    if (fd_ < 0) return true;
    return CloseFd(std::exchange(fd_, -1), *faults_);
}

// --- FileReplacement -----------------------------------------------------------------------

FileReplacement::FileReplacement(TextWriter writer, fs::path temporary, fs::path target,
                                 SharedDiskFaults faults, std::shared_ptr<FolderListings> listings)
    : writer_(std::move(writer)),
      temporary_(std::move(temporary)),
      target_(std::move(target)),
      faults_(std::move(faults)),
      listings_(std::move(listings)) {}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept {
    *this = std::move(other);
}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
    if (this != &other) {
        // Removes this object's own uncommitted temporary file, whose path would otherwise be
        // lost.
        Abandon();
        writer_ = std::move(other.writer_);
        // An empty path tells the source's destructor that it has no file left to remove.
        temporary_ = std::exchange(other.temporary_, fs::path());
        target_ = std::move(other.target_);
        faults_ = std::move(other.faults_);
        listings_ = std::move(other.listings_);
        error_ = std::exchange(other.error_, DiskError::kNone);
        finished_ = std::exchange(other.finished_, false);
    }
    return *this;
}

FileReplacement::~FileReplacement() {
    Abandon();
}

DiskStatus FileReplacement::Finish() {
    // No temporary file is left after a commit or an abandon, so finishing again fails, with the
    // earlier cause if there is one.
    if (temporary_.empty()) return error_ == DiskError::kNone ? DiskError::kHostError : error_;
    if (finished_) return error_;
    finished_ = true;
    // The new bytes must be on the disk before Commit renames the file; otherwise a crash could
    // leave the target's name on incomplete content.
    const bool written = writer_.Flush(/*sync=*/true);
    const bool closed = writer_.Close();
    // Taken now because Abandon replaces the writer, and its error with it.
    if (!written || !closed) error_ = writer_.error();
    if (error_ == DiskError::kNone && !closed) error_ = DiskError::kHostError;
    if (error_ != DiskError::kNone) Abandon();
    return error_;
}

void SyncHostFolder(const fs::path& folder, DiskFaults& faults) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: neither a folder that cannot be opened nor a failed sync is reported to the
    // caller.
    if (fd < 0) return;
    Sync(fd, faults);
    close(fd);
}

DiskStatus FileReplacement::Commit(FolderSync folder_sync) {
    if (DiskStatus finished = Finish(); !finished) return finished;
    const fs::path folder_path = target_.parent_path();
    // Asked before the rename, so that the answer describes the folder without this change;
    // NoteChange receives it afterwards.
    const bool current = listings_ && listings_->Current(folder_path);
    // The rename swaps the target in one step, so a reader finds either the old file or the whole
    // new one.
    if (!faults_->Allow(DiskStep::kRename) ||
        std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = DiskErrorFromErrno(errno);
        Abandon();
        return error_;
    }
    if (listings_) listings_->NoteChange(folder_path, current, target_.filename().string());
    // From here the destructor has nothing to remove.
    temporary_.clear();
    // The rename itself is on the disk only once the folder is.
    if (folder_sync == FolderSync::kNow) SyncHostFolder(folder_path, *faults_);
    return DiskStatus();
}

void FileReplacement::Abandon() {
    // Assigning an empty writer closes the temporary file's descriptor before the file is removed.
    writer_ = TextWriter();
    if (temporary_.empty()) return;
    const bool current = listings_ && listings_->Current(temporary_.parent_path());
    if (faults_->Allow(DiskStep::kRemove)) unlink(temporary_.c_str());
    if (listings_) listings_->NoteChange(temporary_.parent_path(), current, "");
    // Forgotten even when the removal was refused or failed, so it is tried only once.
    temporary_.clear();
}

}  // namespace platform
