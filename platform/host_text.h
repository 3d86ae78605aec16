// Text as people's machines save it (UTF-8 with or without a byte order mark, UTF-16 with one,
// Windows-1252 or code page 437), turned into the code page 437 that the programs and their
// files hold. The decoding is glibc's iconv; what each character becomes on this PC is
// FoldToCp437 (platform/cp437.h), the one place of that mapping.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1252, Cp437 };

// The encoding a file's bytes are in: a byte order mark says it; else text that is valid UTF-8
// is UTF-8 (plain ASCII included); else the single-byte code page whose letters fit the text
// better, Windows-1252 when nothing tells them apart.
TextEncoding GuessTextEncoding(std::string_view bytes);

// The characters of the text (the byte order mark left out). Bytes that do not decode (a torn
// UTF-8 sequence) become U+FFFD, so that nothing else of the text is lost.
std::u32string DecodeText(std::string_view bytes);

// The text in code page 437: every character through FoldToCp437, and one that has no form here
// becomes a blank, as a word delimiter would be, so that the words on each side stay apart.
// Text already in code page 437 (or plain ASCII) comes back byte for byte.
std::string TextToCp437(std::string_view bytes);

}  // namespace platform
