// The scores screen: the learner's sets of both modes as a table, newest first, and on TAB a chart
// of percent per set over time on the graphics screen, in the learner's palette: Test-mode sets
// as joined points, Tutor-mode sets (the words right first time, in percent) as small squares.
#include <algorithm>

#include "menu/keys.h"
#include "menu/menu_program.h"
#include "menu/score_table.h"

namespace menu {
namespace {

// The chart's plot area on the 320x200 screen: 0 percent at the bottom, 100 at the top.
constexpr int kPlotLeft = 32, kPlotRight = 295, kPlotTop = 20, kPlotBottom = 179;
constexpr int kAxisColour = 3, kBandColour = 1, kPointColour = 2, kLineColour = 3;
constexpr int kPointRadius = 2;
// Tutor-mode sets as hollow squares, apart from the dotted bands in the colour of the axes.
constexpr int kTutorColour = 3, kTutorHalfSide = 2;
// The lowest percent of each grade with sets of 10, for the bands behind the points.
struct GradeBand {
    int from_percent;
    const char* letter;
};
constexpr GradeBand kBands[] = {{90, "A"}, {80, "B"}, {70, "C"}, {60, "D"}, {0, "F"}};
constexpr int kChartRowText = 1, kChartKeysRow = 25;

int PercentY(int percent) {
    return kPlotBottom - percent * (kPlotBottom - kPlotTop) / 100;
}

std::string Pad(const std::string& text, size_t width) {
    return Fit(text, width);
}

std::string RightAligned(int number, size_t width) {
    std::string text = std::to_string(number);
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

void DrawChart(platform::Pc& pc, const shared::ConfigRecord& record, const std::string& name,
               const ScoreTable& table) {
    auto& display = pc.display();
    display.SetMode(platform::ScreenMode::Graphics);
    display.SetBackground(record.Int(shared::cfg::kGraphicsBackground));
    display.SetPalette(record.Int(shared::cfg::kGraphicsPalette));
    auto& g = display.graphics();

    auto print_at = [&](int row, int column, const std::string& text) {
        display.Locate(row, column);
        display.Print(text);
    };
    const std::string heading = name + "'s percent per set";
    print_at(kChartRowText, std::max(1, (40 - static_cast<int>(heading.size())) / 2 + 1), heading);

    // Grade bands: a dotted line at the bottom of each, its letter at the right.
    for (const GradeBand& band : kBands) {
        const int y = PercentY(band.from_percent);
        if (band.from_percent > 0)
            for (int x = kPlotLeft; x <= kPlotRight; x += 4) g.PSet(x, y, kBandColour);
        const int top = band.from_percent == 90 ? 100 : band.from_percent + 10;
        const int middle_y = (PercentY(top) + y) / 2;
        print_at(middle_y / 8 + 1, 39, band.letter);
    }
    for (int percent : {0, 50, 100})
        print_at(PercentY(percent) / 8 + 1, 1, RightAligned(percent, 3));
    g.Line(kPlotLeft - 2, kPlotTop, kPlotLeft - 2, kPlotBottom + 2, kAxisColour);
    g.Line(kPlotLeft - 2, kPlotBottom + 2, kPlotRight, kPlotBottom + 2, kAxisColour);

    // Oldest at the left; as many of the newest sets as fit 4 pixels apart.
    const int most = (kPlotRight - kPlotLeft) / 4 + 1;
    const int count = std::min(static_cast<int>(table.rows.size()), most);
    int last_x = -1, last_y = -1;
    bool any_tutor = false;
    for (int i = 0; i < count; ++i) {
        const ScoreRow& row = table.rows[static_cast<size_t>(count - 1 - i)];
        const int x = count == 1 ? (kPlotLeft + kPlotRight) / 2
                                 : kPlotLeft + i * (kPlotRight - kPlotLeft) / (count - 1);
        if (row.mode == shared::DrillMode::Tutor) {
            any_tutor = true;
            const int y = PercentY(row.words > 0 ? row.right * 100 / row.words : 0);
            g.Line(x - kTutorHalfSide, y - kTutorHalfSide, x + kTutorHalfSide, y - kTutorHalfSide,
                   kTutorColour);
            g.Line(x - kTutorHalfSide, y + kTutorHalfSide, x + kTutorHalfSide, y + kTutorHalfSide,
                   kTutorColour);
            g.Line(x - kTutorHalfSide, y - kTutorHalfSide, x - kTutorHalfSide, y + kTutorHalfSide,
                   kTutorColour);
            g.Line(x + kTutorHalfSide, y - kTutorHalfSide, x + kTutorHalfSide, y + kTutorHalfSide,
                   kTutorColour);
            continue;
        }
        const int y = PercentY(row.percent);
        if (last_x >= 0) g.Line(last_x, last_y, x, y, kLineColour);
        g.Circle(x, y, kPointRadius, kPointColour);
        last_x = x;
        last_y = y;
    }
    if (table.rows.empty()) print_at(12, 12, "No sets scored yet");
    print_at(kChartKeysRow, 1, "TAB=Table  ESC=Back");
    if (any_tutor) print_at(kChartKeysRow, 24, "squares: Tutor");
}

}  // namespace

void MenuProgram::ScoresScreen(const Learner& learner) {
    const ScoreTable table = ReadScoreTable(pc, launch.data_directory, learner.user_name);
    ListScreen screen;
    screen.heading = learner.name + "'s scores, newest first";
    screen.status = "TAB=Chart  ESC=Back";
    screen.extra_keys = {keys::kTab};
    screen.header_lines.push_back(
        "Date        Time         Set  Words  Right  Percent  Grade  Mode");
    if (!table.problem.empty()) screen.header_lines.push_back(table.problem);
    if (!table.history_problem.empty()) screen.header_lines.push_back(table.history_problem);
    if (table.rows.empty() && table.problem.empty())
        screen.header_lines.push_back(
            "No sets yet: Test mode keeps scores, and Tutor mode with word history on.");
    for (const ScoreRow& row : table.rows) {
        std::string line = Pad(row.date, 12) + Pad(row.time, 11) + RightAligned(row.set, 5) +
                           RightAligned(row.words, 7) + RightAligned(row.right, 7);
        // A Tutor-mode set shows the word before the learner types it: no percent, no grade.
        if (row.mode == shared::DrillMode::Tutor)
            line += "        -  -      Tutor";
        else
            line += RightAligned(row.percent, 8) + "%  " + Pad(row.grade, 5) + "  Test";
        screen.lines.push_back(line);
    }
    // Letters mean nothing in a table of dates.
    screen.jump_letter = [](const std::string&) { return '\0'; };
    const shared::ConfigRecord record = learner.record.value_or(DefaultLook());
    for (;;) {
        const ListChoice choice = PickFromList(kit, screen);
        screen.chosen = std::max(0, choice.index);
        if (choice.key != keys::kTab) return;
        DrawChart(pc, record, learner.name, table);
        for (;;) {
            const std::string key = kit.WaitKey();
            if (key == keys::kEsc) return;
            if (key == keys::kTab) break;
        }
    }
}

}  // namespace menu
