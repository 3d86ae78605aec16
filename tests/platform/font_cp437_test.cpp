// Code page 437 against Unicode, and the character generator's glyphs: every character must
// look like itself and like no other, or the graphics screen could not be read back.
#include <gtest/gtest.h>

#include <map>

#include "platform/cp437.h"
#include "platform/font.h"

namespace platform {
namespace {

TEST(Cp437, KnownCharacters) {
    struct Case {
        uint8_t byte;
        char32_t unicode;
        const char* note;
    };
    const Case cases[] = {
        {0x00, U' ', "NUL shows as a blank"},
        {0x01, U'☺', "the control range shows pictures"},
        {0x0A, U'◙', "line feed is a glyph, not a control"},
        {0x1F, U'▼', "the last of them"},
        {0x41, U'A', "ASCII"},
        {0x7F, U'⌂', "the house"},
        {0x81, U'ü', "accented letters"},
        {0xC9, U'╔', "double box drawing"},
        {0xDB, U'█', "full block"},
        {0xE1, U'ß', "sharp s doubles as beta"},
        {0xE6, U'µ', "micro sign"},
        {0xF9, U'∙', "bullet operator"},
        {0xFA, U'·', "middle dot, a different character"},
        {0xFF, U'\u00A0', "no-break space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(Cp437ToUnicode(c.byte), c.unicode);
    }
}

// Starts at 1 because byte 0 shows as a blank: it would come back as 0x20, not as itself. Two
// bytes sharing one Unicode character would also fail here, since the way back can give just one
// of them.
TEST(Cp437, EveryByteButNulComesBack) {
    for (int c = 1; c < 256; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(c))), c);
    }
    EXPECT_EQ(UnicodeToCp437(U' '), 0x20) << "the blank is 32, never NUL";
    EXPECT_EQ(UnicodeToCp437(U'\0'), 0x00);
    EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
    // Byte 0xE1 stands for sharp s, so a Greek beta has no byte although the two look alike.
    EXPECT_EQ(UnicodeToCp437(U'β'), std::nullopt);
}

TEST(Cp437, Utf8Conversions) {
    struct Case {
        std::string utf8;
        std::string cp437;
        const char* note;
    };
    // Each unusable sequence becomes one question mark, and decoding resumes at the next byte that
    // can start a character. The 0xFF literal is split because "b" is a hex digit and would
    // otherwise join the escape.
    const Case cases[] = {
        {"cat", "cat", "ASCII unchanged"},
        {"h\u00E9llo", "h\x82llo", "two-byte sequence"},
        {"\u263A\u2554\u2550", "\x01\xC9\xCD", "three-byte sequences"},
        {"\u20AC", "?", "not in the code page"},
        {"\U0001F600", "?", "four-byte sequence, not in the code page"},
        {"a\xC3", "a?", "truncated sequence"},
        {"\xFF"
         "b",
         "?b", "invalid lead byte"},
        {"\xC3(", "?(", "bad continuation byte keeps what follows"},
        {"", "", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437);
    }
    EXPECT_EQ(Cp437ToUtf8("\x01 \xC9\xDB"), "\u263A \u2554\u2588");
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

bool IsBlankByte(int c) {
    return c == 0 || c == 0x20 || c == 0xFF;
}

// Works for both cell sizes: the glyph type is deduced from the function passed in. That type
// needs an ordering, as a map key, and a value-initialised state with no pixel set.
template <typename Glyph>
void ExpectEveryGlyphDistinct(const Glyph& (*glyph_of)(uint8_t)) {
    std::map<Glyph, int> owner;
    for (int c = 0; c < 256; ++c) {
        const Glyph& g = glyph_of(static_cast<uint8_t>(c));
        const bool blank = g == Glyph{};
        // Checks both directions: a visible character without pixels fails, and so does a blank
        // with some.
        EXPECT_EQ(blank, IsBlankByte(c)) << "character " << c;
        if (blank) continue;
        // emplace keeps the first owner when the glyph is already there, so the message can name
        // both characters.
        const auto [it, fresh] = owner.emplace(g, c);
        EXPECT_TRUE(fresh) << "characters " << it->second << " and " << c << " share a glyph";
    }
}

TEST(Font, EveryCharacterHasAGlyphOfItsOwn) {
    {
        SCOPED_TRACE("8x8");
        ExpectEveryGlyphDistinct(&FontGlyph8x8);
    }
    {
        SCOPED_TRACE("8x16");
        ExpectEveryGlyphDistinct(&FontGlyph8x16);
    }
}

TEST(Font, BlockGlyphsFillTheirPartOfTheCell) {
    const Glyph8x8& full = FontGlyph8x8(0xDB);
    const Glyph8x8& upper = FontGlyph8x8(0xDF);
    const Glyph8x8& left = FontGlyph8x8(0xDD);
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(full[row], 0xFF);
        EXPECT_EQ(upper[row], row < 4 ? 0xFF : 0x00);
        // 0xF0 is the left four pixels, so the highest bit of a row is its leftmost pixel.
        EXPECT_EQ(left[row], 0xF0);
    }
    for (int row = 0; row < 16; ++row) EXPECT_EQ(FontGlyph8x16(0xDB)[row], 0xFF) << row;
}

}  // namespace
}  // namespace platform
