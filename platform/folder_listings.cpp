// Folder listings kept by the folder's modification time.
#include "platform/folder_listings.h"

#include <dirent.h>
#include <time.h>
#ifndef __EMSCRIPTEN__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <algorithm>

#include "platform/dos_names.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// More folders than a run ever looks into; past it the oldest are simply listed again.
constexpr size_t kMaxFolders = 64;
// How long after the disk's own last change a listing it kept up to date is still trusted.
constexpr int64_t kOwnChangesTrustedNs = 1'000'000'000;

std::string DosCapitals(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = DosUpper(c);
    return key;
}

std::optional<struct timespec> Modified(const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    return info.st_mtim;
}

bool Same(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

int64_t Nanoseconds(const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The clock the kernel stamps files with, read finely.
struct timespec Now() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// How far apart two changes of `folder` must be for its time to tell them apart. A local file
// system stamps a change with the kernel's coarse clock, so two changes within one of its ticks
// (a few milliseconds) may carry the same time. FAT keeps times to 2 seconds, and a file server
// stamps with its own clock, which may be a little apart from ours.
#ifdef __EMSCRIPTEN__
// The browser's drive lives inside this one program: nothing else can change a folder, so the
// step of its own clock is all there is.
int64_t TimeStepNanoseconds(const fs::path&) {
    constexpr int64_t kOwnStep = 1'000'000;
    return kOwnStep;
}
#else
int64_t TimeStepNanoseconds(const fs::path& folder) {
    constexpr int64_t kCoarseStep = 2'000'000'000;
    constexpr uint64_t kSmb2Magic = 0xFE534D42;  // the kernel's SMB 3 client; not in linux/magic.h
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0) return kCoarseStep;
    switch (static_cast<uint64_t>(info.f_type)) {
        case MSDOS_SUPER_MAGIC:
        case EXFAT_SUPER_MAGIC:
        case NFS_SUPER_MAGIC:
        case SMB_SUPER_MAGIC:
        case kSmb2Magic:
        case CIFS_SUPER_MAGIC:
        case V9FS_MAGIC:
        case FUSE_SUPER_MAGIC:
        case CODA_SUPER_MAGIC:
        case AFS_SUPER_MAGIC:
            return kCoarseStep;
        default:
            break;
    }
    struct timespec tick {};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0) return kCoarseStep;
    return Nanoseconds(tick);
}
#endif

void Add(std::unordered_map<std::string, std::string>& names, std::string host_name) {
    auto [it, added] = names.try_emplace(DosCapitals(host_name), host_name);
    if (!added && host_name < it->second) it->second = std::move(host_name);
}

}  // namespace

bool FolderListings::Trusted(const Listing& listing, const struct timespec& modified) {
    if (!Same(listing.modified, modified)) return false;
    return listing.settled || Nanoseconds(Now()) < listing.trusted_until_ns;
}

FolderListings::Listing* FolderListings::Fresh(const fs::path& folder) {
    const std::optional<struct timespec> modified = Modified(folder);
    if (!modified) {
        listings_.erase(folder);
        return nullptr;
    }
    if (const auto it = listings_.find(folder); it != listings_.end()) {
        if (Trusted(it->second, *modified)) return &it->second;
        listings_.erase(it);
    }
    // Taken before the folder is read: whatever changes it afterwards is stamped no earlier.
    const struct timespec reading = Now();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return nullptr;
    if (listings_.size() >= kMaxFolders) listings_.clear();
    Listing& listing = listings_[folder];
    listing.modified = *modified;
    listing.step_ns = TimeStepNanoseconds(folder);
    // A folder changed within a time step of this reading may change again under the same time,
    // unseen: its listing answers this look-up only, and the next one reads the folder again.
    listing.settled = Nanoseconds(*modified) + listing.step_ns <= Nanoseconds(reading);
    while (const struct dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        Add(listing.names, std::string(name));
    }
    ::closedir(dir);
    ++listings_read_;
    return &listing;
}

std::optional<std::string> FolderListings::Find(const fs::path& folder, std::string_view name) {
    Listing* listing = Fresh(folder);
    if (!listing) return std::nullopt;
    const auto it = listing->names.find(DosCapitals(name));
    if (it == listing->names.end()) return std::nullopt;
    return it->second;
}

bool FolderListings::Current(const fs::path& folder) {
    const auto it = listings_.find(folder);
    if (it == listings_.end()) return false;
    const std::optional<struct timespec> modified = Modified(folder);
    return modified && Trusted(it->second, *modified);
}

void FolderListings::NoteChange(const fs::path& folder, bool was_current,
                                std::string_view made_name) {
    const auto it = listings_.find(folder);
    if (it == listings_.end()) return;
    const std::optional<struct timespec> modified = Modified(folder);
    if (!was_current || !modified) {
        listings_.erase(it);
        return;
    }
    Listing& listing = it->second;
    listing.modified = *modified;
    // Someone else's change in the same time step as this one leaves the same time behind, so
    // the listing is read again once the disk's own changes pause; a run of them (a class's new
    // files) costs one reading, not one each.
    listing.settled = false;
    listing.trusted_until_ns = Nanoseconds(Now()) + std::max(listing.step_ns, kOwnChangesTrustedNs);
    // A hidden name (a new version being written) is no DOS name and soon gone again.
    if (!made_name.empty() && made_name.front() != '.') Add(listing.names, std::string(made_name));
}

}  // namespace platform
