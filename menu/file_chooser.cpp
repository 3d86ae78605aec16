// The two lists of the file chooser: the data folder's, and the host folder chooser behind
// "Other folder…".
#include "menu/file_chooser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "machine/machine.h"
#include "menu/folder.h"
#include "menu/keys.h"
#include "platform/cp437.h"
#include "platform/dos_names.h"

namespace menu {
namespace {

namespace fs = std::filesystem;

// ChooseFile lists the data folder's matching files and one last line that leads to
// ChooseHostFile, which walks the host's folders from the home folder on. Either way the result is
// a ChosenFile with its names filled in and either bytes or a problem. Host files go through
// ReadHostFile, the data folder's through the machine's disk. Paths keep the host's own spelling
// for opening and comparing, while the lines on the screen are code page 437 and serve only for
// showing and sorting.
constexpr size_t kLineWidth = 66;
// What the chooser reads of a file at most: a story is a few hundred kilobytes, and a stray
// choice of a film must not fill the memory.
constexpr std::uintmax_t kLargestFile = 64u << 20;
constexpr size_t kReadBlockBytes = 64 * 1024;
// Code page 437 has no ellipsis.
constexpr const char* kOtherFolder = "Other folder...";

std::string ShownName(const fs::path& path) {
    return platform::Utf8ToCp437(path.filename().string());
}

// Every pattern needs a dot, since substr throws when find gives npos. "*.TXT" becomes ".TXT",
// which fits the end of "story.txt" once both are in capitals.
bool MatchesAny(const std::string& name, const std::vector<std::string>& patterns) {
    const std::string upper = machine::UpperCase(name);
    for (const std::string& pattern : patterns) {
        // "*.TXT": by the extension, as the data folder's list goes by its DOS pattern.
        const std::string extension = machine::UpperCase(pattern.substr(pattern.find('.')));
        if (upper.size() >= extension.size() &&
            upper.compare(upper.size() - extension.size(), extension.size(), extension) == 0)
            return true;
    }
    return false;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return machine::CompareStrings(a, b, machine::Collation::FoldLetters) < 0;
}

// Both the chooser's starting point and the one folder where sticks and shares are listed; without
// HOME that is the root.
fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    return "/";
}

// The path is what gets opened or entered, the line only what is shown. The kind decides whether
// ENTER reads a file or changes the folder.
struct FolderEntry {
    enum class Kind { Up, Place, Folder, File };
    Kind kind;
    fs::path path;
    std::string line;
};

std::vector<FolderEntry> FolderEntries(const fs::path& folder,
                                       const std::vector<std::string>& patterns) {
    std::vector<FolderEntry> entries;
    // The root counts as its own parent in std::filesystem, so has_parent_path alone would give
    // "/" a line leading to itself.
    if (folder.has_parent_path() && folder != folder.root_path())
        entries.push_back({FolderEntry::Kind::Up, folder.parent_path(), ".. (the folder above)"});
    if (folder == HomeFolder()) {
        // If this cannot be opened, the text stays empty and no places are listed.
        std::ifstream mounts_file("/proc/self/mounts");
        std::stringstream mounts;
        mounts << mounts_file.rdbuf();
        for (const fs::path& place : RemovableAndSharedPlaces(mounts.str()))
            entries.push_back({FolderEntry::Kind::Place, place,
                               "[USB stick or share] " + platform::Utf8ToCp437(place.string())});
    }
    std::vector<FolderEntry> folders, files;
    // With an error code the iterator does not throw: a folder that cannot be read gives no
    // entries, and an error on the way ends the walk with those found so far.
    std::error_code error;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // Kept apart from the walk's own error, so that one entry whose kind cannot be told, such
        // as a dangling link, is left out without ending the loop.
        std::error_code kind_error;
        if (it->is_directory(kind_error))
            folders.push_back(
                {FolderEntry::Kind::Folder, it->path(), ShownName(it->path()) + "\\"});
        else if (it->is_regular_file(kind_error) && MatchesAny(name, patterns))
            files.push_back({FolderEntry::Kind::File, it->path(), ShownName(it->path())});
    }
    const auto by_line = [](const FolderEntry& a, const FolderEntry& b) {
        return LessIgnoringCase(a.line, b.line);
    };
    std::sort(folders.begin(), folders.end(), by_line);
    std::sort(files.begin(), files.end(), by_line);
    entries.insert(entries.end(), folders.begin(), folders.end());
    entries.insert(entries.end(), files.begin(), files.end());
    return entries;
}

std::optional<ChosenFile> ChooseHostFile(ScreenKit& kit, const FileRequest& request) {
    fs::path folder = HomeFolder();
    // The folder just left by going up. Its line gets the bar in the list of the folder above, so
    // going up from /home/x/docs lands on "docs".
    fs::path came_from;
    for (;;) {
        const std::vector<FolderEntry> entries = FolderEntries(folder, request.patterns);
        ListScreen screen;
        screen.heading = "Other folder";
        std::string extensions;
        // The patterns "*.TXT" and "*.CSV" give ".TXT .CSV".
        for (const std::string& pattern : request.patterns)
            extensions += (extensions.empty() ? "" : " ") + pattern.substr(pattern.find('.'));
        screen.header_lines = {
            Fit(platform::Utf8ToCp437(folder.string()), kLineWidth),
            "Folders end in \\; the files shown are the " + extensions + " files."};
        screen.status = "ENTER=Open  BKSP=Folder above  ESC=Back";
        screen.extra_keys = {keys::kBackspace};
        for (size_t i = 0; i < entries.size(); ++i) {
            screen.lines.push_back(Fit(entries[i].line, kLineWidth));
            if (!came_from.empty() && entries[i].path == came_from)
                screen.chosen = static_cast<int>(i);
        }
        if (entries.empty()) screen.lines.clear();
        const ListChoice choice = PickFromList(kit, screen);
        if (choice.key == keys::kEsc) return std::nullopt;
        if (choice.key == keys::kBackspace) {
            if (folder != folder.root_path()) {
                // Must be kept before folder is overwritten. At the root the key does nothing but
                // draw the list again.
                came_from = folder;
                folder = folder.parent_path();
            }
            continue;
        }
        if (choice.index < 0) continue;
        const FolderEntry& entry = entries[static_cast<size_t>(choice.index)];
        if (entry.kind == FolderEntry::Kind::File) {
            ChosenFile file = ReadHostFile(entry.path);
            if (!file.bytes) {
                // The user is told and stays in the same folder, so this function hands back only
                // files that have their bytes.
                kit.Notice({file.shown + " cannot be used:", file.problem + "."});
                continue;
            }
            return file;
        }
        // Set before folder changes, as it needs the old value. Going down clears it, since
        // nothing in the new list was just left.
        came_from = entry.kind == FolderEntry::Kind::Up ? folder : fs::path();
        folder = entry.path;
    }
}

}  // namespace

// The bytes are set only when the file was read to its end; in every other case problem says why.
// The names are filled in first, so a refused file can still be named.
ChosenFile ReadHostFile(const fs::path& path) {
    ChosenFile file;
    file.host_path = path;
    file.shown = ShownName(path);
    // The name a DOS list would give it: no blanks, cut to 8.3, in capitals.
    std::string plain = platform::Utf8ToCp437(path.filename().string());
    std::erase(plain, ' ');
    file.short_name = machine::UpperCase(platform::DosShortName(plain));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // fstat asks about the open descriptor, not the path, so kind and size belong to the very file
    // that is read below.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) ::close(fd);
        file.problem = "it cannot be read";
        return file;
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    // Refuses by the stated size before any memory is taken for the text. The count while reading
    // is still needed, for a file that grows or states too small a size.
    if (size > kLargestFile) {
        ::close(fd);
        file.problem = "it is larger than 64 MB";
        return file;
    }
    // Every read is checked: a stream takes a read error (a stick pulled out, a share gone) for
    // the file's end, and would hand on the part before it as the whole text. Files of the
    // kernel's own say a size of 0 and still hold text, so the end is where reading stops.
    std::string bytes;
    bytes.reserve(size);
    std::vector<char> block(kReadBlockBytes);
    bool failed = false;
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        // A signal broke off the read before any byte came; that is no error, and the read is
        // tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0) break;
        bytes.append(block.data(), static_cast<size_t>(got));
        // Stops at the first block past the limit, so at most 64 KB more than the limit is held.
        if (bytes.size() > kLargestFile) break;
    }
    ::close(fd);
    if (bytes.size() > kLargestFile) {
        file.problem = "it is larger than 64 MB";
        return file;
    }
    // Fewer bytes than it had when it was opened: it was cut short while it was read.
    if (failed || bytes.size() < size) {
        // A file of 1000 bytes that ends after 600 is refused here. One that states 0 and gives
        // 300 passes, and so does one that grew within the limit.
        file.problem = "it could not be read to its end";
        return file;
    }
    file.bytes = std::move(bytes);
    return file;
}

std::vector<fs::path> RemovableAndSharedPlaces(const std::string& mounts) {
    // Compared as whole words, so each variant needs its own entry: "nfs" does not cover "nfs4".
    static const char* const kShareTypes[] = {"cifs",   "smb3",       "smbfs",           "nfs",
                                              "nfs4",   "fuse.sshfs", "fuse.gvfsd-fuse", "9p",
                                              "vboxsf", "davfs",      "fuse.rclone"};
    std::vector<fs::path> places;
    std::istringstream lines(mounts);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string device, point, type;
        // The line is split while a blank in the mount point is still written \040:
        // "/media/MY\040STICK" is one field here and becomes "/media/MY STICK" below. Lines with
        // fewer than three fields are skipped.
        if (!(fields >> device >> point >> type)) continue;
        // The kernel writes a blank in a mount point as \040.
        for (size_t at; (at = point.find("\\040")) != std::string::npos;) point.replace(at, 4, " ");
        // rfind from position 0 tests only the start of the text. The slash at the end of each
        // prefix keeps out "/mnt2" and "/media" itself.
        const bool removable = point.rfind("/media/", 0) == 0 ||
                               point.rfind("/run/media/", 0) == 0 || point.rfind("/mnt/", 0) == 0 ||
                               point == "/mnt";
        const bool share =
            std::find_if(std::begin(kShareTypes), std::end(kShareTypes),
                         [&](const char* t) { return type == t; }) != std::end(kShareTypes);
        if ((removable || share) && std::find(places.begin(), places.end(), point) == places.end())
            places.emplace_back(point);
    }
    std::sort(places.begin(), places.end());
    return places;
}

// Returns nothing when the user backs out. A file from the data folder comes back even when it
// could not be read, so the caller must look at bytes before using it.
std::optional<ChosenFile> ChooseFile(ScreenKit& kit, const FileRequest& request) {
    platform::Pc& pc = kit.pc();
    std::vector<std::string> files;
    for (const std::string& pattern : request.patterns)
        for (std::string& file : ListFiles(pc, request.data_folder, pattern))
            files.push_back(std::move(file));
    std::sort(files.begin(), files.end(), LessIgnoringCase);
    // Two patterns can fit the same file. unique drops only equal neighbours, so the sort has to
    // come first.
    files.erase(std::unique(files.begin(), files.end()), files.end());
    for (;;) {
        ListScreen screen;
        screen.heading = request.heading;
        screen.header_lines = request.header_lines;
        screen.status = "ENTER=Choose  ESC=Back";
        for (const std::string& file : files) screen.lines.push_back(Fit(file, kLineWidth));
        screen.lines.push_back(Fit(kOtherFolder, kLineWidth));
        const ListChoice choice = PickFromList(kit, screen);
        if (choice.key != keys::kEnter || choice.index < 0) return std::nullopt;
        // The extra line comes after the files: with 3 files they have the indexes 0 to 2, and 3
        // is the other folder.
        if (static_cast<size_t>(choice.index) == files.size()) {
            // Backing out of the host's folders returns to this list, not to the caller.
            if (std::optional<ChosenFile> file = ChooseHostFile(kit, request)) return file;
            continue;
        }
        const std::string& name = files[static_cast<size_t>(choice.index)];
        ChosenFile file;
        // Joined as plain text, so data_folder must already end in its separator.
        file.dos_name = request.data_folder + name;
        file.shown = name;
        file.short_name = machine::UpperCase(platform::DosShortName(name));
        if (const std::optional<fs::path> path = pc.disk().Resolve(file.dos_name))
            file.host_path = *path;
        FileResult<std::string> bytes = ReadWholeFile(pc, file.dos_name);
        if (bytes)
            file.bytes = std::move(*bytes);
        else
            file.problem = bytes.message();
        return file;
    }
}

}  // namespace menu
