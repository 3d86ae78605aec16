// The tutor's run state and the routines that share it. One Tutor object holds a whole run, so
// that a test can run it in-process. Routines keep the names they have always had
// (PrintCentred, NextWord, ...).
//
// The state is kept in rooms: each routine file has a section of state that only its routines
// write (StartUpState for startup.cpp, DrillState for drill.cpp, ...), private to the Tutor;
// other files read a room's few facts they need through the accessors. What the routines
// really share (the launch block, the record, the set's words and the drill's progress) stays
// in the Tutor itself, public.
//
// Control flow: the practice loop returns to the set-number prompt through StartNewSet after
// every set and every ESC that abandons one; routines that can abandon a set return Flow. The
// tutor leaves only through ReturnToMenu, which ends the program (Pc::End) and never returns.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "shared/config_record.h"
#include "shared/extra_settings.h"
#include "shared/keys.h"
#include "shared/launch_block.h"
#include "shared/learner.h"
#include "shared/random.h"
#include "shared/sentence_file.h"
#include "shared/word_history.h"

namespace tutor {

// Keys as the keyboard hands them out, and the double quote that the tutor's texts put around
// names and numbers.
namespace keys {
using namespace shared::keys;
inline const std::string kQuote = "\"";
}  // namespace keys

inline constexpr int kFastMachineSpeed = 4228;
inline constexpr int kFacePause = 20;
inline constexpr int kAnimationPause = 4;
using shared::kMaxSetWords;
inline constexpr int kFaceImages = 16;  // the base head image (0) and face images 1-15
using shared::kWordCapacity;

inline const platform::FillTile kStripeTile = {0x00, 0x00, 0xAA, 0xAA};
inline const platform::FillTile kBrickTile = {0xFF, 0x3F, 0x3F, 0x03};

using shared::kTitle;
using shared::kTitleLine2;

// Where the practice loop goes after a routine that can abandon the set.
enum class Flow { Continue, NewSet };

struct FaceWaitState {
    bool images_made = false;
    bool wait_ready = false;
    int current_image = 0;
    int hold_length = 0;
    // How far the two faces are from their home corners, in pixels, and the step per move.
    int vertical = 0, vertical_step = 0;
    int horizontal = 0, horizontal_step = 0;
};

// The two copies of the title: top-left corners; `apart` while they move away from each other.
struct TitleGlideState {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool apart = false;
    int sub_step = 0;  // the faces move on every third step of the title
    int hold = 0;      // steps left before the expression changes
    int current_image = 0;
    bool sad_phase = false;
    int expression_count = 0;  // expressions shown in this phase
    int face_offset = 0;       // how far the faces have drifted sideways from their start
    bool drifting_right = false;
    bool swapping = false;  // the faces trade heights instead of drifting
    int swap_move = 0;      // moves made of the swap, up to kSwapMoves
};

// What the entry field is for: its key rules follow from it.
enum class FieldUse {
    Text,         // the editing keys in Test mode only
    SetNumber,    // the editing keys always, and blanks ignored
    DrillAnswer,  // the drill's rules: the word checked, flashed and (in Tutor mode) enforced
};

// The faces the face wait shows: after a missed word and over the problem words, only sad ones.
enum class FaceCue { Any, Sad };

// What a hot key did, for the wait that read it.
enum class HotKeyUse {
    None,       // no hot key here: the key is the waiting routine's
    Dialog,     // help, or a quit question declined: nothing is left for the wait
    Puzzle,     // the puzzle was shown and is done
    Selection,  // the selection screen scrolled or shuffled
};

// The free text memory that the capacity reckoning sees: ample on this PC (an estimate of
// exactly the full capacity); tests lower it to reach the memory-limited load.
inline constexpr int64_t kAmpleTextMemoryBytes = 81000;
inline constexpr int kChirpStartHz = 500;

// ===== The rooms: each written only by the routines of the file it is named for =====

// The room of startup.cpp.
struct StartUpState {
    std::string config_file_name;     // remembered for the write at exit; empty: never written
    int32_t speed_figure = 0;         // the speed measured at start, for FastPause
    bool fast_machine = false;        // only a machine faster than kFastMachineSpeed pauses
    std::string mode_name;            // "Test" or "Tutor"
    std::string word_list_base_name;  // without drive and folders, for the drill's status panel
    std::string shown_name;  // the learner's name from their settings; empty: the user name's
};

// The room of kit.cpp.
struct KitState {
    platform::GraphicsImage popup_saved;  // what the open popup covers
    int popup_row = 1, popup_column = 1;  // the cursor before it opened
    int chirp = kChirpStartHz;            // where the last chirp sweep ended
};

// The room of retrieval.cpp.
struct RetrievalState {
    std::vector<std::string> word_list;  // the list's words, in file order
    int word_capacity = kWordCapacity;
    bool memory_limited = false;
    int32_t memory_estimate = 0;
    int word_count = 0;          // the words within the length limits, cut to whole sets
    std::string number_of_sets;  // text without blanks
    std::string next_word_line;  // NextWord's line and the 1-based position it has reached
    int next_word_position = 1;
    int64_t free_text_memory_bytes = kAmpleTextMemoryBytes;
};

// The room of selection.cpp.
struct SelectionState {
    int set_number = 0;
    // The selection screen waits: its scroll and shuffle keys are hot.
    bool selection_active = false;
    platform::GraphicsImage title_screen_image;  // with both prompt lines as first drawn
    bool title_shown = false;  // false after a set: the prompt puts the title screen back
    bool first_pass = true;    // the prompt has never been drawn
};

// The room of drill.cpp.
struct DrillState {
    int problem_word_count = 0;  // words of the set that needed a correction, so far
    platform::GraphicsImage drill_screen_image;  // the empty drill screen, drawn once
    bool drill_image_exists = false;
};

// The room of results.cpp.
struct ResultsState {
    std::string time_text;  // the set's end as the score record and the problem words say it
};

// The room of problem_words.cpp.
struct ProblemWordsState {
    bool problem_file_written = false;
};

// The room of tunes.cpp.
struct TuneState {
    int tune_number = 1;
    bool tune_started = false;
    std::string last_phrase;
    bool tunes_finished = false;
    int tune_line = 0;    // 0-based stored line being read
    int tune_phrase = 0;  // 0-based phrase within it
};

// The room of face.cpp.
struct FaceState {
    std::array<platform::GraphicsImage, kFaceImages> images;
    FaceWaitState wait;
    TitleGlideState glide;
    platform::GraphicsImage title;  // the title as it glides
};

// The room of entry_field.cpp.
struct FieldState {
    bool cursor_hidden = false;  // the blinking cursor's phase
};

// The room of speech.cpp: the learner's extra settings, all off by default.
struct VoiceState {
    bool speech_on = false;
    bool say_sentence = false;
    bool spell_out = false;
    shared::SentenceFile sentences;  // beside the word list, read only for say_sentence
    std::array<std::string, kMaxSetWords + 1> attempt_speech;  // entries 1..w
};

// The room of history.cpp: the learner's extra settings, off by default.
struct HistoryState {
    bool history_on = false;
    shared::WordAttempt attempt;                    // the word being drilled
    std::vector<shared::WordAttempt> set_attempts;  // the set's words so far
};

// The room of exits.cpp.
struct ExitState {
    bool disk_full = false;
    std::array<std::string, 26> box_lines;  // 1..25
};

class Tutor {
  public:
    explicit Tutor(platform::Pc& pc) : pc(pc) {}

    // The whole run, from the launch check to ReturnToMenu.
    void Run(const shared::LaunchBlock& launch_block);

    // ===== What the routines share =====
    platform::Pc& pc;             // the PC the whole run drives
    shared::LaunchBlock launch;   // from the menu program; the user name capitalised at start
    shared::ConfigRecord config;  // the learner's record, written back on the way out
    shared::Random random;        // every random draw of the run
    std::string word_list_name;   // the record's field without trailing blanks, or the launch's
    shared::ExtraSettings extra;  // the learner's extra settings, read once at start-up
    std::array<std::string, kMaxSetWords + 1> set_words;   // entries 1..w: the set on show
    std::array<std::string, kMaxSetWords + 1> upper_copy;  // 1..w: the drilled set, for puzzles
    int word_index = 0;                                    // the drill's word, 1..w
    bool missed = false;                                   // the drill's word needed a correction
    int correct_count = 0;  // words of the set right at the first go, for the praise

    // ===== What the other files read of the rooms =====
    bool fast_machine() const { return start_up_.fast_machine; }
    int32_t speed_figure() const { return start_up_.speed_figure; }
    const std::string& mode_name() const { return start_up_.mode_name; }
    const std::string& word_list_base_name() const { return start_up_.word_list_base_name; }
    const std::string& config_file_name() const { return start_up_.config_file_name; }
    int chirp() const { return kit_.chirp; }
    const std::vector<std::string>& word_list() const { return retrieval_.word_list; }
    const std::string& number_of_sets() const { return retrieval_.number_of_sets; }
    int set_number() const { return selection_.set_number; }
    bool selection_active() const { return selection_.selection_active; }
    int problem_word_count() const { return drill_.problem_word_count; }
    const std::string& time_text() const { return results_.time_text; }
    bool speech_on() const { return voice_.speech_on; }

    const std::string& ShownName() const {
        return start_up_.shown_name.empty() ? launch.user_name : start_up_.shown_name;
    }

    // Configuration fields by name.
    int16_t Field(int offset) const { return config.Int(offset); }
    int words_per_set() const { return config.Int(shared::cfg::kWordsPerSet); }
    bool sound_on() const { return config.Int(shared::cfg::kSoundFlag) != 0; }
    bool plain_mode() const { return config.Int(shared::cfg::kPlainMode) == -1; }
    bool test_mode() const { return config.Int(shared::cfg::kTestMode) != 0; }
    int RandomInRange(int lo, int hi) { return random.RandomInRange(pc, lo, hi); }

    // ===== Screen and keyboard kit (kit.cpp) =====
    void PrintCentred(std::string_view text);
    static std::string NumberText(int n);
    void DrawFrame(int& colour);
    void DrawFrameColour(int colour) { DrawFrame(colour); }
    void ClearMessagePanel();
    void GraphicsPopup(bool open);
    // The open popup's text: three rows centred, and a last row 16 at the column centring gives
    // it, without ending the line, so that an answer can follow on the same row.
    void PopupText(std::string_view row10, std::string_view row12, std::string_view row14,
                   std::string_view row16);
    void KeyClick();
    void LowTone();
    void SoundBeep();
    void AlertTone();
    void ChirpSweep(int count);
    void FastPause(int units);
    // The key that ended the wait; empty when `seconds` (0: none) ran out first. The hot keys
    // are served on the way, and the side arrows and the keys of a dialog never end it.
    std::string WaitForKey(double seconds);
    void FormatClockTime(std::string& text);
    // Graphics-mode text at a 1-based row and column (LOCATE and PRINT without a new line).
    void PrintAt(int row, int column, std::string_view text);
    // PrintCentred on a given row.
    void PrintCentredAt(int row, std::string_view text);

    // ===== Start-up (startup.cpp) =====
    void StartUp();
    void FlipPalette(int& palette);
    void TitleAnimation();
    void SelectScreenColours();  // the configured background and palette

    // ===== Word retrieval (retrieval.cpp) =====
    void RetrieveWords();
    std::string NextWord(std::string_view text);
    // Free text memory as the capacity reckoning sees it (ample on this PC).
    int64_t FreeTextMemory() const;

    // ===== Set selection and the practice loop (selection.cpp) =====
    [[noreturn]] void PracticeLoop();
    // The set-number prompt; returns the chosen set number (1..number of sets).
    int SetNumberPrompt(bool from_start_new_set);
    void StartNewSet();  // resets the per-set state; the loop then shows the prompt again
    Flow SelectionScreen(int n);
    void LoadSet();
    void NextSet();
    void PreviousSet();
    void ShuffleSet();
    void ShowSetList(bool review_mode);
    void IrisOutTitle();
    int number_of_sets_value() const;

    // ===== Drill (drill.cpp) =====
    Flow Drill();
    void PreviewWord(const std::string& word);
    void DrawDrillScreen();
    void ShowStatusPanel();
    void WipeFromCentre(int m, int q, int r);

    // ===== Encouragement and tunes (encourage.cpp, tunes.cpp) =====
    void Encourage(bool missed_word);
    void TuneStep();
    // The learner has seen the loading report: no tune for the rest of the run.
    void EndTunes();

    // ===== Results and problem words (results.cpp, problem_words.cpp) =====
    void Results();
    void WriteScoreRecord(const std::string& record);
    Flow ProblemWords();
    void AppendProblemWords();
    std::string ReviewProblemWords();  // the key that ended the review

    // ===== Animated face (face.cpp) =====
    // The first call greets (draws and keeps the faces) and returns nothing; every later one is
    // the face wait and returns the key that decided it.
    std::string AnimateFace(int x, int y, FaceCue cue = FaceCue::Any);
    void ShowFacePair(int k, int x1, int y1, int x2, int y2);
    // The title as the set-number prompt first shows it, kept for the glide.
    void KeepTitleForGlide();
    void TitleGlideStep();

    // ===== Help screen (help.cpp) =====
    void HelpDialog();
    void ShowHelpScreen();

    // ===== Keyboard entry field (entry_field.cpp) =====
    // Keys beyond the field's own that a caller takes: each of `keys` that the field would
    // otherwise refuse with a beep (an extended key of no meaning to it, such as F2) goes to
    // `on_key` instead, and the field then goes on with its text and cursor as they were.
    struct FieldExtraKeys {
        std::vector<std::string> keys;
        std::function<void(const std::string& key)> on_key;
    };
    struct FieldRequest {
        int row = 0, column = 0;     // 1-based; 0 takes the cursor's
        std::string field_template;  // the codes and prefixes of shared::EntryKeys
        std::string default_text;
        char fill = ' ';  // what the untyped positions show
        FieldUse use = FieldUse::Text;
        std::string word;          // the word asked for: checked, flashed, and its blanks typed
        bool title_glide = false;  // the title glides while the field waits
        const FieldExtraKeys* extra_keys = nullptr;
    };
    struct FieldResult {
        std::string text;  // ESC: what was typed so far
        // The key that ended the field: ENTER for a field with no room, empty when a quit
        // question or the help screen was the last thing to happen.
        std::string key;
        int position = 1;             // the cursor's position in the field at the end
        bool letter_refused = false;  // DrillAnswer in Tutor mode: a wrong letter was refused
    };
    FieldResult EditField(const FieldRequest& request);
    std::string WaitFieldKey(bool title_glide);
    void ToggleFieldCursor();
    void DrawFieldCursor(int row, int x, int flag);

    // ===== Voice (speech.cpp) =====
    // The learner's voice settings, and the sentences beside the word list when they are wanted.
    void SetUpVoice();
    // The set's texts, synthesised in the background while the drill begins; in Test mode each
    // word's attempt text ("word" or "word. sentence. word.") is kept for SayAttempt.
    void PrepareSetSpeech();
    // Test mode: the attempt text of the set's word at `index` (1..w), as an attempt begins.
    void SayAttempt(int index);
    // Tutor mode: the word as the preview shows it; then, with spell_out, letter by letter
    // and the word again, each cut short by a key.
    void SayPreviewWord(const std::string& word);
    void SpellOutWord(const std::string& word);
    // The flash and F2: the word at once, cutting short what the voice was saying.
    void SayWordAgain(const std::string& word);
    void StopSpeech();

    // ===== Word history (history.cpp) =====
    void SetUpHistory();
    void BeginWordAttempt(const std::string& word);
    void NoteWrongAnswer(const std::string& answer);
    void NoteRefusedLetter(int position, char letter);
    void EndWordAttempt(bool right_first_time);
    // After each set's drill, finished or not: its attempts go on the end of <user>.HIS.
    void AppendHistory();

    // ===== Message box and exits (exits.cpp) =====
    void FillTextScreen(std::string_view character, int foreground, int background);
    void ClearBoxLines();
    void SetBoxLine(int line, const std::string& text);  // 1..25
    void DrawTextBox(int count, int style, bool& shadow, int fill_foreground, int fill_background,
                     std::string_view fill_character, int box_foreground, int box_background);
    void ShowMessageBox(const std::string& message);
    [[noreturn]] void ReturnToMenu();
    void CheckDiskSpace(std::string_view path);
    void ConfirmQuit();

    // ===== Hot keys (hot_keys.cpp) and the puzzle offer (wordsrch/requests.cpp) =====
    HotKeyUse HotKeyHandler(const std::string& key);
    void PuzzleOffer();

  private:
    friend struct TutorRooms;  // tests set the rooms up and look into them

    StartUpState start_up_;
    KitState kit_;
    RetrievalState retrieval_;
    SelectionState selection_;
    DrillState drill_;
    ResultsState results_;
    ProblemWordsState problem_words_;
    TuneState tunes_;
    FaceState face_;
    FieldState field_;
    VoiceState voice_;
    HistoryState history_;
    ExitState exits_;
};

}  // namespace tutor
