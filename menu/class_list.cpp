// Reading the names of a class list: lines or spreadsheet rows, the header row known by its
// words, each name's characters turned into code page 437 or named as the reason for a refusal.
#include "menu/class_list.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "menu/learners.h"
#include "platform/cp437.h"
#include "platform/host_text.h"
#include "shared/learner.h"

namespace menu {
namespace {

using Row = std::vector<std::u32string>;

std::u32string Trimmed(std::u32string_view text) {
    const auto blank = [](char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0; };
    size_t first = 0, last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return std::u32string(text.substr(first, last - first));
}

// The header word a cell is, lower case with blanks and "_" dropped ("First Name" "firstname").
std::string HeaderWord(std::u32string_view cell) {
    std::string word;
    for (char32_t c : cell) {
        if (c == U' ' || c == U'_' || c == U'-') continue;
        if (c >= 0x80) return {};
        word += static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
    }
    return word;
}

bool IsWholeNameHeader(const std::string& word) {
    return word == "name" || word == "names" || word == "fullname" || word == "learner" ||
           word == "learners" || word == "pupil" || word == "pupils" || word == "student" ||
           word == "students";
}
bool IsFirstNameHeader(const std::string& word) {
    return word == "first" || word == "firstname" || word == "givenname" || word == "forename";
}
bool IsLastNameHeader(const std::string& word) {
    return word == "last" || word == "lastname" || word == "surname" || word == "familyname";
}
bool IsHeaderWord(const std::string& word) {
    return IsWholeNameHeader(word) || IsFirstNameHeader(word) || IsLastNameHeader(word);
}

std::vector<std::u32string> Lines(const std::u32string& text) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == U'\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The separator of a spreadsheet's rows: a comma, or the semicolon or TAB that spreadsheets use
// where the comma is the decimal point, whichever the first line holds most of outside quotes.
char32_t Separator(const std::u32string& text) {
    size_t commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char32_t c : text) {
        if (c == U'\n' && !quoted) break;
        if (c == U'"') quoted = !quoted;
        if (quoted) continue;
        commas += c == U',';
        semicolons += c == U';';
        tabs += c == U'\t';
    }
    if (semicolons > commas && semicolons >= tabs) return U';';
    if (tabs > commas) return U'\t';
    return U',';
}

// RFC 4180 rows: quoted cells may hold the separator, doubled quotes and line ends.
std::vector<Row> CsvRows(const std::u32string& text) {
    const char32_t separator = Separator(text);
    std::vector<Row> rows;
    Row row;
    std::u32string cell;
    bool quoted = false;
    bool any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        any = true;
        if (quoted) {
            if (c == U'"' && i + 1 < text.size() && text[i + 1] == U'"') {
                cell += U'"';
                ++i;
            } else if (c == U'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == U'"') {
            quoted = true;
        } else if (c == separator) {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == U'\n' || c == U'\r') {
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            any = false;
        } else {
            cell += c;
        }
    }
    if (any) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

bool IsApostrophe(char32_t c) {
    return c == U'\'' || c == 0x2019 || c == 0x2018 || c == 0x02BC || c == 0x0060 || c == 0x00B4;
}

bool IsCp437Letter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0x9A) ||
           (c >= 0xA0 && c <= 0xA5) || c == 0xE1;
}

// How a refused character is named: itself when the screen can show it, else its code point.
std::string Shown(char32_t c) {
    if (const std::optional<uint8_t> byte = platform::UnicodeToCp437(c); byte && *byte >= 0x20)
        return std::string(1, static_cast<char>(*byte));
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

ClassListName ConvertName(const std::u32string& written) {
    ClassListName result;
    for (char32_t c : written) {
        if (IsApostrophe(c)) {
            result.name += '\'';
            continue;
        }
        if (c < 0x80) {
            result.name += static_cast<char>(c);
            continue;
        }
        // A letter keeps its code page 437 form, or else its base letter ("Ł" "L").
        const std::optional<std::string> folded = platform::FoldToCp437(c);
        const bool letters =
            folded && !folded->empty() && std::all_of(folded->begin(), folded->end(), [](char b) {
                return IsCp437Letter(static_cast<unsigned char>(b));
            });
        if (letters) {
            result.name += *folded;
            continue;
        }
        if (folded && *folded == " ") {
            result.name += ' ';
            continue;
        }
        if (result.problem.empty()) result.problem = shared::NameCharacterProblem(Shown(c));
        result.name += folded && folded->size() == 1 ? *folded : std::string("?");
    }
    // The rules of a typed name hold too (its length, its characters, DEFAULT).
    if (result.problem.empty()) result.problem = NameProblem(result.name, {});
    return result;
}

void Add(std::vector<ClassListName>& names, const std::u32string& written) {
    const std::u32string name = Trimmed(written);
    if (!name.empty()) names.push_back(ConvertName(name));
}

}  // namespace

ClassListKind ClassListKindOf(std::string_view file_name) {
    const size_t dot = file_name.rfind('.');
    if (dot == std::string_view::npos) return ClassListKind::Text;
    std::string extension(file_name.substr(dot + 1));
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension == "CSV" ? ClassListKind::Csv : ClassListKind::Text;
}

std::vector<ClassListName> ReadClassList(std::string_view bytes, ClassListKind kind) {
    const std::u32string text = platform::DecodeText(bytes);
    std::vector<ClassListName> names;
    if (kind == ClassListKind::Text) {
        const std::vector<std::u32string> lines = Lines(text);
        for (size_t i = 0; i < lines.size(); ++i) {
            // A first line that is only a heading ("Name", "Pupils") names nobody.
            if (names.empty() && IsHeaderWord(HeaderWord(Trimmed(lines[i])))) continue;
            Add(names, lines[i]);
        }
        return names;
    }

    std::vector<Row> rows = CsvRows(text);
    size_t first_row = 0;
    std::optional<size_t> whole, first, last;
    // The header is the first row that is not blank, when one of its cells is a header word.
    while (first_row < rows.size() &&
           std::all_of(rows[first_row].begin(), rows[first_row].end(),
                       [](const std::u32string& cell) { return Trimmed(cell).empty(); }))
        ++first_row;
    if (first_row < rows.size()) {
        const Row& header = rows[first_row];
        bool is_header = false;
        for (size_t column = 0; column < header.size(); ++column) {
            const std::string word = HeaderWord(Trimmed(header[column]));
            if (IsWholeNameHeader(word) && !whole) whole = column;
            if (IsFirstNameHeader(word) && !first) first = column;
            if (IsLastNameHeader(word) && !last) last = column;
            is_header = is_header || IsHeaderWord(word);
        }
        if (is_header) ++first_row;
    }
    const auto cell = [](const Row& row, std::optional<size_t> column) {
        return column && *column < row.size() ? Trimmed(row[*column]) : std::u32string();
    };
    for (size_t r = first_row; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (whole) {
            Add(names, cell(row, whole));
        } else if (first || last) {
            std::u32string joined = cell(row, first);
            const std::u32string surname = cell(row, last);
            if (!joined.empty() && !surname.empty()) joined += U' ';
            Add(names, joined + surname);
        } else {
            Add(names, cell(row, size_t{0}));
        }
    }
    return names;
}

}  // namespace menu
