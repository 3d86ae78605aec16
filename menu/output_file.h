// The file that `lexi --print ... --out PATH` writes, on the host. Only a plain file is
// replaced, or a new one made: a folder, a named pipe, a device or a socket at PATH is refused,
// since making a plain file of it would destroy what it was. A symbolic link keeps being a link:
// the file it leads to is replaced (it must be a plain file too), and a link that leads nowhere
// is refused. The new version keeps the old file's permissions; a new file gets the usual ones
// (0666 less the umask).
#pragma once

#include <string>
#include <string_view>

namespace menu {

// Writes `bytes` as the whole file at `path`: the file appears whole under its name or not at
// all, and an older file stays until the new one is complete. Empty text on success, else a
// message for stderr ("Cannot write PATH: it is a device.").
std::string WriteOutputFile(const std::string& path, std::string_view bytes);

}  // namespace menu
