// Code page 437 as the PC's character generator draws it. The control range 0x01-0x1F and 0x7F
// are glyphs on this screen (the adapter never interprets them), so they map to the pictures
// they show, not to Unicode control characters.
#include "platform/cp437.h"

#include <iconv.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform {
namespace {

// Byte 0 shows nothing on the screen; it maps to the blank so that dumps stay plain text.
constexpr std::array<char32_t, 256> kCp437ToUnicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

struct ReverseEntry {
    char32_t unicode;
    uint8_t byte;
};

// Sorted by code point for binary search. Byte 0 is left out so that U+0020 finds the blank
// (32), the byte every program means by a space.
constexpr std::array<ReverseEntry, 255> MakeReverseTable() {
    std::array<ReverseEntry, 255> table{};
    for (int c = 1; c < 256; ++c) table[c - 1] = {kCp437ToUnicode[c], static_cast<uint8_t>(c)};
    std::sort(table.begin(), table.end(),
              [](const ReverseEntry& a, const ReverseEntry& b) { return a.unicode < b.unicode; });
    return table;
}

constexpr std::array<ReverseEntry, 255> kUnicodeToCp437 = MakeReverseTable();

// Decodes one UTF-8 sequence at `text[i]` and advances `i`. A malformed or truncated sequence
// yields U+FFFD and consumes one byte, so that bad input degrades to '?' rather than derailing.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto lead = static_cast<uint8_t>(text[i]);
    int extra = 0;
    char32_t u = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        u = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        u = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        u = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        u = (u << 6) | (next & 0x3F);
    }
    i += extra + 1;
    return u;
}

// glibc's own transliteration to ASCII (the base letter of an accented one, plain quotes), which
// it takes from the locale: the C locale knows none, C.UTF-8 knows the whole table. Nullopt when
// it has nothing but a '?' for the character.
std::optional<std::string> TransliteratedAscii(char32_t u) {
    static const locale_t utf8_locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    thread_local iconv_t to_ascii = [] {
        const locale_t before = utf8_locale ? uselocale(utf8_locale) : locale_t{};
        const iconv_t cd = iconv_open("ASCII//TRANSLIT", "UTF-32LE");
        if (before) uselocale(before);
        return cd;
    }();
    if (to_ascii == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    const locale_t before = utf8_locale ? uselocale(utf8_locale) : locale_t{};
    char in[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                  static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    char out[16] = {};
    char* in_at = in;
    char* out_at = out;
    size_t in_left = sizeof in;
    size_t out_left = sizeof out;
    iconv(to_ascii, nullptr, nullptr, nullptr, nullptr);
    const size_t converted = iconv(to_ascii, &in_at, &in_left, &out_at, &out_left);
    if (before) uselocale(before);
    const std::string ascii(out, static_cast<size_t>(out_at - out));
    if (converted == static_cast<size_t>(-1) || ascii.empty() ||
        ascii.find('?') != std::string::npos)
        return std::nullopt;
    return ascii;
}

bool IsInvisibleMark(char32_t u) {
    return u == 0x00AD || (u >= 0x200B && u <= 0x200D) || u == 0x2060 || u == 0xFEFF;
}

bool IsOtherBlank(char32_t u) {
    return u == 0x00A0 || (u >= 0x2000 && u <= 0x200A) || u == 0x202F || u == 0x205F || u == 0x3000;
}

bool IsDash(char32_t u) {
    return (u >= 0x2010 && u <= 0x2015) || u == 0x2212 || u == 0xFE58 || u == 0xFE63 || u == 0xFF0D;
}

}  // namespace

std::optional<std::string> FoldToCp437(char32_t u) {
    // Control characters keep their meaning in a file (TAB, the line ends); the glyphs that the
    // screen shows for them are for the screen only.
    if (u < 0x80) return std::string(1, static_cast<char>(u));
    if (IsInvisibleMark(u)) return std::string();
    if (IsOtherBlank(u)) return std::string(" ");
    if (IsDash(u)) return std::string("-");
    // 0xFF is the code page's own no-break blank, which a program would not take for a blank.
    if (const std::optional<uint8_t> byte = UnicodeToCp437(u);
        byte && *byte >= 0x80 && *byte < 0xFF)
        return std::string(1, static_cast<char>(*byte));
    return TransliteratedAscii(u);
}

std::string BaseLetters(char32_t u) {
    if (u < 0x80)
        return std::isalnum(static_cast<int>(u)) ? std::string(1, static_cast<char>(u))
                                                 : std::string();
    std::string letters;
    if (const std::optional<std::string> ascii = TransliteratedAscii(u))
        for (char c : *ascii)
            if (std::isalnum(static_cast<unsigned char>(c))) letters += c;
    return letters;
}

char32_t Cp437ToUnicode(uint8_t c) {
    return kCp437ToUnicode[c];
}

std::optional<uint8_t> UnicodeToCp437(char32_t u) {
    if (u == 0) return 0;  // a NUL in the text stays a NUL byte
    const auto it =
        std::lower_bound(kUnicodeToCp437.begin(), kUnicodeToCp437.end(), u,
                         [](const ReverseEntry& e, char32_t value) { return e.unicode < value; });
    if (it == kUnicodeToCp437.end() || it->unicode != u) return std::nullopt;
    return it->byte;
}

void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

std::string Cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
    return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const char32_t u = DecodeUtf8(utf8, i);
        out += static_cast<char>(UnicodeToCp437(u).value_or('?'));
    }
    return out;
}

}  // namespace platform
