// Texts as other machines save them, turned into code page 437: the encodings told apart, and
// what each kind of character becomes.
#include "platform/host_text.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace platform {
namespace {

// GuessTextEncoding sees nothing but the bytes, so each row carries its own evidence: a mark,
// valid UTF-8, or where the high bytes stand. For example, 0x82 is a low quote in Windows-1252 but
// an e acute in code page 437, so right after "caf" it speaks for 437.
TEST(HostText, TheEncodingIsToldFromTheMarkOrTheBytes) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        const char* note;
    };
    // A hex escape takes in every hex digit after it, so a literal is split where the next letter
    // is one of a to f; unsplit, the mark would swallow "cafe".
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "cafe",
         TextEncoding::Utf8, "UTF-8 byte order mark"},
        {"\xFF\xFE"
         "c\0a\0",
         TextEncoding::Utf16LittleEndian, "UTF-16 LE mark"},
        {"\xFE\xFF\0c\0a", TextEncoding::Utf16BigEndian, "UTF-16 BE mark"},
        {"caf\xC3\xA9", TextEncoding::Utf8, "valid UTF-8 without a mark"},
        {"plain words", TextEncoding::Utf8, "ASCII reads as UTF-8 (the same bytes)"},
        {"caf\xE9 na\xEFve", TextEncoding::Windows1252, "1252 letters after letters"},
        {"tom\x92s \x93hello\x94", TextEncoding::Windows1252, "1252 curly quotes"},
        {"caf\x82 sch\x94n", TextEncoding::Cp437, "437 letters inside words"},
        {"\x81"
         "ber",
         TextEncoding::Cp437, "a byte 1252 leaves undefined"},
        {"caf\xC3", TextEncoding::Windows1252, "UTF-8 torn at the end is no UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(GuessTextEncoding(c.bytes), c.encoding);
    }
}

TEST(HostText, EachKindOfCharacterFindsItsCodePage437Form) {
    struct Case {
        // The last three rows hold UTF-16, Windows-1252 and code page 437 instead; TextToCp437
        // gets no hint of that and has to tell them apart itself.
        std::string utf8;
        std::string cp437;
        const char* note;
    };
    // The UTF-16 row gives its length, 8, because its text holds zero bytes and would otherwise
    // end at the first. Its last two bytes, 0x19 0x20, are U+2019 in little-endian order, which
    // becomes a plain apostrophe.
    const Case cases[] = {
        {"tom\xE2\x80\x99s \xE2\x80\x9Chello\xE2\x80\x9D \xE2\x80\x98hi\xE2\x80\x99",
         "tom's \"hello\" 'hi'", "curly quotes become plain"},
        {"well\xE2\x80\x94then \xE2\x80\x93 now", "well-then - now", "dashes become a hyphen"},
        {"caf\xC3\xA9 Zo\xC3\xAB Jos\xC3\xA9 se\xC3\xB1or \xC3\xBC",
         "caf\x82 Zo\x89 Jos\x82 se\xA4or \x81", "letters code page 437 has are kept"},
        {"\xC5\x81ukasz \xC5\xA0koda \xC5\x90rs", "Lukasz Skoda Ors",
         "others become their base letter"},
        {"Stra\xC3\x9F"
         "e",
         "Stra\xE1"
         "e",
         "sharp s is in the code page"},
        {"a\xC2\xA0"
         "b",
         "a b", "a no-break blank is a blank"},
        {"co\xC2\xADoperate", "cooperate", "a soft hyphen vanishes"},
        {"wait\xE2\x80\xA6", "wait...", "an ellipsis becomes three dots"},
        {"cat\xF0\x9F\x98\x80"
         "dog",
         "cat dog", "an emoji is dropped as a delimiter would be"},
        {"one\ttwo\r\n", "one\ttwo\r\n", "tabs and line ends stay"},
        {"\xEF\xBB\xBF"
         "hi",
         "hi", "the byte order mark goes"},
        {std::string("\xFF\xFE"
                     "h\0i\0\x19\x20",
                     8),
         "hi'", "UTF-16 with its mark"},
        {"caf\xE9 \x93hi\x94", "caf\x82 \"hi\"", "Windows-1252 decoded"},
        {"caf\x82 sch\x94n \xC9\xCD\xBB", "caf\x82 sch\x94n \xC9\xCD\xBB",
         "code page 437 kept byte for byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(TextToCp437(c.utf8), c.cp437);
    }
}

// Unlike TextToCp437, which keeps the sharp s as 0xE1 and turns U+2019 into an apostrophe,
// BaseLetters spells the first as "ss" and gives an empty string for the second, as for blanks and
// Chinese characters.
TEST(HostText, BaseLettersArePlainLettersAndDigitsOnly) {
    struct Case {
        char32_t u;
        const char* letters;
    };
    const Case cases[] = {{U'e', "e"},       {U'7', "7"},      {U'\u00E9', "e"}, {U'\u00DF', "ss"},
                          {U'\u00E6', "ae"}, {U'\u0141', "L"}, {U' ', ""},       {U'\'', ""},
                          {U'\u2019', ""},   {U'\u4E2D', ""}};
    for (const Case& c : cases) {
        // The cast makes the trace show the code point as a number; C++20 deletes the output of a
        // char32_t to a narrow stream.
        SCOPED_TRACE(static_cast<uint32_t>(c.u));
        EXPECT_EQ(BaseLetters(c.u), c.letters);
    }
}

}  // namespace
}  // namespace platform
