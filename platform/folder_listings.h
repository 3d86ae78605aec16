// What the disk knows of its host folders' names, so that a name looked up without regard to
// case costs a look-up, not a scan of the folder: a learner without a score file would otherwise
// make every look-up of that file read the whole data folder, and a thousand learners a thousand
// listings.
//
// A folder is listed once and its listing kept while the folder's modification time stays the
// same: any file made, removed or renamed in it, on this machine or on another one sharing the
// folder, changes that time, and the next look-up lists it again. A file system stamps changes
// with a clock that moves in steps (a few milliseconds here, 2 seconds on FAT, the server's own
// clock on a share), so two changes within one step may leave the same time: as in git's index,
// a listing read while the folder's time is within a step of the reading answers that look-up
// only. The disk's own changes keep the listing true instead (NoteChange), so that making many
// files in one folder costs no listing each; it is read once more when they pause, for anything
// made elsewhere within their steps.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class FolderListings {
  public:
    // The host name in `folder` that the DOS name `name` (a DOS look-up: any letter case) stands
    // for, the first in byte order when several do; nullopt when there is none.
    std::optional<std::string> Find(const std::filesystem::path& folder, std::string_view name);

    // Before a change the disk makes in `folder`: is its listing current? After it, NoteChange
    // with that answer and the name the change made (empty when it made none): a current listing
    // takes the name and the folder's new time; any other is dropped, to be listed again.
    bool Current(const std::filesystem::path& folder);
    void NoteChange(const std::filesystem::path& folder, bool was_current,
                    std::string_view made_name);

    // How many times a folder has been read whole (for tests of the cost).
    int listings_read() const { return listings_read_; }

  private:
    struct Listing {
        struct timespec modified {};
        // How far apart the folder's file system stamps two changes for them to differ.
        int64_t step_ns = 0;
        // Read when the folder's time was already a step old, so that every later change moves
        // it: kept while the time stays the same. One that is not is trusted until then
        // (nanoseconds of the real-time clock; 0 for none).
        bool settled = false;
        int64_t trusted_until_ns = 0;
        // DOS capitals of each host name -> that host name (the first in byte order).
        std::unordered_map<std::string, std::string> names;
    };
    Listing* Fresh(const std::filesystem::path& folder);
    static bool Trusted(const Listing& listing, const struct timespec& modified);

    std::map<std::filesystem::path, Listing> listings_;
    int listings_read_ = 0;
};

}  // namespace platform
