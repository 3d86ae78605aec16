// The problem words screen: every word the learner has missed, how often and when last, most
// missed first; M makes them a word list named after the learner and offers to assign it.
#include <algorithm>

#include "menu/folder.h"
#include "menu/keys.h"
#include "menu/menu_program.h"
#include "menu/problem_word_tally.h"
#include "menu/word_list_words.h"
#include "shared/learner_files.h"

namespace menu {
namespace {

constexpr size_t kWordColumn = 26;
constexpr std::string_view kTitlePrefix = "Problem words of ";

// <stem>.LST, with blanks as "_" so that the name stays one word in the record.
std::string ProblemListName(const Learner& learner) {
    std::string stem = shared::LearnerFileStem(learner.stem);
    std::replace(stem.begin(), stem.end(), ' ', '_');
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return stem + ".LST";
}

}  // namespace

void MenuProgram::ProblemWordsScreen(const Learner& learner) {
    const ProblemWordTally tally = ReadProblemWords(pc, launch.data_directory, learner.user_name);
    ListScreen screen;
    screen.heading = learner.name + "'s problem words";
    screen.status = "M=Make them a word list  ESC=Back";
    screen.extra_keys = {"m", "M"};
    screen.header_lines.push_back(Fit("Word", kWordColumn) + "Missed   Last missed");
    if (!tally.problem.empty()) screen.header_lines.push_back(tally.problem);
    for (const ProblemWord& word : tally.words)
        screen.lines.push_back(
            Fit(word.word, kWordColumn) +
            Fit(std::to_string(word.times) + (word.times == 1 ? " time" : " times"), 9) +
            word.last_date);
    for (;;) {
        const ListChoice choice = PickFromList(kit, screen);
        screen.chosen = std::max(0, choice.index);
        if (choice.key != "m" && choice.key != "M") return;
        if (tally.words.empty()) {
            kit.Notice({learner.name + " has no problem words yet."});
            continue;
        }
        const std::string list_name = ProblemListName(learner);
        const std::string file = ListFolder() + list_name;
        const FileBytes old = ReadWholeFile(pc, file);
        const std::string title = std::string(kTitlePrefix) + learner.name;
        if (old.bytes && old.bytes->rfind("'" + std::string(kTitlePrefix), 0) != 0 &&
            !kit.AskYesNo({list_name + " is another word list.",
                           "Replace it with " + learner.name + "'s problem words? Y/N"}))
            continue;
        std::vector<std::string> words;
        for (const ProblemWord& word : tally.words) words.push_back(word.word);
        if (std::string failure = ReplaceFile(pc, file, WordListText(title, words));
            !failure.empty()) {
            kit.Notice({list_name + " could not be written: " + failure + "."});
            continue;
        }
        const int per_set = learner.record ? learner.record->Int(shared::cfg::kWordsPerSet) : 0;
        if (per_set > 0 && static_cast<int>(words.size()) < per_set) {
            kit.Notice(
                {list_name + " holds the " + std::to_string(words.size()) + " problem words.",
                 "A set has " + std::to_string(per_set) + " words: too few to practise yet."});
            continue;
        }
        if (kit.AskYesNo(
                {list_name + " holds the " + std::to_string(words.size()) + " problem words.",
                 "Make it " + learner.name + "'s word list? Y/N"}))
            AssignWordList(learner, list_name);
        return;
    }
}

}  // namespace menu
