// A learner's menu: what they practise and how they did, and the way to everything about them.
#include <sys/stat.h>

#include <algorithm>

#include "machine/machine.h"
#include "menu/folder.h"
#include "menu/keys.h"
#include "menu/learner_history.h"
#include "menu/menu_program.h"
#include "menu/problem_word_tally.h"
#include "menu/score_table.h"
#include "menu/word_list_words.h"
#include "shared/extra_settings.h"
#include "shared/learner.h"
#include "shared/word_list_words.h"

namespace menu {
namespace {

constexpr size_t kMenuWidth = 52;

// Needs a record once a list is named, which holds because ReadLearner fills word_list only from a
// readable record. Words are counted after the learner's length limits, so the same list can show
// another number when those settings change. With 47 fitting words and 10 per set the line ends
// "(47 words, 4 sets of 10, 7 in no set)".
std::string WordListLine(platform::Pc& pc, const std::string& list_folder, const Learner& learner) {
    if (learner.word_list.empty()) return "Word list: none chosen yet";
    const FileResult<std::string> list = ReadWholeFile(pc, list_folder + learner.word_list);
    if (!list) return "Word list: " + learner.word_list + " (" + list.message() + ")";
    const int min = learner.record->Int(shared::cfg::kMinWordLength);
    const int max = learner.record->Int(shared::cfg::kMaxWordLength);
    const int per_set = learner.record->Int(shared::cfg::kWordsPerSet);
    const int words = static_cast<int>(shared::WordListBytesWords(*list, {min, max}).size());
    std::string line = "Word list: " + learner.word_list + " (" + std::to_string(words) + " words";
    // A set size of zero would divide by zero below; the line then gives the word count alone.
    if (per_set > 0) {
        const int sets = words / per_set;
        line += ", " + std::to_string(sets) + (sets == 1 ? " set of " : " sets of ") +
                std::to_string(per_set);
        // The words past the last whole set, which the tutor never offers, as the list of
        // word lists says them.
        if (const int left_over = words % per_set; left_over > 0)
            line += ", " + std::to_string(left_over) + " in no set";
    }
    return line + ")";
}

// With 23 words due and 10 of them in this review it reads "Review 10 words of the 23 due today";
// with 1 due and 1 taken, "Review 1 word due today".
std::string ReviewLine(const ReviewSet& review) {
    const std::string words =
        std::to_string(review.from_due) + (review.from_due == 1 ? " word" : " words");
    if (review.due > review.from_due)
        return "8  Review " + words + " of the " + std::to_string(review.due) + " due today";
    return "8  Review " + words + " due today";
}

}  // namespace

// Keeps the last history read and reads again only when the file name or the file's size,
// modification time or inode differs. The returned reference points into kept_history, so don't
// rely on it after a later call.
const LearnerHistory& MenuProgram::HistoryOf(const Learner& learner) {
    const std::string name = shared::HistoryFileName(launch.data_directory, learner.user_name);
    // Taken before the file is read: a write that falls between the two leaves the older state
    // beside the newer history, and the next call reads once more. It stays empty when the file
    // cannot be resolved or examined.
    std::string state;
    if (const auto host = pc.disk().Resolve(name)) {
        struct stat info {};
        if (::stat(host->c_str(), &info) == 0)
            state = std::to_string(info.st_size) + "@" + std::to_string(info.st_mtim.tv_sec) + "." +
                    std::to_string(info.st_mtim.tv_nsec) + "#" + std::to_string(info.st_ino);
    }
    // An empty state proves nothing about the file, so two empty ones must not count as a match.
    if (!kept_history || kept_history->name != name || kept_history->host_state != state ||
        state.empty()) {
        kept_history = KeptHistory{
            name, state, ReadLearnerHistory(pc, launch.data_directory, learner.user_name)};
    }
    return kept_history->history;
}

// An empty set means there is nothing to offer, and the menu then leaves out choice 8. That is
// also the answer without a record, whose set size and length limits are needed below, and with
// the history setting off.
ReviewSet MenuProgram::ReviewFor(const Learner& learner, const LearnerHistory& history) {
    if (!learner.record) return {};
    const std::string settings =
        shared::ExtraSettingsFileName(launch.data_directory, learner.user_name);
    if (!shared::ReadExtraSettings(pc, settings).history()) return {};
    return MakeReviewSet(history.progress, shared::DayNumber(pc.clock().DateText()),
                         learner.record->Int(shared::cfg::kWordsPerSet),
                         learner.record->Int(shared::cfg::kMinWordLength),
                         learner.record->Int(shared::cfg::kMaxWordLength));
}

// Writes the review words to a list file of the learner's own and starts the tutor on it by
// option, leaving the word list named in the record alone.
void MenuProgram::Review(const Learner& learner, const ReviewSet& review) {
    std::vector<std::string> words = review.words;
    // The history's words have '^' where the list file gets a space: "ice^cream" is written as
    // "ice cream".
    for (std::string& word : words) std::replace(word.begin(), word.end(), '^', ' ');
    const std::string list = ReviewListName(launch.data_directory, learner.user_name);
    const std::string title =
        "Words for " + learner.name + " to review on " + pc.clock().DateText();
    // Without a freshly written list the tutor must not start, or it could drill an earlier
    // review's words.
    if (const FileStatus written = ReplaceFile(pc, list, shared::WordListText(title, words));
        !written) {
        kit.Notice({ShownFileName(learner.user_name, shared::ext::kReview) +
                    " could not be written: " + written.message() + "."});
        return;
    }
    StartProgram("LEXI000", learner.user_name, {"--word-list", list});
}

// Each pass reads the learner afresh, draws the menu and acts on one key, so whatever a screen
// changed shows on the next pass. It ends on ESC or when the learner's record file is gone.
void MenuProgram::LearnerMenu(const std::string& user_name) {
    // Held while the menu is open; handed on to a program started from it.
    struct Leaving {
        MenuProgram& program;
        // Runs on every way out of the loop. Release drops only this handle, so a lock that
        // another handle shares stays held.
        ~Leaving() {
            program.learner_lock.Release();
            program.in_use.clear();
        }
    } leaving{*this};
    for (;;) {
        // Tried again at each return to the menu, so that a learner let go elsewhere is ours.
        if (!learner_lock.held()) {
            LockAttempt attempt = TakeLearnerLock(pc, launch.data_directory, user_name);
            // Must come before the move below, which empties attempt.lock and would make taken()
            // false. InUseText never gives an empty text, so an empty in_use means the lock is
            // ours.
            in_use = attempt.taken() ? std::string() : InUseText(attempt.holder);
            learner_lock = std::move(attempt.lock);
        }
        // Set first, so that a learner without a readable record doesn't get the look of whoever
        // was shown before.
        kit.SetLook(DefaultLook());
        const std::optional<Learner> found = FindLearner(pc, launch.data_directory, user_name);
        // A damaged record still gives a learner, with record empty and record_problem set; only a
        // missing record file ends the menu.
        if (!found) return;
        const Learner& learner = *found;
        if (learner.record) kit.SetLook(*learner.record);

        // Read once for the scores and the review.
        const LearnerHistory& history = HistoryOf(learner);
        const ScoreTable scores =
            ReadScoreTable(pc, launch.data_directory, learner.user_name, history);
        const ProblemWordTally problems =
            ReadProblemWords(pc, launch.data_directory, learner.user_name);

        std::vector<std::string> lines;
        if (learner.record) {
            lines.push_back(WordListLine(pc, ListFolder(), learner));
            std::string mode = learner.record->Int(shared::cfg::kTestMode) != 0 ? "Test " : "Tutor";
            std::string last = "no sets yet";
            // The first row is taken as the newest. Tutor sets show a count, such as "8 of 10
            // right", the others a percentage and grade.
            if (!scores.rows.empty()) {
                const ScoreRow& newest = scores.rows.front();
                if (newest.mode == shared::DrillMode::Tutor)
                    last = newest.date + ", " + std::to_string(newest.right) + " of " +
                           std::to_string(newest.words) + " right (Tutor)";
                else
                    last = newest.date + ", " + std::to_string(newest.percent) + "% \"" +
                           newest.grade + "\"";
            }
            lines.push_back("Mode: " + mode + "      Last set: " + last);
        } else {
            lines.push_back(learner.record_problem + ".");
            lines.push_back("Settings (7) can make a new record.");
        }
        lines.push_back("");
        lines.push_back("1  Practise spelling");
        lines.push_back("2  Choose a word list");
        lines.push_back("3  Make a word list from a text");
        lines.push_back("4  Scores");
        lines.push_back(problems.words.empty()
                            ? "5  Problem words"
                            : "5  Problem words (" + std::to_string(problems.words.size()) + ")");
        lines.push_back("6  Worksheets");
        lines.push_back("7  Settings");
        const ReviewSet review = ReviewFor(learner, history);
        if (!review.words.empty()) lines.push_back(ReviewLine(review));
        if (!in_use.empty()) {
            lines.push_back("");
            lines.push_back(learner.name + " is " + in_use + ":");
            lines.push_back("you may look (4-6), but not practise or change.");
        }

        kit.Background();
        kit.Box(kContentTop, lines, "Hello, " + learner.name + "!", kMenuWidth);
        kit.StatusLine(!in_use.empty()        ? "4-6=Look  ESC=Back to the learners"
                       : review.words.empty() ? "1-7=Choose  ESC=Back to the learners"
                                              : "1-8=Choose  ESC=Back to the learners");

        const std::string key = kit.WaitKey();
        if (key == keys::kEsc) return;
        // Ignores empty and longer key texts, so key[0] below is the whole key.
        if (key.size() != 1) continue;
        // Choices that write files or start the tutor. An 8 counts only while a review is offered,
        // so otherwise it is simply ignored.
        const bool changes = std::string("1237").find(key[0]) != std::string::npos ||
                             (key[0] == '8' && !review.words.empty());
        if (changes && !MayChange(learner)) continue;
        switch (key[0]) {
            case '1':
                Practise(learner);
                break;
            case '2':
                ChooseWordList(learner);
                break;
            case '3':
                MakeWordListFromText(learner);
                break;
            case '4':
                ScoresScreen(learner);
                break;
            case '5':
                ProblemWordsScreen(learner);
                break;
            case '6':
                WorksheetsScreen(learner);
                break;
            case '7':
                SettingsScreen(learner);
                break;
            case '8':
                // With no review, 8 passes the test above unchecked and arrives here, so the set
                // is tested again.
                if (!review.words.empty()) Review(learner, review);
                break;
            default:
                break;
        }
    }
}

// Checks the record before the list: without a record word_list is empty too, and the notice would
// wrongly send the learner to choose a list.
void MenuProgram::Practise(const Learner& learner) {
    if (!learner.record) {
        kit.Notice({learner.name + " cannot practise: " + learner.record_problem + "."});
        return;
    }
    // The empty name is tested first, as ListFolder() alone names no list file.
    if (learner.word_list.empty() || !pc.disk().FileExists(ListFolder() + learner.word_list)) {
        kit.Notice({learner.word_list.empty() ? learner.name + " has no word list yet."
                                              : learner.word_list + " is not in the data folder.",
                    "Choose a word list first (2)."});
        return;
    }
    StartProgram("LEXI000", learner.user_name);
}

}  // namespace menu
