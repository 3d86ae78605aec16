// LEXI001 from start to end: launch check, configuration record, screens, file checks, word
// capacity, parsing, ordering, the word list file and its assignment.
#include "listproc/processor.h"

#include <cstdio>
#include <filesystem>

#include "listproc/listproc.h"
#include "listproc/ordering.h"
#include "listproc/output.h"
#include "listproc/parsing.h"
#include "listproc/screen.h"
#include "listproc/text_format.h"
#include "machine/machine.h"
#include "shared/extra_settings.h"

namespace listproc {
namespace {

// The counts and the order index are 16-bit: no capacity may pass them.
constexpr int64_t kMaxCapacity = 32767;
constexpr int kDefaultWordsPerSet = shared::kUsualWordsPerSet;
constexpr int kFirstWorkRow = 7;
constexpr int kProgressColumn = 15;

[[noreturn]] void RefuseBadOptions(platform::Pc& pc, const std::string& error) {
    platform::Display& d = pc.display();
    d.Clear();
    d.Locate(12, 1);
    d.Print("Cannot Start: " + error);
    d.Locate(24, 1);
    std::fprintf(stderr, "lexi001: %s\n", error.c_str());
    pc.Beep();
    pc.End(1);
}

bool IsFolder(platform::Pc& pc, const std::string& name) {
    const auto path = pc.disk().Resolve(name);
    std::error_code error;
    return path && std::filesystem::is_directory(*path, error);
}

void CheckInputFile(RunState& state) {
    const std::string& name = state.block.input_file;
    if (name.empty()) Abort(state, "No Input File Named! Aborting...");
    if (machine::FileExists(state.pc, name) == 0) {
        if (IsFolder(state.pc, name)) Abort(state, name + " Is a Folder, Not a File! Aborting...");
        Abort(state, name + " Does Not Exist! Aborting...");
    }
    state.input = state.pc.disk().OpenRead(name);
    if (!state.input) Abort(state, name + " Cannot Be Read! Aborting...");
}

bool SameHostFile(platform::Pc& pc, const std::string& a, const std::string& b) {
    const auto path_a = pc.disk().Resolve(a);
    const auto path_b = pc.disk().Resolve(b);
    std::error_code error;
    return path_a && path_b && std::filesystem::equivalent(*path_a, *path_b, error);
}

// A word list written over a settings file would stop the tutor from starting, and one written
// over its own input would lose the text: both are refused before anything is written.
void RefuseUnsafeOutput(RunState& state) {
    const std::string& name = state.block.output_file;
    const std::string dos_name = platform::DosShortName(platform::ParseDosPath(name, 'C').name);
    const bool settings_file =
        (dos_name.size() >= 4 && dos_name.substr(dos_name.size() - 4) == ".CFG") ||
        SameHostFile(state.pc, name, shared::ProcessorConfigFileName(state.block));
    if (settings_file) Abort(state, "Output File, " + name + " Is a Settings File! Aborting...");
    if (SameHostFile(state.pc, name, state.block.input_file))
        Abort(state, "Output File, " + name + " Is the Input File! Aborting...");
}

void ConfirmOutputFile(RunState& state, int first_row) {
    platform::Pc& pc = state.pc;
    platform::Display& d = pc.display();
    const std::string& name = state.block.output_file;
    if (name.empty()) Abort(state, "No Output File Named! Aborting...");
    RefuseUnsafeOutput(state);
    if (machine::FileExists(pc, name) == 0) return;
    d.ShowCursor(true);
    d.Print("Output File, " + name + " Already Exists!", true);
    d.Print("Continue? Y/N ");
    pc.Beep();
    const char answer = AskYesNo(state);
    d.ShowCursor(false);
    d.Print(std::string(1, answer));
    if (answer == 'N') FinishRun(state);
    const int attribute = pc.display().text_attribute();
    for (int row = first_row; row <= first_row + 1; ++row) {
        d.Locate(row, 1);
        machine::WriteAtCursor(pc, std::string(kLineWidth, ' '), attribute);
    }
    d.Locate(first_row, 1);
}

// A learner without a whole configuration file (the menu program makes one for every learner)
// gets a run in plain readable colours instead of black on black, and no empty file left behind.
void ReadUserRecord(RunState& state) {
    shared::RecordRead read =
        shared::LoadConfigRecord(state.pc, shared::ProcessorConfigFileName(state.block));
    state.record = read.record;
    if (read.whole()) return;
    const int plain[][2] = {
        {shared::cfg::kTextForeground, 7},    {shared::cfg::kTextBackground, 0},
        {shared::cfg::kHeaderForeground, 15}, {shared::cfg::kHeaderBackground, 1},
        {shared::cfg::kBoxForeground, 7},     {shared::cfg::kBoxBackground, 0},
        {shared::cfg::kBarForeground, 0},     {shared::cfg::kBarBackground, 7}};
    for (const auto& [offset, value] : plain)
        state.record.SetInt(offset, static_cast<int16_t>(value));
}

// The two rows that the scale and the bar are drawn into, labelled at the left.
int PrepareProgressArea(RunState& state) {
    platform::Display& d = state.pc.display();
    const int row = d.cursor_row();
    const int attribute =
        machine::MakeAttribute(state.BoxColours().foreground, state.BoxColours().background);
    for (int r = row; r <= row + 1; ++r) {
        d.Locate(r, 1);
        machine::WriteAtCursor(state.pc, std::string(kLineWidth, ' '), attribute);
    }
    d.Locate(row, 1);
    machine::WriteAtCursor(state.pc, "   PERCENTAGE ", -1);
    d.Locate(row + 1, 1);
    machine::WriteAtCursor(state.pc, "     PARSED   ", -1);
    return row;
}

}  // namespace

int RunProcessor(platform::Pc& pc, const std::vector<std::string>& arguments,
                 const RunSettings& settings) {
    // Closing the window aborts parsing and sorting, answers N and ends the final prompt.
    pc.SetCloseKeys({"\x1b", "N"});
    RunState state(pc, settings);
    platform::Display& d = pc.display();
    d.ShowCursor(false);

    std::string error;
    const std::optional<shared::LaunchBlock> block = shared::ParseLaunchBlock(arguments, error);
    if (!block) RefuseBadOptions(pc, error);
    state.received_block = *block;
    state.block = *block;
    shared::CheckLaunch(pc, state.block, shared::Program::Processor);

    ReadUserRecord(state);
    state.shown_user =
        shared::SettingsLearnerName(pc, state.block.data_directory, state.block.user_name)
            .value_or(state.block.user_name);
    state.order = OrderFromOption(state.block.option);
    // 0 means the usual 10; a negative count cannot divide words into sets either.
    const int configured = state.record.Int(shared::cfg::kWordsPerSet);
    state.words_per_set = configured < 1 ? kDefaultWordsPerSet : configured;

    DrawScreenAreas(state);
    d.Locate(kFirstWorkRow, 1);
    state.block.input_file = machine::UpperCase(state.block.input_file);
    state.block.output_file = machine::UpperCase(state.block.output_file);
    state.block.input_name = machine::UpperCase(state.block.input_name);
    SetColours(pc, state.TextColours());

    CheckInputFile(state);
    const int first_row = d.cursor_row();
    const int64_t total = state.input->size();
    ConfirmOutputFile(state, first_row);

    d.Print("Input File: " + shared::ShownInputName(state.block), true);
    d.Print("Output File: " + state.block.output_file, true);
    d.Print(std::to_string(state.words_per_set) + " Words Per Set", true);
    d.ShowCursor(false);

    const int64_t capacity = std::min(state.store.EstimateCapacity(), kMaxCapacity);
    if (capacity < 1) {
        d.Print("Not Enough Memory Available", true);
        FinishRun(state);
    }
    state.word_capacity = static_cast<int>(capacity);
    d.Print("Enough Memory For" + ShownNumber(capacity) + "Words", true);
    state.words.reserve(static_cast<size_t>(capacity));
    state.word_numbers.reserve(static_cast<size_t>(capacity));

    const int progress_row = PrepareProgressArea(state);
    if (state.order == WordOrder::Input) {
        state.order_index.resize(static_cast<size_t>(capacity));
        for (int slot = 1; slot <= capacity; ++slot)
            state.order_index[slot - 1] = static_cast<int16_t>(slot);
    }
    ParseInput(state, progress_row, kProgressColumn, total);
    // Only the parsed words carry an order index from here on.
    if (!state.order_index.empty()) state.order_index.resize(state.words.size());

    SortWords(state);
    PurgeDuplicates(state);
    if (state.order == WordOrder::Input) RestoreInputOrder(state);
    if (state.order == WordOrder::Shuffled) ShuffleWords(state);

    WriteWordListFile(state);
    WriteSentenceFile(state);
    OfferAssignment(state);
    FinishRun(state);
}

int Lexi001Main(platform::Pc& pc, const std::vector<std::string>& arguments) {
    return RunProcessor(pc, arguments, RunSettings{});
}

}  // namespace listproc
