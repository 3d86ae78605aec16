// Code page 437, the character set of the PC's screen and of every file the programs touch.
// Only the dumps (screen text, logs) are UTF-8; these tables are the one bridge between the two.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point that the PC's font shows for byte `c` (0x00-0x1F are the glyphs: smileys,
// card suits, arrows ..., not control characters).
char32_t Cp437ToUnicode(uint8_t c);

// The byte that shows `u`, if code page 437 has it.
std::optional<uint8_t> UnicodeToCp437(char32_t u);

// Appends the UTF-8 form of code point `u`.
void AppendUtf8(std::string& out, char32_t u);

// UTF-8 text of a code page 437 string, byte for byte through Cp437ToUnicode.
std::string Cp437ToUtf8(std::string_view cp437);

// Code page 437 text of UTF-8; characters the code page lacks become '?'.
std::string Utf8ToCp437(std::string_view utf8);

// What character `u` of a person's text becomes in code page 437 text: its own byte when the code
// page has it as a letter or sign (a control character such as TAB stays itself), curly quotes
// and dashes their plain forms, other blanks a blank, a letter the code page lacks its base
// letter ("ł" "l", "ő" "o", "ﬁ" "fi"), an invisible mark (soft hyphen, zero-width blank, byte
// order mark) nothing at all. Nullopt when it has no form here (an emoji, a Chinese character).
std::optional<std::string> FoldToCp437(char32_t u);

// The plain ASCII letters and digits that `u` is written with, for names that must be plain:
// "e" for "é", "ss" for "ß", "ae" for "æ", "7" for "7"; empty for anything else.
std::string BaseLetters(char32_t u);

}  // namespace platform
