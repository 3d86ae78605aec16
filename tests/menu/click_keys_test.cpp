// What a click on the menu's text screen stands for: the key named under it, the number of the
// item on its row, or nothing.
#include <gtest/gtest.h>

#include "menu/keys.h"
#include "menu/screen_kit.h"
#include "tests/machine/pc_fixture.h"

namespace menu {
namespace {

TEST(ClickKeys, AClickIsTheKeyNamedUnderItOrTheItemsNumber) {
    machine::testing::HeadlessPc machine;
    platform::Display& display = machine.pc.display();
    // Locate takes the row first, while KeyForClick and the cases below take the column first.
    // Mixing the two orders would read a different cell.
    const auto print = [&](int row, int column, const std::string& text) {
        display.Locate(row, column);
        display.Print(text);
    };
    // Columns count from 1 and the text opens with a blank, so ENTER starts in column 2 and ESC in
    // column 55. Column 13 is the first of two blanks and stands for nothing, yet column 64 lies
    // past the single blank in "Back to" and still belongs to ESC: one blank does not end a key's
    // words.
    print(25, 1, " ENTER=Start  F2=New Learner  DEL=Remove  1-7=Choose  ESC=Back to the learners");
    // Printed from column 13, this puts the 4 in column 15, the last letter of Scores in column 23
    // and the right border in column 33. The click in column 24 is thus on a blank inside the box
    // and still picks the item.
    print(13, 13, "\xBA 4  Scores         \xBA");
    // A digit followed by two blanks is not enough to make an item: here the 7 comes after other
    // words, so the row gives no key.
    print(14, 13, "\xBA Mode: Tutor 7  ab \xBA");
    print(15, 13, "\xBA        ENTER=Done  ESC=Cancel \xBA");
    struct Case {
        int column, row;
        std::optional<std::string> key;
        const char* note;
    };
    const Case cases[] = {
        {2, 25, keys::kEnter, "the key's name"},
        {9, 25, keys::kEnter, "the words after it"},
        {17, 25, platform::ExtendedKey(60), "F2"},
        {38, 25, keys::kDelete, "DEL"},
        {50, 25, std::nullopt, "a range names no one key"},
        {64, 25, keys::kEsc, "anywhere on ESC=Back to the learners"},
        {13, 25, std::nullopt, "the blanks between"},
        {15, 13, "4", "the item's number"},
        {24, 13, "4", "the item's words"},
        {33, 13, std::nullopt, "past the box's side"},
        {20, 14, std::nullopt, "a line that is no item"},
        {24, 15, keys::kEnter, "a dialog's own keys"},
        {34, 15, keys::kEsc, "a dialog's own keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(KeyForClick(display, c.column, c.row), c.key);
    }
}

TEST(ClickKeys, TheWheelMovesTheChosenLineThreeAtATimeWithinTheList) {
    struct Case {
        std::vector<platform::PointerEvent::Kind> turns;
        int chosen;
    };
    using K = platform::PointerEvent::Kind;
    // Each turn is three lines, held within indexes 0 to 9. Four turns down go 3, 6, 9 and stay at
    // 9; two down and one up go 3, 6, 3.
    const Case cases[] = {
        {{K::WheelDown}, 3},
        {{K::WheelDown, K::WheelDown, K::WheelUp}, 3},
        {{K::WheelUp}, 0},                                              // not past the first line
        {{K::WheelDown, K::WheelDown, K::WheelDown, K::WheelDown}, 9},  // nor past the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        platform::PlatformOptions options;
        // ENTER ends the list, so the index that comes back is the line the wheel had reached by
        // then.
        options.keys = "ENTER";
        platform::HeadlessHost host(options);
        platform::Pc pc(host, platform::Clock(platform::CivilTime{2024, 3, 5, 10, 0, 0}));
        for (K turn : c.turns) pc.pointer().Push({turn, 40, 10});
        ScreenKit kit(pc, shared::ConfigRecord{});
        ListScreen screen;
        for (int i = 0; i < 10; ++i) screen.lines.push_back("line " + std::to_string(i));
        const ListChoice choice = PickFromList(kit, screen);
        EXPECT_EQ(choice.key, keys::kEnter);
        EXPECT_EQ(choice.index, c.chosen);
    }
}

}  // namespace
}  // namespace menu
