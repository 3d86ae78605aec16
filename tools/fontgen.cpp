// Build-time generator of the PC's character generator tables. It reads Debian console fonts
// (PSF version 1 with a Unicode table, package console-setup-linux), picks the glyph of every code
// page 437 character by its Unicode code point, and writes a C++ file with the 8x8 and 8x16
// tables that platform/font.cpp serves.
//
// Usage: lexi_fontgen FONT_DIR OUTPUT.cpp
//
// The console fonts' tables map some code points to look-alike glyphs of other characters (the
// 8x8 fonts show Greek capitals as box drawing pieces, for instance). A glyph already taken by
// another character is therefore refused and the next font tried, and the glyphs the package
// lacks or only fakes are drawn below. The generator fails when two characters would still share
// a glyph, because the graphics screen is read back by matching glyphs.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

struct PsfFont {
    int height = 0;
    std::vector<std::vector<uint8_t>> glyphs;
    std::map<char32_t, int> glyph_of;  // first glyph listed for each code point
};

constexpr uint8_t kPsf1Magic0 = 0x36;
constexpr uint8_t kPsf1Magic1 = 0x04;
constexpr uint8_t kPsf1Mode512 = 0x01;
constexpr uint8_t kPsf1ModeHasTable = 0x02;
constexpr uint16_t kPsf1Separator = 0xFFFF;
constexpr uint16_t kPsf1SequenceStart = 0xFFFE;

std::optional<std::vector<uint8_t>> ReadGzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::vector<uint8_t> data;
    std::array<uint8_t, 65536> buffer{};
    int n = 0;
    while ((n = gzread(file, buffer.data(), buffer.size())) > 0)
        data.insert(data.end(), buffer.begin(), buffer.begin() + n);
    const bool ok = n == 0;
    gzclose(file);
    if (!ok) return std::nullopt;
    return data;
}

std::optional<PsfFont> LoadPsf1(const std::string& path) {
    const auto data = ReadGzip(path);
    if (!data || data->size() < 4 || (*data)[0] != kPsf1Magic0 || (*data)[1] != kPsf1Magic1)
        return std::nullopt;
    const uint8_t mode = (*data)[2];
    PsfFont font;
    font.height = (*data)[3];
    const size_t count = (mode & kPsf1Mode512) ? 512 : 256;
    size_t pos = 4;
    if (data->size() < pos + count * font.height) return std::nullopt;
    for (size_t g = 0; g < count; ++g, pos += font.height)
        font.glyphs.emplace_back(data->begin() + pos, data->begin() + pos + font.height);
    if (!(mode & kPsf1ModeHasTable)) return std::nullopt;
    // Each glyph's entry lists single code points, then optional combining sequences (after
    // 0xFFFE), and ends with 0xFFFF. Sequences are of no use for single bytes and are skipped.
    size_t glyph = 0;
    bool in_sequence = false;
    while (glyph < count && pos + 1 < data->size()) {
        const uint16_t u = (*data)[pos] | ((*data)[pos + 1] << 8);
        pos += 2;
        if (u == kPsf1Separator) {
            ++glyph;
            in_sequence = false;
        } else if (u == kPsf1SequenceStart) {
            in_sequence = true;
        } else if (!in_sequence) {
            font.glyph_of.emplace(u, static_cast<int>(glyph));
        }
    }
    return font;
}

// Glyphs drawn by hand for the 8x8 cell, where the console fonts lack the character or map it
// to a look-alike of another one: the Greek and mathematical letters 0xE0-0xF0, the peseta sign
// 0x9E and the reversed not sign 0xA9. Drawn in the manner of the adapter's own 8x8 font.
struct DrawnGlyph {
    uint8_t code;
    std::array<const char*, 8> rows;
};

// clang-format off
const DrawnGlyph kDrawn8x8[] = {
    {0x9E, {"####....", "##.##...", "##.##.#.", "####.###", "##...##.", "##...##.", "##....##", "........"}},
    {0xA9, {"........", "........", "........", "#######.", "##......", "##......", "........", "........"}},
    {0xE0, {"........", "........", ".###.##.", "##.###..", "##..#...", "##.###..", ".###.##.", "........"}},
    {0xE1, {"..####..", ".##..##.", ".##.##..", ".##..##.", ".##..##.", ".##.##..", ".##.....", "##......"}},
    {0xE2, {"#######.", "##...##.", "##......", "##......", "##......", "##......", "##......", "........"}},
    {0xE3, {"........", "#######.", ".##.##..", ".##.##..", ".##.##..", ".##.##..", ".##.##..", "........"}},
    {0xE4, {"#######.", "##...##.", ".##.....", "..##....", ".##.....", "##...##.", "#######.", "........"}},
    {0xE5, {"........", "........", ".######.", "##.##...", "##.##...", "##.##...", ".###....", "........"}},
    {0xE6, {"........", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".#####..", ".##.....", "##......"}},
    {0xE7, {"........", ".###.##.", "##.###..", "...##...", "...##...", "...##...", "...##...", "........"}},
    {0xE8, {"######..", "..##....", ".####...", "##..##..", "##..##..", ".####...", "..##....", "######.."}},
    {0xE9, {"..###...", ".##.##..", "##...##.", "#######.", "##...##.", ".##.##..", "..###...", "........"}},
    {0xEA, {"..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.", "........"}},
    {0xEB, {"...###..", "..##....", "...##...", ".#####..", "##..##..", "##..##..", ".####...", "........"}},
    {0xEC, {"........", "........", ".######.", "##.##.##", "##.##.##", ".######.", "........", "........"}},
    {0xED, {"......##", ".....##.", ".######.", "##.##.##", "##.##.##", ".######.", ".##.....", "##......"}},
    {0xEE, {"..####..", ".##.....", "##......", "######..", "##......", ".##.....", "..####..", "........"}},
    {0xEF, {"........", ".####...", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "........"}},
    {0xF0, {"........", "######..", "........", "######..", "........", "######..", "........", "........"}},
};
// clang-format on

// Some fonts carry the pointers only under their newer code points.
std::vector<char32_t> Candidates(char32_t u) {
    if (u == 0x25BA) return {u, 0x25B6};
    if (u == 0x25C4) return {u, 0x25C0};
    return {u};
}

bool IsBlankByte(int c) {
    return c == 0 || c == 0x20 || c == 0xFF;
}

// Letters, digits and box drawing claim their glyphs first, so that a look-alike mapping of a
// rarer character can never take a glyph from them.
std::vector<int> LookupOrder() {
    std::vector<int> order;
    for (int c = 0x20; c < 0x7F; ++c) order.push_back(c);
    for (int c = 0xB0; c < 0xE0; ++c) order.push_back(c);
    for (int c = 0x01; c < 0x20; ++c) order.push_back(c);
    order.push_back(0x7F);
    for (int c = 0x80; c < 0xB0; ++c) order.push_back(c);
    for (int c = 0xE0; c < 0x100; ++c) order.push_back(c);
    return order;
}

std::optional<std::array<std::vector<uint8_t>, 256>> BuildTable(
    const std::string& dir, const std::vector<std::string>& names, int height,
    const DrawnGlyph* drawn, size_t drawn_count) {
    std::vector<PsfFont> fonts;
    for (const std::string& name : names) {
        auto font = LoadPsf1(dir + "/" + name);
        if (!font || font->height != height) {
            std::fprintf(stderr, "lexi_fontgen: cannot read %s/%s as an 8x%d PSF font\n",
                         dir.c_str(), name.c_str(), height);
            return std::nullopt;
        }
        fonts.push_back(std::move(*font));
    }

    std::array<std::vector<uint8_t>, 256> table;
    std::array<bool, 256> done{};
    std::set<std::vector<uint8_t>> used;
    const std::vector<uint8_t> blank(height, 0);
    for (int c = 0; c < 256; ++c) {
        if (IsBlankByte(c)) {
            table[c] = blank;
            done[c] = true;
        }
    }
    used.insert(blank);
    for (size_t i = 0; i < drawn_count; ++i) {
        std::vector<uint8_t> rows;
        for (const char* row : drawn[i].rows) {
            uint8_t bits = 0;
            for (int x = 0; x < 8; ++x)
                if (row[x] == '#') bits |= 0x80 >> x;
            rows.push_back(bits);
        }
        if (!used.insert(rows).second) {
            std::fprintf(stderr, "lexi_fontgen: drawn glyph %02X repeats another\n", drawn[i].code);
            return std::nullopt;
        }
        table[drawn[i].code] = rows;
        done[drawn[i].code] = true;
    }

    bool complete = true;
    for (int c : LookupOrder()) {
        if (done[c]) continue;
        const char32_t u = platform::Cp437ToUnicode(static_cast<uint8_t>(c));
        for (char32_t candidate : Candidates(u)) {
            for (const PsfFont& font : fonts) {
                const auto it = font.glyph_of.find(candidate);
                if (it == font.glyph_of.end()) continue;
                const std::vector<uint8_t>& glyph = font.glyphs[it->second];
                if (used.count(glyph)) continue;
                table[c] = glyph;
                used.insert(glyph);
                done[c] = true;
                break;
            }
            if (done[c]) break;
        }
        if (!done[c]) {
            std::fprintf(stderr, "lexi_fontgen: no distinct 8x%d glyph for %02X (U+%04X)\n", height,
                         c, static_cast<unsigned>(u));
            complete = false;
        }
    }
    if (!complete) return std::nullopt;
    return table;
}

void WriteTable(std::ofstream& out, const char* type, const char* name,
                const std::array<std::vector<uint8_t>, 256>& table) {
    out << "extern const std::array<" << type << ", 256> " << name << ";\n";
    out << "const std::array<" << type << ", 256> " << name << " = {{\n";
    for (int c = 0; c < 256; ++c) {
        out << "    {{";
        for (size_t r = 0; r < table[c].size(); ++r) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", table[c][r]);
            out << (r ? ", " : "") << hex;
        }
        char comment[16];
        std::snprintf(comment, sizeof comment, "  // %02X", c);
        out << "}}," << comment << "\n";
    }
    out << "}};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lexi_fontgen FONT_DIR OUTPUT.cpp\n");
        return 2;
    }
    const std::string dir = argv[1];
    // FullGreek-VGA* hold the adapter's own glyph shapes for nearly all of code page 437; Lat15
    // and Uni1/Uni2 fill in the accented letters and pointers that FullGreek lacks.
    const auto table8 =
        BuildTable(dir, {"FullGreek-VGA8.psf.gz", "Lat15-VGA8.psf.gz", "Uni1-VGA8.psf.gz"}, 8,
                   kDrawn8x8, std::size(kDrawn8x8));
    const auto table16 = BuildTable(
        dir, {"FullGreek-VGA16.psf.gz", "Lat15-VGA16.psf.gz", "Uni2-VGA16.psf.gz"}, 16, nullptr, 0);
    if (!table8 || !table16) return 1;

    std::ofstream out(argv[2], std::ios::binary);
    out << "// Generated by tools/fontgen.cpp from the console fonts in " << dir
        << ". Do not edit.\n";
    out << "#include <array>\n\n#include \"platform/font.h\"\n\nnamespace platform::font_data "
           "{\n\n";
    WriteTable(out, "Glyph8x8", "kGlyphs8x8", *table8);
    WriteTable(out, "Glyph8x16", "kGlyphs8x16", *table16);
    out << "}  // namespace platform::font_data\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "lexi_fontgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
