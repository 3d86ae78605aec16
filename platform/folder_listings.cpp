// Folder listings kept by the folder's modification time.
#include "platform/folder_listings.h"

#include <dirent.h>

#include "platform/dos_names.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// More folders than a run ever looks into; past it the oldest are simply listed again.
constexpr size_t kMaxFolders = 64;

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

void Add(std::unordered_map<std::string, std::string>& names, std::string host_name) {
    auto [it, added] = names.try_emplace(DosCapitals(host_name), host_name);
    if (!added && host_name < it->second) it->second = std::move(host_name);
}

}  // namespace

FolderListings::Listing* FolderListings::Fresh(const fs::path& folder) {
    const std::optional<struct timespec> modified = Modified(folder);
    if (!modified) {
        listings_.erase(folder);
        return nullptr;
    }
    if (const auto it = listings_.find(folder); it != listings_.end()) {
        if (Same(it->second.modified, *modified)) return &it->second;
        listings_.erase(it);
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return nullptr;
    if (listings_.size() >= kMaxFolders) listings_.clear();
    Listing& listing = listings_[folder];
    listing.modified = *modified;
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
    return modified && Same(it->second.modified, *modified);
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
    it->second.modified = *modified;
    // A hidden name (a new version being written) is no DOS name and soon gone again.
    if (!made_name.empty() && made_name.front() != '.')
        Add(it->second.names, std::string(made_name));
}

}  // namespace platform
