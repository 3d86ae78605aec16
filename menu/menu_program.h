// The menu program's run state and its screens. One MenuProgram holds what the screens share:
// the launch block's directories, the look, the teacher PIN, the learners.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "menu/learner_history.h"
#include "menu/learner_lock.h"
#include "menu/learners.h"
#include "menu/print_command.h"
#include "menu/screen_kit.h"
#include "menu/teacher_pin.h"
#include "platform/pc.h"
#include "shared/launch_block.h"

namespace menu {

// What the teacher may set for several learners at once.
enum class ClassField { WordList, Mode, WordsPerSet, Speech, History };

// A word list of the list folder as the screens offer it.
struct WordListFile {
    std::string file_name;  // as the host spells it
    std::string title;      // the list's first comment, or empty
    std::string shown;      // the title with the file name beside it, or the file name
};

class MenuProgram {
  public:
    MenuProgram(platform::Pc& pc, shared::LaunchBlock launch);

    // From the picker (or the learner's menu of the user in the launch block) to the end.
    void Run();

    platform::Pc& pc;
    shared::LaunchBlock launch;
    ScreenKit kit;
    TeacherPin pin;

    // The lock of the learner whose menu is open. When another run (another machine) holds it,
    // the menu only shows: `in_use` says where the learner is open, and is empty when the
    // learner is this run's.
    LearnerLock learner_lock;
    std::string in_use;
    // True while the open learner is this run's; otherwise says so and returns false.
    bool MayChange(const Learner& learner);

    // The learner's word history, read again only when its file has changed: the learner's menu
    // and the screens under it share one reading of what may be years of lines.
    const LearnerHistory& HistoryOf(const Learner& learner);
    struct KeptHistory {
        std::string name;        // the file's DOS name
        std::string host_state;  // its size and time when it was read; empty: no file
        LearnerHistory history;
    };
    std::optional<KeptHistory> kept_history;

    // ===== the learner picker (picker.cpp) =====
    // The picker until the user leaves; `chosen` is the learner to start on.
    void LearnerPicker(std::string chosen);
    // F2: the new learner's user name, or empty when none was made.
    std::string AddLearner(const std::vector<Learner>& learners);
    void RemoveChosenLearner(const Learner& learner);
    // A new learner of the name (already checked), under the folder guard, so that two machines
    // adding learners at once never take the same stem, nor make the same name twice.
    Outcome MakeLearner(const std::string& name);

    // ===== a learner's menu (learner_menu.cpp) =====
    void LearnerMenu(const std::string& user_name);
    // Starts the tutor; returns only when it cannot, having said why.
    void Practise(const Learner& learner);
    // The review set of the words due today; no words when the learner keeps no history.
    ReviewSet ReviewFor(const Learner& learner, const LearnerHistory& history);
    // Writes the review list and starts the tutor on it; returns only when it cannot.
    void Review(const Learner& learner, const ReviewSet& review);

    // ===== word lists (word_lists_screen.cpp) =====
    void ChooseWordList(const Learner& learner);
    void MakeWordListFromText(const Learner& learner);
    // Stores the list's name in the learner's record (after the PIN); false when it failed.
    bool AssignWordList(const Learner& learner, const std::string& list_name);
    // The word lists whose names the record can hold, sorted, each with its title.
    std::vector<WordListFile> WordListFiles();

    // ===== scores and problem words (scores_screen.cpp, problem_words_screen.cpp) =====
    void ScoresScreen(const Learner& learner);
    void ProblemWordsScreen(const Learner& learner);
    // What the word history says, as lines above the problem words.
    std::vector<std::string> HistorySummary(const Learner& learner, const LearnerHistory& history);
    void HistoryWordsScreen(const Learner& learner, const LearnerHistory& history);
    // M on the problem words screen: the words become the learner's problem word list, which
    // they may take as their word list; true when the screen is done.
    bool MakeProblemList(const Learner& learner, const std::vector<std::string>& words);

    // ===== worksheets (worksheets_screen.cpp) =====
    void WorksheetsScreen(const Learner& learner);
    // One worksheet asked for and made; false when it was not.
    bool MakeWorksheet(const Learner& learner, PrintKind kind, const char* file_part, bool per_set);
    // Says where the PDF is and offers to open or print it where the desktop can.
    void OfferDocument(const std::string& host_path);

    // ===== settings (settings_screen.cpp) =====
    void SettingsScreen(const Learner& learner);

    // ===== the teacher screen and the PIN (teacher_screen.cpp) =====
    void TeacherScreen();
    // True when no PIN is set, it was given before in this run, or it is typed now.
    bool TeacherAllowed();
    // The wait after too many wrong PINs, counted down on the screen; false when given up.
    bool WaitForPinTry();
    void ImportClassList();
    // Moves a learner's word history into REMOVED, after a question.
    void ClearWordHistory();

    // ===== the class screens (class_screens.cpp) and the list editor (word_list_editor.cpp) =====
    void ClassAtAGlance();
    void SetForSeveralLearners();
    // One field of one learner, read fresh and replaced whole; empty text, or why not.
    std::string SetForLearner(const Learner& learner, ClassField field, const std::string& value);
    void EditWordLists();

    // ===== helpers (menu.cpp) =====
    // Starts another program of the program directory with the learner's launch block.
    [[noreturn]] void StartProgram(const std::string& program, const std::string& user_name,
                                   const std::vector<std::string>& more = {});
    // The record to take the look from: the DEFAULT user's when it is readable.
    shared::ConfigRecord DefaultLook();
    // The name of the code page 437 copy of a text that the processor reads instead of the text.
    std::string ConvertedTextName() const;
    // The learner's record file's DOS name.
    std::string RecordFileName(const std::string& user_name) const;
    // Replaces the learner's record; shows what went wrong and returns false when it failed.
    bool SaveRecord(const Learner& learner, const shared::ConfigRecord& record);
    // The folder where the word lists and texts live: the current directory, where the tutor
    // and the processor look for them.
    std::string ListFolder() const { return "C:\\"; }
};

}  // namespace menu
