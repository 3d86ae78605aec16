// Writing the word list file and assigning it to the user.
#include "listproc/output.h"

#include <optional>

#include "listproc/free_space_watch.h"
#include "listproc/screen.h"
#include "listproc/text_format.h"
#include "machine/machine.h"
#include "shared/word_list_file.h"

namespace listproc {
namespace {

// The most words in one set that the tutor drills.
constexpr int kTutorMaxWordsPerSet = 20;

// The CR LF that ends each line in the file.
constexpr int64_t kLineEndBytes = 2;

// The open output file, with the free-space check before each line.
class FileOutput : public shared::WordListOutput {
  public:
    explicit FileOutput(RunState& state)
        : state_(state),
          free_space_([&state] { return DataDiskFreeBytes(state); }, kMinFreeDiskBytes) {}

    void CheckDisk() override {
        if (!free_space_.Enough()) EndForFullDisk(state_);
    }
    void WriteLine(std::string_view line) override {
        if (!state_.output->WriteLine(line)) WriteFailed(state_);
        free_space_.Wrote(static_cast<int64_t>(line.size()) + kLineEndBytes);
    }

    [[noreturn]] static void WriteFailed(RunState& state) {
        Abort(state,
              "Output File, " + state.block.output_file + " Could Not Be Written! Aborting...");
    }

  private:
    RunState& state_;
    FreeSpaceWatch free_space_;
};

// The name to store in the record's 12 characters so that the tutor finds the file: the name
// itself when it fits, else the 8.3 name that DOS gave the file; a longer path cannot be stored.
std::optional<std::string> AssignableName(const std::string& output_file) {
    if (output_file.size() <= static_cast<size_t>(shared::cfg::kWordListNameWidth))
        return output_file;
    if (output_file.find_first_of(":\\/") != std::string::npos) return std::nullopt;
    return platform::DosShortName(output_file);
}

}  // namespace

void WriteWordListFile(RunState& state) {
    platform::Display& d = state.pc.display();
    // The old list stays whole until the new one is: the space is checked before anything is
    // made, and the new list is written beside the old one and takes its place at the end.
    CheckOutputDisk(state);
    state.output = state.pc.disk().Replace(state.block.output_file);
    if (!state.output)
        Abort(state, "Output File, " + state.block.output_file + " Cannot Be Created! Aborting...");
    FileOutput output(state);
    shared::WordListLayout layout(output, state.words_per_set,
                                  "Words Processed From " + shared::ShownInputName(state.block));
    layout.Begin();

    d.NewLine();
    d.Print("Printing");
    const int row = d.cursor_row();
    const int column = d.cursor_column();
    const int sets = layout.WriteSets(state.words);
    d.Locate(row, column);
    d.Print(ShownNumber(sets) + "Set" + (sets > 1 ? "s" : "") + " of" +
                ShownNumber(state.words_per_set) + "Words Per Set",
            true);
    d.Print("Finished", true);

    const bool written = static_cast<bool>(state.output->Commit());
    state.output.reset();
    if (!written) FileOutput::WriteFailed(state);
}

void OfferAssignment(RunState& state) {
    platform::Display& d = state.pc.display();
    const shared::LaunchBlock& block = state.block;
    if (block.menu_flag == 0) return;
    if (state.word_count() < state.words_per_set) {
        d.ShowCursor(false);
        d.NewLine();
        d.NewLine();
        d.Print(CentreText("Less than " + std::to_string(state.words_per_set) +
                           " words contained in " + block.output_file),
                true);
        d.Print(
            CentreText(std::to_string(state.words_per_set) + " words required for complete set."),
            true);
        d.Print(CentreText("Not enough words for use with the Rororeza Zeriz!"), true);
        return;
    }
    const std::optional<std::string> stored_name = AssignableName(block.output_file);
    const int learners_set = state.record.Int(shared::cfg::kWordsPerSet);
    d.NewLine();
    d.NewLine();
    // The tutor refuses a list it cannot divide into its sets: say so here, not at its start.
    // A record's 0 stays what it always meant here, the usual set of 10.
    const std::string refusal =
        !stored_name ? "A Word List Name Can Have At Most 12 Characters."
        : learners_set < 0 || learners_set > kTutorMaxWordsPerSet
            ? "The Tutor Takes 1 to " + std::to_string(kTutorMaxWordsPerSet) +
                  " Words Per Set, Not " + std::to_string(learners_set) + "."
            : "";
    if (!refusal.empty()) {
        d.Print(CentreText(refusal), true);
        d.Print(CentreText(block.output_file + " Has NOT Been Assigned to " + state.shown_user),
                true);
        return;
    }
    d.Print(CentreText("Should This Word List Be Assigned to " + state.shown_user + "? Y/N "));
    d.ShowCursor(true);
    const char answer = AskYesNo(state);
    d.ShowCursor(false);
    d.Print(std::string(1, answer), true);
    if (answer == 'N') {
        d.Print(CentreText(block.output_file + " Has NOT Been Assigned to " + state.shown_user),
                true);
        return;
    }
    const std::string config_name = machine::UpperCase(shared::ProcessorConfigFileName(block));
    // Read again, so that only the word list name changes in whatever the file holds now.
    shared::ConfigRecord record = shared::ReadConfigRecord(state.pc, config_name);
    record.SetText(shared::cfg::kWordListName, shared::cfg::kWordListNameWidth,
                   machine::UpperCase(*stored_name));
    if (!shared::WriteConfigRecord(state.pc, config_name, record)) {
        d.Print(CentreText("Cannot Write " + config_name + "!"), true);
        d.Print(CentreText(block.output_file + " Has NOT Been Assigned to " + state.shown_user),
                true);
        return;
    }
    d.Print(CentreText(block.output_file + " Has Been Assigned to " + state.shown_user), true);
    d.NewLine();
}

}  // namespace listproc
