// The DOS disk on the host's file system. Paths are DOS paths (platform/dos_names.h). Drives map
// onto host folders (drive C is the working directory at start unless mapped); C is the current
// drive and its root the current directory. An existing file is found under any letter case; a
// new one is created with its name cut to 8.3 and in capitals, as DOS stores names. Host errors
// come back as failures with their cause, never as a prompt or a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk_files.h"
#include "platform/dos_names.h"
#include "platform/folder_listings.h"

namespace platform {

class ReplacementBatch;

// DOS reports at most 2 GiB - 1 of free space.
inline constexpr int64_t kMaxReportedFreeBytes = 2147483647;

// Where a host entry lies once every link on the way to it is followed, and the entry itself
// when it is a link: inside the drive's folder `root`, outside it, or nowhere (a link to nothing).
// Where the host cannot tell (the drive's folder gone), inside: a write then fails on that cause.
enum class HostPlace { kInside, kOutside, kNowhere };
HostPlace PlaceOnDrive(const std::filesystem::path& root, const std::filesystem::path& entry);

class Disk {
  public:
    Disk();  // drive C = the working directory

    void MapDrive(char letter, std::filesystem::path folder);
    void FixFreeBytes(char letter, int64_t bytes);  // --disk-free
    char current_drive() const { return current_drive_; }
    // Every change this disk and its open files make on the host passes `hook` first.
    void SetFaultHook(FaultHook hook) { faults_->SetHook(std::move(hook)); }
    // For a change made on the host beside the disk (the menu's moves into a sub-folder):
    // whether `step` may reach the host, asked of the same hook; when not, errno holds why.
    bool Allow(DiskStep step) const { return faults_->Allow(step); }

    // The host path of an existing file or folder named by a DOS path, found case-insensitively.
    DiskResult<std::filesystem::path> Resolve(std::string_view dos_path) const;
    // The host path for writing: the existing file under any case, else a new 8.3 capitals name
    // in an existing folder. The writes themselves also refuse a path that a link leads out of
    // the drive's folder ("access denied"), which this leaves for the caller to name.
    DiskResult<std::filesystem::path> ResolveForCreate(std::string_view dos_path) const;

    // Is there a file (never a folder) matching the DOS name, wildcards ? and * allowed in the
    // last part? Normal, read-only, hidden, system and archive files all count.
    bool FileExists(std::string_view dos_name) const;
    // Free bytes of the drive named by the first character (empty or 0: the current drive),
    // at most 2,147,483,647; 0 for a drive that does not exist.
    int64_t FreeBytes(char drive_letter) const;

    DiskResult<TextReader> OpenRead(std::string_view dos_path) const;
    DiskResult<TextWriter> OpenWrite(std::string_view dos_path) const;   // empties it first
    DiskResult<TextWriter> OpenAppend(std::string_view dos_path) const;  // creates
    DiskResult<RecordFile> OpenRecords(std::string_view dos_path, int record_length) const;
    // The file's bytes at once, at most `max_bytes` of them from its start.
    DiskResult<std::string> ReadWhole(std::string_view dos_path, size_t max_bytes = SIZE_MAX) const;
    // Could the file be replaced (or made) now? Asks the host without changing anything.
    DiskStatus CanReplace(std::string_view dos_path) const;
    // The drive ("D:") or folder ("C:\LEXI\DATA") on the way to the file that cannot be found;
    // empty when the file's folder is there or the path is no DOS name.
    std::string MissingFolder(std::string_view dos_path) const;

    // Appends `bytes` whole or not at all: a write that fails part way is cut back. With
    // `sync`, the bytes are on the disk itself when this returns true.
    DiskStatus AppendWhole(std::string_view dos_path, std::string_view bytes,
                           bool sync = false) const;
    // A new version of the file, which takes the old one's place only once it is whole.
    DiskResult<FileReplacement> Replace(std::string_view dos_path) const;
    // Replace with `bytes` and commit at once.
    DiskStatus ReplaceWhole(std::string_view dos_path, std::string_view bytes) const;
    // Makes the folder (DOS's make-directory call), its name cut to 8.3 and in capitals, in a
    // folder that is there. A folder of that name already there is no failure; a file or a link
    // of that name is (as DOS refuses a name that is taken), so that nothing is written through
    // a link that the name stands for.
    DiskStatus MakeFolder(std::string_view dos_path) const;
    // Removes the temporary files that replacements killed part way left in the DOS folder
    // (".NAME.PID.N", plain files only): those whose writer is gone, that is no run holds their
    // lock, no process of that number runs here, and that have not been written to for a
    // while (a run on another machine between finishing and committing holds no lock). The
    // number removed.
    int RemoveLeftoverReplacements(std::string_view dos_folder) const;

    // How many times a host folder has been read whole for a look-up, for tests of the cost.
    int folder_listings_read() const { return listings_->listings_read(); }

  private:
    friend class ReplacementBatch;  // syncs its folders through the same fault hook
    std::optional<std::filesystem::path> DriveRoot(char letter) const;
    // Where a new file or folder named by a DOS path goes: its host folder, and the entry of that
    // name already there or, when there is none, the 8.3 name a new one is given.
    struct PlaceToCreate {
        std::filesystem::path root;  // the drive's folder
        std::filesystem::path folder;
        std::optional<std::filesystem::path> existing;
        std::string short_name;
    };
    DiskResult<PlaceToCreate> FindPlaceToCreate(std::string_view dos_path) const;
    // ResolveForCreate for the writes themselves: a file or folder in the drive's folder only.
    DiskResult<std::filesystem::path> ResolveForWriting(std::string_view dos_path) const;

    std::map<char, std::filesystem::path> drives_;
    std::map<char, int64_t> fixed_free_;
    char current_drive_ = 'C';
    SharedDiskFaults faults_;
    // Shared with the replacements the disk hands out, whose renames keep it true.
    std::shared_ptr<FolderListings> listings_;
};

// Many files replaced whole together, for a few syncs instead of two for each: every new version
// is written under its temporary name with the host asked to start putting it on the disk, then
// all are synced in one pass before the first of them takes its old file's place, and each
// folder is synced once when the batch finishes. Each file on its own is still the old one or
// the whole new one whatever fails and wherever the program dies, and each file fails or
// succeeds on its own. A program killed part way leaves temporary files, which
// RemoveLeftoverReplacements clears as it clears a single replacement's.
class ReplacementBatch {
  public:
    explicit ReplacementBatch(const Disk& disk) : disk_(&disk) {}
    ReplacementBatch(const ReplacementBatch&) = delete;
    ReplacementBatch& operator=(const ReplacementBatch&) = delete;
    ~ReplacementBatch() { Finish(); }

    // Writes the new version of the file under its temporary name; its number in the batch,
    // counted from 0. A failure here is reported by Commit.
    size_t Add(std::string_view dos_path, std::string_view bytes);
    // Puts file n's new version in the old one's place, once every file added so far is on the
    // disk; what went wrong for this file when it cannot (the old file stays). Committed, the
    // file is whole on the disk, and its name there once the batch has finished.
    DiskStatus Commit(size_t n);
    // Syncs each folder that a commit changed, once, and gives up every file not committed (the
    // old file stays, the temporary one goes). The batch is empty afterwards.
    void Finish();

  private:
    // At most this many new versions are open at once, far below any host's limit of open files:
    // they are synced a group at a time, which costs little more than all at once.
    static constexpr size_t kOpenAtOnce = 128;
    // Waits until every new version written and not yet synced is on the disk, and closes them.
    void SyncWritten();

    struct NewVersion {
        FileReplacement replacement;
        DiskError error = DiskError::kNone;
    };
    const Disk* disk_;
    std::vector<NewVersion> files_;
    std::vector<size_t> written_;                 // not yet synced
    std::vector<std::filesystem::path> folders_;  // changed by a commit, each once
};

}  // namespace platform
