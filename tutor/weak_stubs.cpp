// FIXME: temporary stand-ins while the tutor's routines are written side by side; each is weak,
// so the real definition replaces it at link time. Delete this file once every routine exists.
#include "tutor/tutor.h"

// Gives the tutor's routines bodies that link before the real ones exist. Most do nothing, those
// with a result return a fixed or trivial value, and reference arguments keep what the caller put
// in them. A strong definition of the same member wins without a duplicate-symbol error, as
// HotKeyHandler and PuzzleOffer in hot_keys.cpp do.
#define LEXI_WEAK __attribute__((weak))

namespace tutor {

LEXI_WEAK void Tutor::Run(const shared::LaunchBlock&) {}
LEXI_WEAK void Tutor::PrintCentred(std::string_view) {}
// Plain decimal with no padding: 7 gives "7" and -3 gives "-3".
LEXI_WEAK std::string Tutor::NumberText(int n) { return std::to_string(n); }
LEXI_WEAK void Tutor::DrawFrame(int&) {}
LEXI_WEAK void Tutor::ClearMessagePanel() {}
LEXI_WEAK void Tutor::GraphicsPopup(bool) {}
LEXI_WEAK void Tutor::KeyClick() {}
LEXI_WEAK void Tutor::LowTone() {}
LEXI_WEAK void Tutor::SoundBeep() {}
LEXI_WEAK void Tutor::AlertTone() {}
LEXI_WEAK void Tutor::ChirpSweep(int) {}
LEXI_WEAK void Tutor::FastPause(int) {}
LEXI_WEAK void Tutor::WaitForKey(double) {}
LEXI_WEAK void Tutor::FormatClockTime(std::string&) {}
// ShowPuzzleGrid marks cells as shown after calling this, so with the empty body it counts them as
// drawn though nothing was printed.
LEXI_WEAK void Tutor::PrintAt(int, int, std::string_view) {}
LEXI_WEAK void Tutor::StartUp() {}
LEXI_WEAK void Tutor::FlipPalette(int&) {}
LEXI_WEAK void Tutor::TitleAnimation() {}
LEXI_WEAK void Tutor::SelectScreenColours() {}
LEXI_WEAK void Tutor::RetrieveWords() {}
LEXI_WEAK std::string Tutor::NextWord(std::string_view) { return {}; }
// 1 << 20 is 1,048,576, worked out as an int and then widened to the return type.
LEXI_WEAK int64_t Tutor::FreeTextMemory() const { return 1 << 20; }
LEXI_WEAK void Tutor::PracticeLoop() { pc.End(0); }
LEXI_WEAK int Tutor::SetNumberPrompt(bool) { return 1; }
LEXI_WEAK void Tutor::StartNewSet() {}
// Gives the same answer as Drill and ProblemWords, whatever the argument.
LEXI_WEAK Flow Tutor::SelectionScreen(int) { return Flow::NewSet; }
LEXI_WEAK void Tutor::LoadSet() {}
LEXI_WEAK void Tutor::NextSet() {}
LEXI_WEAK void Tutor::PreviousSet() {}
LEXI_WEAK void Tutor::ShuffleSet() {}
LEXI_WEAK void Tutor::ShowSetList(bool) {}
LEXI_WEAK void Tutor::IrisOutTitle() {}
LEXI_WEAK int Tutor::number_of_sets_value() const { return 0; }
LEXI_WEAK Flow Tutor::Drill() { return Flow::NewSet; }
LEXI_WEAK void Tutor::PreviewWord(const std::string&) {}
LEXI_WEAK void Tutor::DrawDrillScreen() {}
LEXI_WEAK void Tutor::ShowStatusPanel() {}
LEXI_WEAK void Tutor::WipeFromCentre(int, int, int) {}
LEXI_WEAK void Tutor::Encourage(bool) {}
LEXI_WEAK void Tutor::TuneStep() {}
LEXI_WEAK void Tutor::Results() {}
LEXI_WEAK void Tutor::WriteScoreRecord(const std::string&) {}
LEXI_WEAK Flow Tutor::ProblemWords() { return Flow::NewSet; }
LEXI_WEAK void Tutor::AppendProblemWords() {}
LEXI_WEAK std::string Tutor::ReviewProblemWords() { return {}; }
LEXI_WEAK void Tutor::AnimateFace(int, int, int) {}
LEXI_WEAK void Tutor::ShowFacePair(int, int, int, int, int) {}
LEXI_WEAK void Tutor::TitleGlideStep() {}
LEXI_WEAK void Tutor::HelpDialog() {}
LEXI_WEAK void Tutor::ShowHelpScreen() {}
LEXI_WEAK void Tutor::EditField(int&, int&, std::string&, std::string&, const std::string&, int&,
                                const std::string&, int) {}
LEXI_WEAK void Tutor::WaitFieldKey(std::string&) {}
LEXI_WEAK void Tutor::ToggleFieldCursor() {}
LEXI_WEAK void Tutor::DrawFieldCursor(int, int, int) {}
LEXI_WEAK void Tutor::FillTextScreen(std::string_view, int, int) {}
LEXI_WEAK void Tutor::ClearBoxLines() {}
LEXI_WEAK void Tutor::DrawTextBox(int, int, bool&, int, int, std::string_view, int, int) {}
LEXI_WEAK void Tutor::ShowMessageBox(const std::string&) {}
LEXI_WEAK void Tutor::ReturnToMenu() { pc.End(0); }
// RunPuzzleRequest calls this before every build and takes no result, so an empty body lets each
// build go ahead.
LEXI_WEAK void Tutor::CheckDiskSpace(std::string_view) {}
// HotKeyHandler takes a return from here as the learner staying, so with this body F10 only clears
// the keys and the tutor goes on.
LEXI_WEAK void Tutor::ConfirmQuit() {}
LEXI_WEAK void Tutor::HotKeyHandler(std::string&) {}
// The full routine also empties every word in upper_copy; this body leaves them as they are.
LEXI_WEAK void Tutor::PuzzleOffer() {}

}  // namespace tutor
