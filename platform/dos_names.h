// The rules of DOS names and paths, apart from any host: an optional drive letter and colon,
// backslashes (forward slashes are taken too), names of at most 8 characters before the dot and
// 3 after it, letters compared without regard to case, the wildcards ? and *.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// DOS raises a-z only; every other byte (code page 437 letters included) stays as it is.
char DosUpper(char c);
bool SameIgnoringCase(std::string_view a, std::string_view b);
bool HasWildcard(std::string_view name);
// A NUL would cut the host's name short, so a name holding one names nothing on the host.
bool HostCanHold(std::string_view name);

// A DOS name cut to 8.3 and in capitals: "holidays1.words" -> "HOLIDAYS.WOR".
std::string DosShortName(std::string_view name);
// Can DOS create a file of this name? It has no name without characters before the dot (".CFG").
bool IsCreatableShortName(std::string_view short_name);
// Does `name` match the DOS wildcard `pattern` (? and *, case-insensitive, 8.3 rules)?
bool DosWildcardMatch(std::string_view pattern, std::string_view name);

struct DosPath {
    char drive = 0;
    std::vector<std::string> folders;  // "." and ".." already applied
    std::string name;                  // last part; empty when the path ends in a separator
    bool valid = true;
};

// Every relative path starts at the drive's root, which is each drive's current directory;
// ".." never climbs above it, and a colon anywhere but after the drive letter is no DOS name.
DosPath ParseDosPath(std::string_view text, char current_drive);

}  // namespace platform
