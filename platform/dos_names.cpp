// DOS names and paths as text.
#include "platform/dos_names.h"

namespace platform {
namespace {

constexpr size_t kDosBaseLength = 8;
constexpr size_t kDosExtensionLength = 3;

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// One part of an 8.3 name matched against a DOS wildcard part. "*" takes the rest of the part;
// "?" takes one character, or nothing once the name's part has ended (as DOS pads names with
// blanks before comparing).
bool MatchPart(std::string_view pattern, std::string_view name) {
    size_t n = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        const char c = pattern[p];
        if (c == '*') return true;
        if (c == '?') {
            if (n < name.size()) ++n;
            continue;
        }
        if (n >= name.size() || DosUpper(name[n]) != DosUpper(c)) return false;
        ++n;
    }
    return n == name.size();
}

void SplitName(std::string_view name, std::string_view& base, std::string_view& extension) {
    const size_t dot = name.find('.');
    base = name.substr(0, dot);
    extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

}  // namespace

char DosUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (DosUpper(a[i]) != DosUpper(b[i])) return false;
    return true;
}

bool HasWildcard(std::string_view name) {
    return name.find_first_of("?*") != std::string_view::npos;
}

bool HostCanHold(std::string_view name) {
    return name.find('\0') == std::string_view::npos;
}

std::string DosShortName(std::string_view name) {
    std::string_view base, extension;
    SplitName(name, base, extension);
    extension = extension.substr(0, extension.find('.'));
    std::string result;
    for (char c : base.substr(0, kDosBaseLength)) result += DosUpper(c);
    if (!extension.empty()) {
        result += '.';
        for (char c : extension.substr(0, kDosExtensionLength)) result += DosUpper(c);
    }
    return result;
}

bool IsCreatableShortName(std::string_view short_name) {
    return !short_name.empty() && short_name[0] != '.';
}

bool DosWildcardMatch(std::string_view pattern, std::string_view name) {
    std::string_view pattern_base, pattern_extension, name_base, name_extension;
    SplitName(pattern, pattern_base, pattern_extension);
    SplitName(name, name_base, name_extension);
    // DOS keeps only 8.3 of the pattern itself; the name's parts are compared as the host has
    // them, so a long host name is matched only by a pattern whose "*" covers the excess.
    return MatchPart(pattern_base.substr(0, kDosBaseLength), name_base) &&
           MatchPart(pattern_extension.substr(0, kDosExtensionLength), name_extension);
}

DosPath ParseDosPath(std::string_view text, char current_drive) {
    DosPath path;
    path.drive = current_drive;
    if (text.size() >= 2 && text[1] == ':') {
        const char letter = DosUpper(text[0]);
        if (letter < 'A' || letter > 'Z') {
            path.valid = false;
            return path;
        }
        path.drive = letter;
        text.remove_prefix(2);
    }
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsSeparator(text[i])) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    for (const std::string& part : parts) {
        if (part.find(':') != std::string::npos) {
            path.valid = false;
            return path;
        }
    }
    path.name = parts.back();
    parts.pop_back();
    for (std::string& part : parts) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Never above the drive's root, which is all of the drive the host lets us see.
            if (path.folders.empty()) {
                path.valid = false;
                return path;
            }
            path.folders.pop_back();
            continue;
        }
        path.folders.push_back(std::move(part));
    }
    return path;
}

}  // namespace platform
