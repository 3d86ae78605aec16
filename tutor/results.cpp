// Results: the results screen of a finished set (grade, percentage, fanfare or low tone) and,
// in Test mode, the score record appended to <user>.DAT.
#include "tutor/results.h"

#include "machine/machine.h"
#include "machine/rounding.h"
#include "shared/learner.h"
#include "shared/score_records.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

// The grade text stands on row 15, pixels 112 to 119 down, and starts at column 11 for every
// phrase, so only the right edge of the box has to vary. The outlines grow outwards from these
// edges, the last one 4 pixels beyond them.
constexpr int kGradeBoxLeft = 70;
constexpr int kGradeBoxTop = 105;
constexpr int kGradeBoxBottom = 125;
constexpr int kGradeBoxOutlines = 5;
constexpr const char* kFanfare = "l16n44n0n44n0n41n0n44n0l2n49";

}  // namespace

Grade GradeFor(int errors, int words_per_set) {
    // Single precision, as the threshold was always worked out.
    const float tenth = static_cast<float>(words_per_set) / 10.0f;
    // For 20 words the limits are 2, 4, 6 and 8 errors. For 5 words they are 0, 1, 2 and 2,
    // because 0.5 rounds to 0 and 1.5 to 2: one error gives a B, two a C and three an F.
    const auto limit = [tenth](int grade_steps) {
        return machine::RoundHalfEven(static_cast<float>(grade_steps) * tenth);
    };
    if (errors == 0) return {"an \"A+\"", "A+", 248, false};
    if (errors <= limit(1)) return {"an \"A\"", "A", 248, false};
    if (errors <= limit(2)) return {"a \"B\"", "B", 240, false};
    if (errors <= limit(3)) return {"a \"C\"", "C", 240, false};
    if (errors <= limit(4)) return {"a \"D\"", "D", 240, true};
    return {"an \"F\"", "F", 248, true};
}

int PercentScore(int errors, int words_per_set) {
    return shared::SetPercent(words_per_set, errors);
}

// Callers go on to use the file pointer without a second check, so this must not come back to
// them; it relies on ReturnToMenu not returning.
void StopCannotWrite(Tutor& tutor, std::string_view dos_name) {
    tutor.ShowMessageBox("Can't write to " + keys::kQuote + machine::UpperCase(dos_name) +
                         keys::kQuote + "!");
    tutor.ReturnToMenu();
}

void Tutor::Results() {
    auto& display = pc.display();
    const int w = words_per_set();
    const int e = problem_word_count();
    const std::string& user = launch.user_name;

    display.Clear();
    const Grade grade = GradeFor(e, w);
    FormatClockTime(results_.time_text);
    const int percent = PercentScore(e, w);
    // Put together before anything is drawn, from the same percentage and grade that the screen
    // shows.
    const std::string record = shared::FormatScoreRecord({
        .user_name = user,
        .word_list_name = word_list_name,
        .min_length = Field(shared::cfg::kMinWordLength),
        .max_length = Field(shared::cfg::kMaxWordLength),
        .set_number = set_number(),
        .time_text = results_.time_text,
        .date_text = pc.DateText(),
        .percent = percent,
        .grade_letters = grade.letters,
        .words_per_set = w,
    });

    PrintCentredAt(5, "You have completed");
    PrintCentredAt(7, "this set, " + ShownName() + ".");
    PrintCentredAt(9, "You scored \"" + NumberText(percent) + "%\" correct");
    PrintCentredAt(11, "spelling \"" + NumberText(w) + "\" words.");
    PrintCentredAt(15, "Your grade is " + grade.phrase);
    display.Locate(19, 1);

    DrawFrameColour(1);
    auto& graphics = display.graphics();
    for (int i = 0; i < kGradeBoxOutlines; ++i)
        graphics.Box(kGradeBoxLeft - i, kGradeBoxTop - i, grade.box_right + i, kGradeBoxBottom + i,
                     2);

    pc.Play("mb");
    pc.Play("t120");
    // LowTone looks at the sound flag itself; the fanfare goes straight to pc.Play, so the flag is
    // tested here.
    if (grade.poor) {
        LowTone();
    } else if (sound_on()) {
        pc.Play(kFanfare);
    }

    // Nothing waits for the key here. ProblemWords, which PracticeLoop calls next, does that, and
    // fills rows 19 and 21 itself when the set had no misses.
    if (e >= 1) {
        PrintCentredAt(19, "Press Any Key");
        PrintCentredAt(21, e >= 2 ? "To Review Problem Words." : "To Review Problem Word.");
    }

    if (!shared::IsDefaultUser(user) && machine::UpperCase(mode_name()) == "TEST")
        WriteScoreRecord(record);
}

void Tutor::WriteScoreRecord(const std::string& record) {
    const std::string file_name = shared::ScoreFileName(launch.data_directory, launch.user_name);
    auto file = pc.disk().OpenRecords(file_name, shared::kScoreRecordLength);
    if (!file) StopCannotWrite(*this, file_name);
    // Records are numbered from 1, so the new one goes to count + 1. A file already at the maximum
    // is closed and left as it is.
    const int64_t count = shared::ScoreRecordCount(file->LengthBytes());
    if (count >= shared::kMaxScoreRecords) {
        file->Close();
        ShowMessageBox("Records beyond 9999 not allowed!  You must delete " +
                       machine::UpperCase(file_name));
        ReturnToMenu();
    }
    CheckDiskSpace(std::string_view(launch.data_directory).substr(0, 2));
    // On the disk itself before the learner is shown the next screen.
    const bool written = file->Write(count + 1, record, /*sync=*/true);
    // Close stands first in the test so that it also runs after a failed write; a failure of
    // either counts as not saved.
    if (!file->Close() || !written) StopCannotWrite(*this, file_name);
}

}  // namespace tutor
