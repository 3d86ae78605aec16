// The graphics statements by their properties: what a primitive covers, where it stops, and
// that nothing lands outside the screen whatever the coordinates (run under AddressSanitizer).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <set>

#include "platform/graphics.h"

namespace platform {
namespace {

constexpr double kPi = std::numbers::pi;

// Counts by adding each comparison's result, 0 or 1; the picture holds one byte per pixel.
int CountColour(const Graphics& g, uint8_t colour) {
    int n = 0;
    for (uint8_t p : g.pixels()) n += p == colour;
    return n;
}

// The limits start inside out, so the first pixel found sets all four. If the colour is absent
// they stay that way, and any comparison with real coordinates fails.
struct Extent {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
};

Extent ExtentOf(const Graphics& g, uint8_t colour) {
    Extent e;
    for (int y = 0; y < kGraphicsHeight; ++y)
        for (int x = 0; x < kGraphicsWidth; ++x)
            if (g.Point(x, y) == colour) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

TEST(Graphics, LineDrawsBothEndPointsAndOnlyItsLength) {
    struct Case {
        int x1, y1, x2, y2;
        int pixels;
        const char* note;
    };
    // The expected count is the longer of the two distances plus one. From 30,5 to 0,20 the
    // distances are 30 and 15, which gives 31 pixels.
    const Case cases[] = {
        {10, 10, 10, 10, 1, "a point"},
        {10, 10, 20, 10, 11, "horizontal"},
        {20, 30, 20, 10, 21, "vertical, drawn upwards"},
        {0, 0, 9, 9, 10, "diagonal"},
        {30, 5, 0, 20, 31, "shallow, right to left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Graphics g;
        g.Line(c.x1, c.y1, c.x2, c.y2, 2);
        EXPECT_EQ(g.Point(c.x1, c.y1), 2);
        EXPECT_EQ(g.Point(c.x2, c.y2), 2);
        EXPECT_EQ(CountColour(g, 2), c.pixels);
    }
}

TEST(Graphics, PrimitivesAtAndBeyondTheEdgesStayOnTheScreen) {
    Graphics g;
    g.Line(-1000, -1000, 1000, 1000, 1);
    // The distance between these ends does not fit in an int, so the line has to be worked out in
    // a wider type or clipped first.
    g.Line(INT_MIN, INT_MAX, INT_MAX, INT_MIN, 1);
    g.Line(319, 199, 400, 250, 1);
    g.Box(-5, -5, 324, 204, 2);
    g.FilledBox(INT_MIN, 190, INT_MAX, INT_MAX, 3);
    // Checked here, before the circles and later statements can draw over the box's rows.
    EXPECT_EQ(g.Point(0, 199), 3);
    EXPECT_EQ(g.Point(319, 190), 3);
    g.Circle(0, 0, 50, 1);
    g.Circle(319, 199, 30000, 2);
    g.Circle(INT_MAX, INT_MIN, INT_MAX, 3);
    g.Arc(-10, 100, 40, 1, 0, 2 * kPi);
    g.PSet(320, 0, 3);
    g.PSet(0, 200, 3);
    g.PSet(-1, -1, 3);
    g.Draw("BM 318,198 R10 D10 BM 0,0 U5 L5 H3 E3");
    // Of the 100 by 100 image, just the 20 columns and 10 rows at the corner fit on the screen.
    g.Put(300, 190, g.Get(0, 0, 99, 99));
    g.Put(-50, -50, g.Get(0, 0, 99, 99));
    g.Paint(319, 0, 2, 1);
    // What all of the above guards is that nothing writes outside the picture: the sanitizers
    // see a stray write. A point just off an edge must not land on the row or column beside it.
    Graphics clean;
    // In a picture stored row after row, 320,0 would land on 0,1 and -1,1 on 319,0. Both are
    // inside the memory, so a memory check alone would miss them; the colour count does not.
    clean.PSet(320, 0, 3);
    clean.PSet(-1, 1, 3);
    clean.PSet(0, 200, 3);
    clean.PSet(5, -1, 3);
    EXPECT_EQ(CountColour(clean, 3), 0);
}

TEST(Graphics, FilledBoxCoversExactlyTheRectangleWithCornersEitherWayRound) {
    Graphics g;
    g.FilledBox(50, 40, 10, 20, 1);
    // Both corners are included: 50 - 10 + 1 = 41 columns and 40 - 20 + 1 = 21 rows. This count
    // together with the extent below leaves no room for a hole or a stray pixel.
    EXPECT_EQ(CountColour(g, 1), 41 * 21);
    const Extent e = ExtentOf(g, 1);
    EXPECT_EQ(e.left, 10);
    EXPECT_EQ(e.right, 50);
    EXPECT_EQ(e.top, 20);
    EXPECT_EQ(e.bottom, 40);
}

TEST(Graphics, CircleKeepsTheAspectOfTheScreen) {
    struct Case {
        int r;
        int vertical;
        const char* note;
    };
    // The vertical radius is 5/6 of the horizontal one, with halves rounded to the even number: 3
    // gives 2.5 and so 2, while 9 gives 7.5 and so 8. A radius of 25 gives 20.83, hence 21.
    const Case cases[] = {
        {0, 0, "a point"},
        {1, 1, "0.83 rounds up"},
        {3, 2, "2.5 rounds to even"},
        {6, 5, "exact"},
        {9, 8, "7.5 rounds to even"},
        {25, 21, "the face's head"},
        {12, 10, "the face's inner circle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Graphics g;
        g.Circle(160, 100, c.r, 2);
        const Extent e = ExtentOf(g, 2);
        EXPECT_EQ(e.left, 160 - c.r);
        EXPECT_EQ(e.right, 160 + c.r);
        EXPECT_EQ(e.top, 100 - c.vertical);
        EXPECT_EQ(e.bottom, 100 + c.vertical);
    }
}

TEST(Graphics, CircleIsClosedSoAFillStaysInside) {
    for (int r : {2, 7, 25, 60}) {
        SCOPED_TRACE(r);
        Graphics g;
        g.Circle(160, 100, r, 2);
        // Fills from the centre up to the circle's colour. One gap in the outline would let the
        // fill out to the corner checked next.
        g.Paint(160, 100, 1, 2);
        EXPECT_EQ(g.Point(0, 0), 0);
        EXPECT_EQ(g.Point(160 - r - 1, 100), 0);
        EXPECT_EQ(g.Point(160, 100), 1);
    }
}

TEST(Graphics, ArcRunsCounterClockwiseOnTheScreen) {
    struct Case {
        double start, end;
        bool upper_right, upper_left, lower_left, lower_right;
        const char* note;
    };
    // Angles are in radians from the right, growing counter-clockwise, although y grows downwards.
    // The mouth from 3.6 to 5.8 passes 4.71, straight down, so it touches both lower quadrants.
    // The arc from 5.0 to 1.0 runs up to 6.28 and on from 0, through lower right and then upper
    // right.
    const Case cases[] = {
        {0.1, kPi / 2 - 0.1, true, false, false, false, "first quadrant is up and right"},
        {kPi / 2 + 0.1, kPi - 0.1, false, true, false, false, "second is up and left"},
        {3.6, 5.8, false, false, true, true, "the happy mouth smiles below the centre"},
        {0.8, 2.4, true, true, false, false, "the sad mouth frowns above it"},
        {5.0, 1.0, true, false, false, true, "an end before the start runs through 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Graphics g;
        g.Arc(160, 100, 40, 3, c.start, c.end);
        bool quadrant[4] = {false, false, false,
                            false};  // upper right, upper left, lower left, lower right
        for (int y = 0; y < kGraphicsHeight; ++y)
            for (int x = 0; x < kGraphicsWidth; ++x) {
                if (g.Point(x, y) != 3) continue;
                const bool right = x > 160, up = y < 100;
                // Pixels on an axis belong to no quadrant; counting them would mark a neighbour
                // the arc does not enter.
                if (x == 160 || y == 100) continue;
                quadrant[up ? (right ? 0 : 1) : (right ? 3 : 2)] = true;
            }
        EXPECT_EQ(quadrant[0], c.upper_right);
        EXPECT_EQ(quadrant[1], c.upper_left);
        EXPECT_EQ(quadrant[2], c.lower_left);
        EXPECT_EQ(quadrant[3], c.lower_right);
    }
}

TEST(Graphics, ArcOfAFullTurnLiesOnTheCircle) {
    Graphics arc;
    // The end stays just short of 2 pi, so it remains distinct from the start.
    arc.Arc(100, 100, 30, 1, 0, 2 * kPi - 1e-9);
    Graphics circle;
    circle.Circle(100, 100, 30, 1);
    // Checks one direction only: each arc pixel must be on the circle. The count below covers the
    // other, letting the arc miss less than a tenth of the circle's pixels.
    for (size_t i = 0; i < arc.pixels().size(); ++i) {
        if (arc.pixels()[i]) {
            ASSERT_EQ(circle.pixels()[i], 1) << "pixel " << i;
        }
    }
    EXPECT_GT(CountColour(arc, 1), CountColour(circle, 1) * 9 / 10);
}

TEST(Graphics, PaintCoversTheEnclosedAreaAndNothingOutside) {
    Graphics g;
    g.Box(20, 20, 60, 50, 1);
    g.Box(30, 30, 40, 40, 1);  // an island with its own inside
    g.PSet(45, 35, 2);         // a pixel of another colour is not a border
    g.Paint(25, 25, 3, 1);
    for (int y = 0; y < kGraphicsHeight; ++y)
        for (int x = 0; x < kGraphicsWidth; ++x) {
            // The strict inside of the outer box, less the island with its outline. The pixel at
            // 45,35 counts as ring, so it must have been painted over.
            const bool ring =
                x > 20 && x < 60 && y > 20 && y < 50 && !(x >= 30 && x <= 40 && y >= 30 && y <= 40);
            const bool outline = g.Point(x, y) == 1;
            if (outline) continue;
            ASSERT_EQ(g.Point(x, y) == 3, ring) << x << "," << y;
        }
    EXPECT_EQ(g.Point(35, 35), 0) << "inside the island";
}

TEST(Graphics, PaintLeaksThroughADiagonalGapButNotAcrossAPixelCorner) {
    // 4-way: a diagonal line of pixels is a wall, since no step crosses it.
    Graphics g;
    g.Line(0, 50, 50, 0, 1);
    // The wall is where x + y = 50. The fill starts at sum 0 and reaches 10,10 (sum 20), but not
    // 40,40 (sum 80). A fill that also stepped diagonally would slip between the wall's pixels.
    g.Paint(0, 0, 2, 1);
    EXPECT_EQ(g.Point(10, 10), 2);
    EXPECT_EQ(g.Point(40, 40), 0);
}

TEST(Graphics, PaintFromABorderPixelOrOffTheScreenFillsNothing) {
    Graphics g;
    g.Box(10, 10, 20, 20, 1);
    // auto makes this a copy, so the later comparison is with the old picture and not with the
    // live one.
    const auto before = g.pixels();
    g.Paint(10, 15, 3, 1);
    g.Paint(-1, 15, 3, 1);
    g.Paint(15, 200, 3, 1);
    EXPECT_EQ(g.pixels(), before);
}

TEST(Graphics, PaintTileRepeatsByRowsFromTheScreensGrid) {
    const FillTile brick = {0xFF, 0x3F, 0x3F, 0x03};
    Graphics g;
    g.Box(9, 9, 30, 30, 1);
    g.PaintTile(20, 20, brick, 1);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) {
            // Each tile byte is one row of four pixels, two bits each, the leftmost in the top
            // bits. 0x3F reads 0, 3, 3, 3. Row and column come from the screen position, not from
            // the start of the fill at 20,20.
            const uint8_t expected = (brick[y % 4] >> (6 - 2 * (x % 4))) & 3;
            ASSERT_EQ(g.Point(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(g.Point(8, 20), 0);
    EXPECT_EQ(g.Point(31, 20), 0);
}

TEST(Graphics, PaintTileEndsWhereTheTileHoldsTheBackground) {
    // Rows 0 and 1 of the stripe tile are colour 0, what the area already holds.
    const FillTile stripes = {0x00, 0x00, 0xAA, 0xAA};
    Graphics g;
    g.Box(0, 120, 319, 199, 1);
    // The fill starts on row 129, and 129 % 4 is 1, a tile row of colour 0. Painting there changes
    // nothing, so the fill cannot tell finished pixels by their colour; it must still end, and
    // reach the rows beyond.
    g.PaintTile(10, 129, stripes, 1);
    for (int y = 121; y < 199; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(g.Point(5, y), y % 4 < 2 ? 0 : 2);
    }
    EXPECT_EQ(g.Point(5, 119), 0);
}

TEST(Graphics, PaintTileWithTheBorderColourStillFillsOnlyTheRegion) {
    const FillTile solid_border = {0x55};  // every pixel colour 1, the border itself
    Graphics g;
    g.Box(10, 10, 20, 20, 1);
    g.PaintTile(15, 15, solid_border, 1);
    // The box is 11 pixels each way: 40 on the outline and 81 inside, 121 in all. Painted pixels
    // look just like the border, which must neither stop the fill early nor let it out.
    EXPECT_EQ(CountColour(g, 1), 11 * 11);
    g.PaintTile(0, 0, {}, 1);  // an empty tile paints nothing
    EXPECT_EQ(CountColour(g, 1), 11 * 11);
}

TEST(Graphics, DrawMacro) {
    struct Case {
        const char* macro;
        std::set<std::pair<int, int>> lit;  // pixels in colour 3 afterwards
        const char* note;
    };
    // Each stroke also draws the pixel it starts from. So after "c0 R2" the stroke "c3 D1" lights
    // 12,10 again as well as 12,11, and R0 lights just the pen's own pixel, which shows where BM
    // left it.
    const Case cases[] = {
        {"BM 10,10 R3", {{10, 10}, {11, 10}, {12, 10}, {13, 10}}, "n + 1 pixels"},
        {"bm 10,10 d1", {{10, 10}, {10, 11}}, "lower case"},
        {"BM 10,10 L2 U1", {{10, 10}, {9, 10}, {8, 10}, {8, 9}}, "the pen stays on the last pixel"},
        {"BM 5,5;R1;BM 20,20;R0", {{5, 5}, {6, 5}, {20, 20}}, "semicolons, and BM draws nothing"},
        {"BM 10,10 c0 R2 c3 D1", {{12, 10}, {12, 11}}, "C changes the colour until changed"},
        {"BM 10,10 R", {{10, 10}, {11, 10}}, "a missing count is 1"},
        {"BM 10,10 X5 R1", {{10, 10}, {11, 10}}, "unknown commands are skipped"},
        {"BM 10,10 BM +2,-1 R0", {{12, 9}}, "a signed x moves relative to the pen"},
        {"BM 10,10 NR2 D1", {{10, 10}, {11, 10}, {12, 10}, {10, 11}}, "N brings the pen back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Graphics g;
        g.Draw(c.macro);
        std::set<std::pair<int, int>> lit;
        for (int y = 0; y < kGraphicsHeight; ++y)
            for (int x = 0; x < kGraphicsWidth; ++x)
                if (g.Point(x, y) == 3) lit.insert({x, y});
        EXPECT_EQ(lit, c.lit);
    }
}

TEST(Graphics, DrawMacroKeepsPenAndColourBetweenCalls) {
    Graphics g;
    g.Draw("BM 50,50 C1");
    g.Draw("R2");
    EXPECT_EQ(g.Point(52, 50), 1);
    // R2 left the pen on 52,50, so this stroke goes down from there.
    g.Draw("C2 D1");
    EXPECT_EQ(g.Point(52, 51), 2);
    Graphics fresh;
    fresh.Draw("R0");
    EXPECT_EQ(fresh.Point(160, 100), 3) << "the pen starts in the middle, colour 3";
}

TEST(Graphics, GetAndPutRoundTripAndPutReplaces) {
    Graphics g;
    g.Circle(40, 40, 20, 2);
    g.Paint(40, 40, 1, 2);
    g.PSet(40, 40, 3);
    // Both corners are included, so 13 to 67 is 55 columns and 17 to 63 is 47 rows. That leaves a
    // margin of colour 0 around the circle.
    const GraphicsImage face = g.Get(13, 17, 67, 63);
    EXPECT_EQ(face.width, 55);
    EXPECT_EQ(face.height, 47);

    Graphics target;
    // A background of colour 3 makes the image's colour 0 pixels matter: if Put skipped or merged
    // them, the comparison below would fail.
    target.FilledBox(0, 0, 319, 199, 3);
    target.Put(200, 100, face);
    for (int y = 0; y < 47; ++y)
        for (int x = 0; x < 55; ++x)
            ASSERT_EQ(target.Point(200 + x, 100 + y), g.Point(13 + x, 17 + y)) << x << "," << y;
    EXPECT_EQ(target.Point(199, 100), 3);
    // One pixel past the lower right corner: 200 + 55 and 100 + 47.
    EXPECT_EQ(target.Point(255, 147), 3);
}

TEST(Graphics, GetAndPutClipAtTheEdges) {
    Graphics g;
    g.FilledBox(0, 0, 319, 199, 2);
    const GraphicsImage corner = g.Get(-10, -5, 9, 4);
    EXPECT_EQ(corner.width, 10) << "only the part on the screen is captured";
    EXPECT_EQ(corner.height, 5);
    EXPECT_TRUE(g.Get(400, 0, 500, 10).pixels.empty());

    Graphics target;
    // From 315,197 there is room for 5 columns and 3 rows of the 20 by 20 image.
    target.Put(315, 197, g.Get(0, 0, 19, 19));
    EXPECT_EQ(target.Point(319, 199), 2);
    EXPECT_EQ(target.Point(314, 199), 0);

    // The size promises 10,000 pixels but there are none, so Put has to compare the two before it
    // reads any.
    GraphicsImage bad;
    bad.width = 100;
    bad.height = 100;  // but no pixels
    target.Put(0, 0, bad);
    EXPECT_EQ(target.Point(0, 0), 0);
}

TEST(Graphics, StorageWordsMatchTheAdaptersImageFormat) {
    struct Case {
        int width, height, words;
        const char* note;
    };
    // Rows are padded to whole bytes at four pixels a byte, the total is rounded up to 16-bit
    // words, and two words are added for the header. For 55 by 47 that is 14 bytes times 47 = 658
    // bytes, 329 words, and so 331.
    const Case cases[] = {
        {55, 47, 331, "a face, within its 615-word buffer"},
        {320, 200, 8002, "the whole screen"},
        {1, 1, 3, "one pixel still takes a byte, and the header"},
        {4, 1, 3, "four pixels to the byte"},
        {5, 2, 4, "a partial byte per row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        GraphicsImage image;
        image.width = c.width;
        image.height = c.height;
        EXPECT_EQ(image.StorageWords(), c.words);
    }
}

TEST(Graphics, GenerationCountsOnlyRealChanges) {
    Graphics g;
    const uint64_t start = g.generation();
    // The pixel already holds colour 0, so this is no change; the next call is off the screen.
    g.PSet(5, 5, 0);
    g.PSet(500, 5, 3);
    EXPECT_EQ(g.generation(), start);
    g.PSet(5, 5, 1);
    // Tests that the number differs, not by how much, so callers should compare it for equality
    // alone.
    EXPECT_NE(g.generation(), start);
}

}  // namespace
}  // namespace platform
