// What the menu program does with the data folder beyond the DOS calls the two programs make:
// listing the files that match a pattern, reading a whole file, replacing a whole file safely and
// moving files into a sub-folder. Names are DOS paths on the emulated PC's drives.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc.h"
#include "shared/result.h"

namespace menu {

// Why a file of the data folder was not read, written, moved or removed. The failure's message
// says it for a person, to follow "could not be written: " ("the disk is full").
enum class FileError {
    kNotFound,       // no such file (or drive)
    kMissingFolder,  // the file's folder, or the whole data folder, went away
    kNotAFile,       // a folder, or (to RemoveFile) anything but a plain file
    kLeftAlone,      // a link out of the drive's folder, or to nothing: not written through
    kBadName,        // not a name a file can have
    kReadOnly,       // the file or its folder may not be written
    kFull,           // no room left on the drive
    kHostError,      // anything else the host reported
};
template <typename T>
using FileResult = shared::Result<T, FileError>;
using FileStatus = shared::Status<FileError>;

// The names (as the host spells them) of the files in the DOS folder `folder` (a prefix such as
// "C:\") that match the wildcard `pattern`, sorted without regard to case. Hidden host files
// (names starting with a dot) are none of them.
std::vector<std::string> ListFiles(platform::Pc& pc, const std::string& folder,
                                   std::string_view pattern);

// A file's bytes, or why they could not be read ("not found", "a folder, not a file", a host
// error).
FileResult<std::string> ReadWholeFile(platform::Pc& pc, const std::string& dos_name);

// A file's bytes a block at a time, for files too long to hold at once; fails when a block could
// not be read (the blocks before it have been taken).
FileStatus ReadFileInBlocks(platform::Pc& pc, const std::string& dos_name,
                            const std::function<void(std::string_view)>& take);

// Replaces the whole file, or leaves the old one as it was: the bytes go to a temporary file in
// the same folder, are flushed, and only then take the old file's name. A link that leads out of
// its drive's folder (or nowhere) is not written through.
FileStatus ReplaceFile(platform::Pc& pc, const std::string& dos_name, std::string_view bytes);

// Many whole files replaced together, each checked and replaced as ReplaceFile would, with the
// same failures, but with one sync for all their new versions and one for each folder
// (platform::ReplacementBatch): a class of a thousand new learners costs a few syncs, not four
// thousand. Nothing takes its place until it is committed.
class FileBatch {
  public:
    explicit FileBatch(platform::Pc& pc) : pc_(&pc), batch_(pc.disk()) {}
    // Writes the new version of the file under a temporary name; its number, from 0.
    size_t Add(const std::string& dos_name, std::string_view bytes);
    // Puts file n in its place, or says why not; the old file then stays as it was.
    FileStatus Commit(size_t n);
    // Syncs the folders the commits changed and gives up every file not committed.
    void Finish() {
        batch_.Finish();
        files_.clear();
    }

  private:
    struct File {
        std::string dos_name;
        size_t in_batch = 0;
        std::optional<shared::Failure<FileError>> refused;  // before anything was written
    };
    platform::Pc* pc_;
    platform::ReplacementBatch batch_;
    std::vector<File> files_;
};

// Moves a file into `sub_folder` of its folder (made when missing). A file of the same name
// there already is kept: the newcomer gets ".1", ".2", ... after its name. A sub-folder that is
// a link out of the drive's folder receives nothing.
FileStatus MoveIntoSubFolder(platform::Pc& pc, const std::string& dos_name,
                             std::string_view sub_folder);

// Removes a plain file (a link or a folder stays).
FileStatus RemoveFile(platform::Pc& pc, const std::string& dos_name);

// Why writing to the host entry `path` on the drive of `dos_name` would leave the drive's folder:
// "a link out of the data folder" or "a link to nothing"; empty when it stays inside.
std::string LinkProblem(platform::Pc& pc, const std::string& dos_name,
                        const std::filesystem::path& path);

}  // namespace menu
