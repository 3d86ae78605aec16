// One puzzle build on the puzzle screen: the framed screen, the growing grid, the accept/redo
// question, and for an accepted grid the page in its file. The caller repeats the call while
// the learner asks for another grid; a redo draws over the screen as it is.
#include <string>
#include <system_error>

#include "machine/machine.h"
#include "tutor/tutor.h"
#include "tutor/wordsrch/puzzle.h"
#include "tutor/wordsrch/puzzle_pdf.h"

namespace tutor::wordsrch {
namespace {

constexpr int kFrameColour = 2;
constexpr int kFrameRight = 313;
constexpr int kFrameBottom = 175;
constexpr int kFrameRuleY = 17;
constexpr int kFrameThickness = 6;
constexpr int kTitleRow = 2;
constexpr int kPromptRow = 25;
constexpr int kPdfRow = 24;
constexpr const char* kBlankRow = "                                        ";  // 40 blanks
constexpr const char* kClosingTune =
    "MBl32n49n0n0n44n0n44n0n46n0n0l16n44l32n0n0n0n0n0l32n48n0n0n0n49";

void DrawPuzzleFrame(Tutor& tutor) {
    auto& graphics = tutor.pc.display().graphics();
    for (int i = 0; i < kFrameThickness; ++i) {
        graphics.Box(i, i, kFrameRight - i, kFrameBottom - i, kFrameColour);
        graphics.Line(i, kFrameRuleY + i, kFrameRight - i, kFrameRuleY + i, kFrameColour);
    }
    tutor.PrintCentredAt(kTitleRow, "Creating Word Search Puzzle");
}

// The page replaces an earlier one of the same name only once it is whole: whatever happens on
// the way, the folder holds the old page or the new one, never half a page to be printed.
bool WritePuzzleFile(Tutor& tutor, const std::string& file_name, const std::string& page) {
    return static_cast<bool>(tutor.pc.disk().ReplaceWhole(file_name, page));
}

// The puzzle goes to the current directory, which the data drive's space check does not look
// at; when it cannot take the file the learner is told and the tutor carries on.
void ReportUnwrittenPuzzle(Tutor& tutor, const std::string& file_name,
                           const char* what = "Sorry, The Puzzle File") {
    tutor.GraphicsPopup(true);
    tutor.PrintCentredAt(10, what);
    tutor.PrintCentredAt(12, file_name);
    tutor.PrintCentredAt(14, "Could Not Be Written.");
    tutor.PrintCentredAt(16, "Press A Key");
    tutor.AlertTone();
    tutor.pc.WaitKey();
    tutor.KeyClick();
    tutor.GraphicsPopup(false);
}

}  // namespace

void CreatePuzzle(Tutor& tutor, std::span<std::string> words, int count,
                  const std::string& word_list_name, int set_number, bool& redo, int puzzle_mode) {
    auto& display = tutor.pc.display();
    if (!IsWordSearchCharacter(tutor.config.Text(shared::cfg::kWordSearchCharacter, 1)[0]))
        tutor.config.SetText(shared::cfg::kWordSearchCharacter, 1,
                             std::string(1, kBulletCharacter));
    const int n = GridSize(count);

    if (!redo) {
        if (display.mode() != platform::ScreenMode::Graphics)
            display.SetMode(platform::ScreenMode::Graphics);
        display.ResetTextWindow();
        display.Clear();
    }
    PuzzleGrid grid(n, ' ');
    ClearGrid(tutor, grid);
    SortByLength(tutor, words, count);
    if (!redo) DrawPuzzleFrame(tutor);

    redo = false;
    const BuildResult build = BuildGrid(tutor, grid, words, count, puzzle_mode);
    if (build.end == BuildEnd::Abandoned) return;

    if (ShowPuzzleGrid(tutor, grid) == GridShown::Escaped) return;
    tutor.PrintCentredAt(kPromptRow, "(ENTER=Accept, Any other key to Redo) ");
    machine::FlushKeyboard(tutor.pc);
    const std::string answer = tutor.pc.WaitKey();
    if (answer == keys::kEsc) return;
    if (answer != keys::kEnter) {
        redo = true;
        return;
    }

    tutor.PrintAt(kPromptRow, 1, kBlankRow);
    FillGrid(tutor, grid);
    if (ShowPuzzleGrid(tutor, grid) == GridShown::Escaped) return;

    const std::string file_name = PuzzleFileName(word_list_name, set_number);
    for (int row = 23; row <= 25; ++row) tutor.PrintAt(row, 1, kBlankRow);
    const std::string page =
        PuzzlePage(grid, words.first(build.hidden), set_number, word_list_name, puzzle_mode);
    // Written before the screen says so: "printed" and the record's last puzzle file must
    // only ever name a page that is really there.
    if (!WritePuzzleFile(tutor, file_name, page)) {
        ReportUnwrittenPuzzle(tutor, file_name);
        return;
    }
    const PuzzlePdfOutcome pdf =
        WritePuzzlePdf(tutor, grid, build.placed, word_list_name, set_number, puzzle_mode);
    if (pdf.result == PuzzlePdfResult::NotWritten)
        ReportUnwrittenPuzzle(tutor, pdf.file_name, "Sorry, The Puzzle PDF");
    if (pdf.result == PuzzlePdfResult::Written)
        tutor.PrintCentredAt(kPdfRow, "With Answer Key In " + pdf.file_name);
    tutor.PrintCentredAt(kPromptRow, "Puzzle printed to " + file_name);
    tutor.config.SetText(shared::cfg::kLastPuzzleFile, shared::cfg::kLastPuzzleFileWidth,
                         file_name);
    if (tutor.sound_on()) tutor.pc.Play(kClosingTune);
    tutor.pc.WaitKey();
}

}  // namespace tutor::wordsrch
