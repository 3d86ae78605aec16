// A class list as a school's machines save it: a .TXT with one name a line, or a .CSV from a
// spreadsheet (the first column, or the column headed "name", or the "first" and "last" columns
// joined), in any of the encodings platform/host_text.h knows. A header row names no learner.
// Each name comes out in code page 437, or with the reason it cannot be a learner's name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace menu {

enum class ClassListKind { Text, Csv };

struct ClassListName {
    std::string name;     // code page 437; as written when refused, with '?' for what cannot show
    std::string problem;  // empty when the name's characters can all be a learner's
};

// The names in the order of the file, blank ones left out.
std::vector<ClassListName> ReadClassList(std::string_view bytes, ClassListKind kind);

// .CSV by the file's extension (any case), else a text with one name a line.
ClassListKind ClassListKindOf(std::string_view file_name);

}  // namespace menu
