// Telling the encodings of a text apart, and decoding it with iconv.
#include "platform/host_text.h"

#include <errno.h>
#include <iconv.h>

#include <optional>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t extra = 0;
        char32_t lowest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, lowest = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= bytes.size()) return false;
        char32_t u = lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            u = (u << 6) | (next & 0x3F);
        }
        if (u < lowest || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A story in Windows-1252 has its accented letters in 0xC0-0xFF and its curly quotes and dashes
// in 0x91-0x97; one in code page 437 has its accented letters in 0x80-0xA5 and never a box
// corner in a word. Each byte next to a letter counts for the code page that reads it as a letter.
TextEncoding GuessSingleByte(std::string_view bytes) {
    int windows = 0;
    int cp437 = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) continue;
        // Bytes that Windows-1252 leaves undefined.
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            return TextEncoding::Cp437;
        const bool letter_before = i > 0 && IsAsciiLetter(static_cast<unsigned char>(bytes[i - 1]));
        const bool letter_after =
            i + 1 < bytes.size() && IsAsciiLetter(static_cast<unsigned char>(bytes[i + 1]));
        const bool next_to_letter = letter_before || letter_after;
        const bool inside_word = letter_before && letter_after;
        if (c >= 0xC0 && next_to_letter) ++windows;
        if (c == 0x92) ++windows;  // the apostrophe of "tom’s"
        if ((c == 0x85 || c == 0x91 || c == 0x93 || c == 0x94 || c == 0x96 || c == 0x97) &&
            !inside_word)
            ++windows;
        if (c <= 0xA5 && c != 0x92 && next_to_letter) ++cp437;
    }
    return cp437 > windows ? TextEncoding::Cp437 : TextEncoding::Windows1252;
}

// Decodes with iconv into UTF-32; a byte that does not decode becomes U+FFFD and the rest goes on.
std::u32string DecodeWithIconv(std::string_view bytes, const char* from_code, size_t unit) {
    std::u32string text;
    const iconv_t cd = iconv_open("UTF-32LE", from_code);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (char c : bytes) text += static_cast<char32_t>(static_cast<unsigned char>(c));
        return text;
    }
    std::string out(bytes.size() * 4 + 16, '\0');
    char* in_at = const_cast<char*>(bytes.data());
    size_t in_left = bytes.size();
    char* out_at = out.data();
    size_t out_left = out.size();
    while (in_left > 0) {
        if (iconv(cd, &in_at, &in_left, &out_at, &out_left) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            const size_t used = static_cast<size_t>(out_at - out.data());
            out.resize(out.size() * 2);
            out_at = out.data() + used;
            out_left = out.size() - used;
            continue;
        }
        // EILSEQ or EINVAL (torn at the end): one unit is lost, marked, and decoding goes on.
        const size_t skip = std::min(unit, in_left);
        in_at += skip;
        in_left -= skip;
        if (out_left < 4) {
            const size_t used = static_cast<size_t>(out_at - out.data());
            out.resize(out.size() * 2);
            out_at = out.data() + used;
            out_left = out.size() - used;
        }
        for (int shift = 0; shift < 32; shift += 8)
            *out_at++ = static_cast<char>((kReplacement >> shift) & 0xFF);
        out_left -= 4;
    }
    iconv_close(cd);
    const size_t used = static_cast<size_t>(out_at - out.data());
    text.reserve(used / 4);
    for (size_t i = 0; i + 3 < used; i += 4) {
        const auto b = [&](size_t k) {
            return static_cast<char32_t>(static_cast<unsigned char>(out[i + k]));
        };
        text += b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
    }
    return text;
}

}  // namespace

TextEncoding GuessTextEncoding(std::string_view bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return TextEncoding::Utf8;
    if (StartsWith(bytes, "\xFF\xFE")) return TextEncoding::Utf16LittleEndian;
    if (StartsWith(bytes, "\xFE\xFF")) return TextEncoding::Utf16BigEndian;
    if (IsUtf8(bytes)) return TextEncoding::Utf8;
    return GuessSingleByte(bytes);
}

std::u32string DecodeText(std::string_view bytes) {
    switch (GuessTextEncoding(bytes)) {
        case TextEncoding::Utf8:
            if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
            return DecodeWithIconv(bytes, "UTF-8", 1);
        case TextEncoding::Utf16LittleEndian:
            return DecodeWithIconv(bytes.substr(2), "UTF-16LE", 2);
        case TextEncoding::Utf16BigEndian:
            return DecodeWithIconv(bytes.substr(2), "UTF-16BE", 2);
        case TextEncoding::Windows1252:
            return DecodeWithIconv(bytes, "WINDOWS-1252", 1);
        case TextEncoding::Cp437: {
            // The code page's own table; its control range is text's control characters here.
            std::u32string text;
            text.reserve(bytes.size());
            for (char c : bytes) {
                const auto byte = static_cast<unsigned char>(c);
                text += byte < 0x20 || byte == 0x7F ? static_cast<char32_t>(byte)
                                                    : Cp437ToUnicode(byte);
            }
            return text;
        }
    }
    return {};
}

std::string TextToCp437(std::string_view bytes) {
    if (GuessTextEncoding(bytes) == TextEncoding::Cp437) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (char32_t u : DecodeText(bytes)) {
        if (u < 0x80) {
            out += static_cast<char>(u);
            continue;
        }
        const std::optional<std::string> folded = FoldToCp437(u);
        out += folded ? *folded : std::string(" ");
    }
    return out;
}

}  // namespace platform
