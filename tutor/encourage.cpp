// Encourage: the praise, frame flash and chirp after a word spelled at the first go, or the
// gentle word and low tone after a miss, written in the wiped drill area above the face.
#include "tutor/encourage.h"

#include <array>

#include "tutor/tutor.h"

namespace tutor {
namespace {

// Lines go on every second row from here: a three-line message fills rows 10, 12 and 14, and the
// name follows on 16.
constexpr int kFirstMessageRow = 10;
constexpr int kPressKeyRow = 23;
constexpr int kFrameFlashes = 5;
constexpr int kPerfectCount = 20;

// Indexed by the number of words right at the first go, so the empty entry 0 keeps index and count
// equal. Each message ends in a comma because the learner's name is printed after it.
const std::array<std::vector<std::string>, kPerfectCount + 1> kMessages = {{
    {},
    {"Correct,", "that's one", "right,"},
    {"Correct!", "Two right,"},
    {"Good job!", "Three right", "so far,"},
    {"Terrific!", "You're up", "to four,"},
    {"Excellent!", "Five right", "now,"},
    {"Wonderful!", "You've gotten", "six right,"},
    {"Marvelous!", "That's seven", "now,"},
    {"Alright!", "Eight, not", "bad,"},
    {"Wow,", "nine", "so far,"},
    {"You got", "half so far,"},
    {"Awesome!", "Eleven", "right,"},
    {"Fantastic!", "Twelve now,"},
    {"Super!", "Thirteen right,"},
    {"Fourteen!", "That's great,"},
    {"Fifteen now!", "Keep it up,"},
    {"Sixteen,", "down now,"},
    {"Marvelous!", "Seventeen now,"},
    {"Really Good!", "You've gotten", "Eighteen so far,"},
    {"One less", "than PERFECT,"},
    {"You got", "them all,"},
}};

}  // namespace

// Outside 1 to 20 the result is empty, and Encourage then prints the name alone on row 10. The
// fifth right word gives "You got them all," in a set of 5 but "Five right now," in a set of 10.
std::vector<std::string> EncouragementLines(int correct_count, int words_per_set) {
    if (correct_count < 1 || correct_count > kPerfectCount) return {};
    // A whole small set right at the first go is as perfect as a whole 20-word set.
    if ((correct_count == 5 && words_per_set == 5) || (correct_count == 10 && words_per_set == 10))
        return kMessages[kPerfectCount];
    return kMessages[correct_count];
}

const std::vector<std::string>& MissedWordLines() {
    static const std::vector<std::string> lines = {"We need to", "work on", "that one,"};
    return lines;
}

void Tutor::Encourage(bool missed_word) {
    auto& display = pc.display();
    const std::string exclaimed_name = ShownName() + "!";
    int row = kFirstMessageRow;
    if (!missed_word) {
        display.Locate(row, 1);
        // Counted before the lookup, so the first success reads entry 1; a miss leaves the count
        // alone.
        ++correct_count;
        for (const std::string& line : EncouragementLines(correct_count, words_per_set())) {
            display.Locate(row, 1);
            PrintCentred(line);
            row += 2;
        }
        display.Locate(row, 1);
        PrintCentred(exclaimed_name);
        DrawFrameColour(2);
        pc.Play("MB");
        ChirpSweep(1);
        // Five rounds through colours 1 to 3 make fifteen redraws; the call after the loop settles
        // the frame on colour 1.
        for (int flash = 0; flash < kFrameFlashes; ++flash) {
            for (int colour = 1; colour <= 3; ++colour) {
                FastPause(kAnimationPause);
                DrawFrameColour(colour);
            }
        }
        DrawFrameColour(1);
    } else {
        for (const std::string& line : MissedWordLines()) {
            display.Locate(row, 1);
            PrintCentred(line);
            row += 2;
        }
        display.Locate(row, 1);
        PrintCentred(exclaimed_name);
        pc.Play("MB");
        LowTone();
        DrawFrameColour(1);
    }
    // Nothing waits for the key here: Drill calls AnimateFace next and checks the key it returns
    // for Esc.
    display.Locate(kPressKeyRow, 1);
    PrintCentred(" (Press A Key)");
}

}  // namespace tutor
