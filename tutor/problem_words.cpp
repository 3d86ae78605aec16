// ProblemWords: after the results of a set, the missed words go to <user>.ERR and are shown once
// more in the middle of the list rows; a set without misses gets a congratulation instead.
#include "tutor/problem_words.h"

#include <algorithm>
#include <vector>

#include "machine/machine.h"
#include "shared/learner.h"
#include "shared/problem_words_file.h"
#include "tutor/results.h"

namespace tutor {

void ArrangeForReview(std::array<std::string, kMaxSetWords + 1>& set_words, int errors,
                      int words_per_set) {
    const int w = std::clamp(words_per_set, 0, kMaxSetWords);
    const int e = std::clamp(errors, 0, w);
    const int h = (w - e) / 2;
    for (int i = e; i >= 1; --i) set_words[i + h] = set_words[i];
    for (int i = 1; i <= h; ++i) set_words[i].clear();
    for (int i = h + e + 1; i <= w; ++i) set_words[i].clear();
}

Flow Tutor::ProblemWords() {
    problem_words_.problem_file_written = false;
    if (problem_word_count() >= 1) {
        if (!shared::IsDefaultUser(launch.user_name)) AppendProblemWords();
        WaitForKey(0);
        const std::string key = ReviewProblemWords();
        if (key != keys::kEsc) PuzzleOffer();
    } else {
        PrintCentredAt(19, "No Problem Words In");
        PrintCentredAt(21, "This Set! Congratulations!");
        WaitForKey(0);
        PuzzleOffer();
    }
    for (std::string& word : upper_copy) word.clear();
    return Flow::NewSet;
}

void Tutor::AppendProblemWords() {
    const std::string file_name =
        shared::ProblemWordsFileName(launch.data_directory, launch.user_name);
    // Opening first finds a folder that cannot take the file before anything is reported as
    // saved; the block itself goes on whole or not at all.
    auto file = pc.disk().OpenAppend(file_name);
    if (!file || !file->Close()) StopCannotWrite(*this, file_name);
    CheckDiskSpace(std::string_view(launch.data_directory).substr(0, 2));

    const int e = std::clamp(problem_word_count(), 0, kMaxSetWords);
    std::vector<std::string> words(set_words.begin() + 1, set_words.begin() + 1 + e);
    if (!pc.disk().AppendWhole(file_name,
                               shared::FormatProblemWordsBlock(pc.DateText(), time_text(), words),
                               /*sync=*/true))
        StopCannotWrite(*this, file_name);
    problem_words_.problem_file_written = true;
}

std::string Tutor::ReviewProblemWords() {
    const int e = problem_word_count();
    pc.display().Clear();
    ArrangeForReview(set_words, e, words_per_set());
    ShowSetList(true);
    PrintCentredAt(2, ShownName() + (e >= 2 ? "'s problem words." : "'s problem word."));
    if (problem_words_.problem_file_written)
        PrintCentredAt(24, machine::UpperCase(launch.user_name) + ".ERR has been updated.");
    DrawFrameColour(1);
    auto& graphics = pc.display().graphics();
    graphics.Line(0, 20, platform::kGraphicsWidth - 1, 20, 1);
    graphics.Line(0, 179, platform::kGraphicsWidth - 1, 179, 1);
    if (plain_mode()) return WaitForKey(0);
    return AnimateFace(50, 50, FaceCue::Sad);
}

}  // namespace tutor
