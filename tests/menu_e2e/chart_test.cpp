// The score chart read back point by point from the picture: each set at its percent, the oldest
// at the left, so that a chart drawn upside down, mirrored or shifted is seen.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "platform/colours.h"
#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

// A score record as the tutor writes it (105 bytes, the last 15 never written).
std::string Score(const char* date, int set, int percent, const char* grade) {
    char text[91];
    std::snprintf(text, sizeof text, "%-25s%-24s%-8s%-3d%s%s%-3d%-2s%-5d", "Ann", "WORDS.LST",
                  "2 to 12", set, "10:42 A.M.", date, percent, grade, 10);
    return std::string(text) + std::string(15, '\0');
}

TEST(MenuScores, TheChartPlotsEverySetAtItsPercentOldestFirst) {
    lexi_test::ProgramFolder folder("menu-chart");
    folder.Write("ANN.CFG", std::string(1024, '\0'));  // graphics palette 0
    struct Point {
        const char* date;
        int percent;
        const char* grade;
    };
    const Point points[] = {{"03-09-2026", 60, "D"},
                            {"03-10-2026", 100, "A+"},
                            {"03-11-2026", 70, "C"},
                            {"03-12-2026", 90, "A"}};
    std::string dat;
    int set = 0;
    for (const Point& p : points) dat += Score(p.date, ++set, p.percent, p.grade);
    folder.Write("ANN.DAT", dat);

    lexi_test::Start start;
    start.program = "lexi";
    start.screenshot = true;
    start.keys =
        "ENTER UNTIL \"Hello, Ann!\" 4 UNTIL \"newest first\" TAB UNTIL \"percent per set\" SNAP "
        "ESC UNTIL \"Hello, Ann!\" ESC ESC UNTIL \"Leave\" Y";
    const lexi_test::Dumps run = folder.Run(start);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    const auto picture = run.Picture(1);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 320);

    // The plot: x from 32 to 295, 0 percent at y 179 and 100 at y 20; each point a circle of
    // radius 2 in the palette's second colour, so its column shows it 2 above and below.
    const int point_colour = platform::kGraphicsPalettes[0][1];
    const int count = static_cast<int>(std::size(points));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(points[i].date);
        const int x = 32 + i * (295 - 32) / (count - 1);
        const int y = 179 - points[i].percent * (179 - 20) / 100;
        std::set<int> rows;
        for (int row = 10; row < 190; ++row)
            if (picture->at(x, row) == point_colour) rows.insert(row);
        EXPECT_EQ(rows, (std::set<int>{y - 2, y + 2}));
    }
}

// The picker orders names as people read them: letter case and accents are no order of their own.
TEST(MenuPicker, NamesInLowerCaseAndWithAccentsTakeTheirPlaceInTheAlphabet) {
    lexi_test::ProgramFolder folder("menu-picker-case");
    const std::pair<const char*, const char*> learners[] = {
        {"ZED", "zed"}, {"CY", nullptr},  {"EMILE", "\x90mile"}, {"BOB", "bob"},
        {"ANN", "Ann"}, {"ELLA", "Ella"}, {"ABE", "abe"}};  // É is 0x90 in code page 437
    for (const auto& [stem, name] : learners) {
        folder.Write(std::string(stem) + ".CFG", std::string(1024, '\0'));
        if (name) folder.Write(std::string(stem) + ".INI", std::string("name=") + name + "\r\n");
    }
    lexi_test::Start start;
    start.program = "lexi";
    start.keys = "UNTIL \"7 learners\" SNAP ESC UNTIL \"Leave\" Y";
    const lexi_test::Dumps run = folder.Run(start);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    const std::vector<std::string> shown = {"abe", "Ann", "bob", "Cy", "Ella", "Émile", "zed"};
    std::vector<std::string> order;
    for (int row = 1; row <= 25; ++row) {
        const std::string line = run.snap(1).Row(row);
        for (const std::string& name : shown)
            for (const char* before : {"║ ", "║▐ ", "║  "})
                if (line.find(before + name + " ") != std::string::npos) order.push_back(name);
    }
    EXPECT_EQ(order, shown) << run.snap(1).Text();
}

}  // namespace
}  // namespace menu_e2e
