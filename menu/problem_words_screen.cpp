// The problem words screen: every word the learner has missed, how often and when last, most
// missed first; M makes them a word list named after the learner and offers to assign it. Where
// a word history is kept, the screen also tells how many words are learning, mastered and new,
// the words mastered this month and the letters most often wrong, and H shows each word learning
// (with its box and the day it is due) or mastered.
#include <algorithm>
#include <set>

#include "menu/folder.h"
#include "menu/keys.h"
#include "menu/learner_history.h"
#include "menu/menu_program.h"
#include "menu/problem_word_tally.h"
#include "menu/word_list_words.h"
#include "shared/learner.h"
#include "shared/word_list_words.h"
#include "shared/wrong_letters.h"

namespace menu {
namespace {

constexpr size_t kWordColumn = 26;
constexpr size_t kStateColumn = 30;
constexpr size_t kHistoryWidth = 70;
constexpr size_t kLettersShown = 5;
// Starts the title of each list made here and is also what MakeProblemList looks for in an old
// file, so after a change the lists already written would be taken for somebody's own.
constexpr std::string_view kTitlePrefix = "Problem words of ";

// <stem>.LST, with blanks as "_" so that the name stays one word in the record.
std::string ProblemListName(const Learner& learner) {
    std::string stem = shared::LearnerFileStem(learner.stem);
    std::replace(stem.begin(), stem.end(), ' ', '_');
    // toupper is undefined for negative values, which a plain char above 127 may have, hence the
    // cast to unsigned char first.
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return stem + ".LST";
}

// Used on both sides of a comparison, so that words differing only in case count as the same.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The words the history knows, learning ones first (soonest due first), then the mastered ones,
// last mastered first.
std::vector<const shared::WordProgress*> InShownOrder(
    const std::vector<shared::WordProgress>& all) {
    // These point into the caller's vector, so the result is good only while that vector lives and
    // is not changed.
    std::vector<const shared::WordProgress*> shown;
    for (const shared::WordProgress& p : all)
        if (p.state != shared::WordState::New) shown.push_back(&p);
    // Words with the same day keep the order they have in the history, because the sort is stable.
    std::stable_sort(shown.begin(), shown.end(), [](const auto* a, const auto* b) {
        // With different states, a goes first exactly when it is the learning one. The days are
        // compared only within one state, where both words use the same field.
        if (a->state != b->state) return a->state == shared::WordState::Learning;
        return a->state == shared::WordState::Learning ? a->due_day < b->due_day
                                                       : a->mastered_day > b->mastered_day;
    });
    return shown;
}

// The history writes a blank inside a word as "^"; this turns it back for the screen and for
// matching against a word list.
std::string Shown(std::string word) {
    std::replace(word.begin(), word.end(), '^', ' ');
    return word;
}

std::string Times(int n) {
    return std::to_string(n) + (n == 1 ? " time" : " times");
}

}  // namespace

// Gives true once the list is written and holds enough words for a set, whether or not the user
// then assigns it. Each false means that the screen which called should stay open: no permission,
// no words, a refused replacement, a failed write or too few words.
bool MenuProgram::MakeProblemList(const Learner& learner, const std::vector<std::string>& words) {
    if (!MayChange(learner)) return false;
    if (words.empty()) {
        kit.Notice({learner.name + " has no problem words yet."});
        return false;
    }
    const std::string list_name = ProblemListName(learner);
    const std::string file = ListFolder() + list_name;
    const FileResult<std::string> old = ReadWholeFile(pc, file);
    const std::string title = std::string(kTitlePrefix) + learner.name;
    // rfind from position 0 tests only the start of the file. A list that opens with the quote and
    // the prefix was made here and is replaced without asking; other text needs a Y first. When no
    // old file could be read there is nothing to ask about.
    if (old && old->rfind("'" + std::string(kTitlePrefix), 0) != 0 &&
        !kit.AskYesNo({list_name + " is another word list.",
                       "Replace it with " + learner.name + "'s problem words? Y/N"}))
        return false;
    if (const FileStatus written = ReplaceFile(pc, file, shared::WordListText(title, words));
        !written) {
        kit.Notice({list_name + " could not be written: " + written.message() + "."});
        return false;
    }
    // Without a record the size counts as 0 and the check is skipped. With sets of 10 and 7
    // problem words the list stays on the disk, but assigning it is not offered, since it could
    // not fill one set.
    const int per_set = learner.record ? learner.record->Int(shared::cfg::kWordsPerSet) : 0;
    if (per_set > 0 && static_cast<int>(words.size()) < per_set) {
        kit.Notice({list_name + " holds the " + std::to_string(words.size()) + " problem words.",
                    "A set has " + std::to_string(per_set) + " words: too few to practise yet."});
        return false;
    }
    if (kit.AskYesNo({list_name + " holds the " + std::to_string(words.size()) + " problem words.",
                      "Make it " + learner.name + "'s word list? Y/N"}))
        AssignWordList(learner, list_name);
    return true;
}

void MenuProgram::ProblemWordsScreen(const Learner& learner) {
    const LearnerHistory& history = HistoryOf(learner);
    // Decides whether H and the summary are offered: a history without any word in it counts as
    // not kept, even if it has a problem to report.
    const bool kept = !history.progress.empty();
    const ProblemWordTally tally = ReadProblemWords(pc, launch.data_directory, learner.user_name);
    ListScreen screen;
    screen.heading = learner.name + "'s problem words";
    screen.status = kept ? "M=Make them a word list  H=Every word's progress  ESC=Back"
                         : "M=Make them a word list  ESC=Back";
    screen.extra_keys = {"m", "M"};
    if (kept) {
        // H is added only here, in step with the status line, so the key is not offered when there
        // is no progress to show.
        screen.extra_keys.insert(screen.extra_keys.end(), {"h", "H"});
        // The summary brings the history's problem along as its last line, so the other branch
        // shows it only when there is no summary.
        screen.header_lines = HistorySummary(learner, history);
    } else if (!history.problem.empty()) {
        screen.header_lines.push_back(history.problem);
    }
    screen.header_lines.push_back(Fit("Word", kWordColumn) + "Missed   Last missed");
    if (!tally.problem.empty()) screen.header_lines.push_back(tally.problem);
    for (const ProblemWord& word : tally.words)
        screen.lines.push_back(Fit(word.word, kWordColumn) + Fit(Times(word.times), 9) +
                               word.last_date);
    // The bare words for the new list, in the tally's order, so the list too starts with the most
    // missed.
    std::vector<std::string> words;
    for (const ProblemWord& word : tally.words) words.push_back(word.word);
    for (;;) {
        const ListChoice choice = PickFromList(kit, screen);
        // Keeps the bar where it was when the list is shown again; an index below zero, meaning no
        // line, becomes the first one.
        screen.chosen = std::max(0, choice.index);
        if (choice.key == "h" || choice.key == "H") {
            HistoryWordsScreen(learner, history);
            continue;
        }
        if (choice.key != "m" && choice.key != "M") return;
        // Leaves only when the list was made; after a refusal or a notice the loop shows the words
        // again.
        if (MakeProblemList(learner, words)) return;
    }
}

std::vector<std::string> MenuProgram::HistorySummary(const Learner& learner,
                                                     const LearnerHistory& history) {
    const std::string today = pc.clock().DateText();
    const int today_day = shared::DayNumber(today);
    // Puts 01 in place of the day and keeps the rest: "03-17-1991" gives "03-" + "01" + "-1991".
    // This relies on DateText having two digits each for month and day.
    const int month_start = shared::DayNumber(today.substr(0, 3) + "01" + today.substr(5));
    int learning = 0, mastered = 0, due = 0;
    std::vector<std::string> this_month;
    for (const shared::WordProgress* p : InShownOrder(history.progress)) {
        if (p->state == shared::WordState::Mastered) {
            ++mastered;
            // The upper bound leaves out words mastered on a day later than the PC's clock now
            // tells, as can happen once the clock is set back.
            if (p->mastered_day >= month_start && p->mastered_day <= today_day)
                this_month.push_back(Shown(p->word));
            continue;
        }
        ++learning;
        // Words overdue from earlier days count as due today too.
        if (p->due_day <= today_day) ++due;
    }

    std::string counts =
        std::to_string(learning) + " learning, " + std::to_string(mastered) + " mastered";
    // The count of new words needs the list and the record's word lengths; without either, or if
    // the list cannot be read, that part of the line is left out.
    if (learner.record && !learner.word_list.empty()) {
        const FileResult<std::string> list = ReadWholeFile(pc, ListFolder() + learner.word_list);
        if (list) {
            // Upper case and with blanks for "^", the same form the list's words are brought to
            // below; otherwise a word already practised would count as new.
            std::set<std::string> known;
            for (const shared::WordProgress& p : history.progress)
                known.insert(Upper(Shown(p.word)));
            // A set, so a word that stands twice in the list counts once.
            std::set<std::string> fresh;
            for (const std::string& word : shared::WordListBytesWords(
                     *list, {learner.record->Int(shared::cfg::kMinWordLength),
                             learner.record->Int(shared::cfg::kMaxWordLength)}))
                if (!known.count(Upper(word))) fresh.insert(Upper(word));
            counts += ", " + std::to_string(fresh.size()) + " new in " + learner.word_list;
        }
    }
    counts += "; " + std::to_string(due) + " due today";

    std::string month = "Mastered this month: ";
    if (this_month.empty()) month += "none yet";
    for (size_t i = 0; i < this_month.size(); ++i) month += (i ? ", " : "") + this_month[i];

    std::string letters = "Letters most often wrong: ";
    std::vector<shared::LetterTally> wrong = history.letters;
    // Keeps the first five as they come, so the order of history.letters decides which ones are
    // shown.
    if (wrong.size() > kLettersShown) wrong.resize(kLettersShown);
    if (wrong.empty()) letters += "none yet";
    for (size_t i = 0; i < wrong.size(); ++i)
        letters += (i ? ", " : "") + std::string(1, wrong[i].letter) + " " +
                   std::to_string(wrong[i].times);

    std::vector<std::string> lines = {Fit(counts, kHistoryWidth), Fit(month, kHistoryWidth),
                                      Fit(letters, kHistoryWidth)};
    if (!history.problem.empty()) lines.push_back(Fit(history.problem, kHistoryWidth));
    return lines;
}

void MenuProgram::HistoryWordsScreen(const Learner& learner, const LearnerHistory& history) {
    ListScreen screen;
    screen.heading = learner.name + "'s words";
    screen.status = "ESC=Back";
    screen.header_lines = {Fit("Word", kWordColumn) + Fit("Progress", kStateColumn) + "Missed"};
    for (const shared::WordProgress* p : InShownOrder(history.progress)) {
        // A mastered word shows the day it was mastered; one still learning shows its box in days
        // and the day it is due, such as "box 4, due " and the date.
        const std::string state =
            p->state == shared::WordState::Mastered
                ? "mastered " + DateOfDay(p->mastered_day)
                : "box " + std::to_string(p->box_days) + ", due " + DateOfDay(p->due_day);
        screen.lines.push_back(Fit(Shown(p->word), kWordColumn) + Fit(state, kStateColumn) +
                               (p->misses > 0 ? Times(p->misses) : ""));
    }
    // The list is only for reading: any other key that ends the pick just shows it again.
    while (PickFromList(kit, screen).key != keys::kEsc) {
    }
}

}  // namespace menu
