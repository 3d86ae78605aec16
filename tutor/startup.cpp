// The tutor's start: the program entry with its launch block, and the start-up sequence from the
// launch check through the configuration record, the word list check and the loading screen to
// the title animation and the decorated title screen that the set selection takes over.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "machine/machine.h"
#include "shared/extra_settings.h"
#include "shared/learner.h"
#include "tutor/lexi000.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

constexpr double kStopToneHz = 112;

// The title animation: rectangles growing from the title outwards, then shrinking back.
constexpr int kTitleRow = 10, kTitleColumn = 16;
constexpr int kOutwardLast = 68, kInwardFirst = 69, kInwardLast = 2, kRectangleStep = 6;
constexpr int kFrequencyStep = 40;
constexpr int kHighToneOffsetHz = 500, kLowToneOffsetHz = 37;

// The name without drive and directories, for the results print-out.
std::string BaseName(const std::string& name) {
    const auto backslash = name.rfind('\\');
    if (backslash != std::string::npos) return name.substr(backslash + 1);
    const auto colon = name.rfind(':');
    if (colon != std::string::npos) return name.substr(colon + 1);
    return name;
}

std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// What is wrong with the learner's record, naming the file or the folder that holds it.
std::string RecordProblem(platform::Pc& pc, const std::string& file_name,
                          const shared::RecordRead& read) {
    const std::string file = keys::kQuote + machine::UpperCase(file_name) + keys::kQuote;
    switch (read.state) {
        case shared::RecordState::kWhole:
            break;
        case shared::RecordState::kMissing: {
            const std::string folder = machine::UpperCase(pc.disk().MissingFolder(file_name));
            // "D:" alone is a drive; anything longer a folder on it.
            if (folder.size() == 2) return "Can't find drive " + folder + "!";
            if (!folder.empty())
                return "Can't find folder " + keys::kQuote + folder + keys::kQuote + "!";
            return "Can't find settings file " + file + "!";
        }
        case shared::RecordState::kEmpty:
            return "Settings file " + file + " is empty!";
        case shared::RecordState::kShort:
            return "Settings file " + file + " is too short!";
        case shared::RecordState::kUnreadable:
            if (read.error == platform::DiskError::kNotAFile)
                return file + " is a folder, not a settings file!";
            return "Can't read settings file " + file + "!";
    }
    return {};
}

}  // namespace

int Lexi000Main(platform::Pc& pc, const std::vector<std::string>& arguments) {
    std::string error;
    const auto block = shared::ParseLaunchBlock(arguments, error);
    if (!block) {
        std::fprintf(stderr, "lexi000: %s\n", error.c_str());
        return 1;
    }
    // Closing the window answers the quit question, so the record is written as on F10 and Y.
    pc.SetCloseKeys({keys::kF10, "Y"});
    auto tutor = std::make_unique<Tutor>(pc);
    tutor->Run(*block);
    return 0;
}

void Tutor::Run(const shared::LaunchBlock& launch_block) {
    launch = launch_block;
    StartUp();
    PracticeLoop();
}

void Tutor::StartUp() {
    auto& display = pc.display();
    auto& g = display.graphics();

    start_up_.speed_figure = machine::MeasureSpeed(pc, kFastMachineSpeed);
    start_up_.fast_machine = start_up_.speed_figure > kFastMachineSpeed;

    shared::CheckLaunch(pc, launch, shared::Program::Tutor);

    if (launch.data_directory.empty()) {
        launch.data_directory = "d:";
        machine::PutCurrentDrive(pc, launch.data_directory);
    }
    if (launch.program_directory.empty()) launch.program_directory = launch.data_directory;

    pc.Play("T120");

    if (!launch.data_directory.empty() && !launch.user_name.empty()) {
        start_up_.config_file_name = shared::TutorConfigFileName(launch);
        const shared::RecordRead read = shared::LoadConfigRecord(pc, start_up_.config_file_name);
        config = read.record;
        if (!read.whole()) {
            const std::string problem = RecordProblem(pc, start_up_.config_file_name, read);
            // The learner's file stays as it was found, for whoever mends it.
            start_up_.config_file_name.clear();
            ShowMessageBox(problem);
            ReturnToMenu();
        }
    }

    word_list_name = launch.word_list.empty()
                         ? WithoutTrailingBlanks(config.Text(shared::cfg::kWordListName,
                                                             shared::cfg::kWordListNameWidth))
                         : launch.word_list;
    start_up_.word_list_base_name = BaseName(word_list_name);

    if (machine::FileExists(pc, word_list_name) == 0) {
        ShowMessageBox("Can't find " + keys::kQuote + word_list_name + keys::kQuote + "!");
        ReturnToMenu();
    }

    // Until the title, the user name shows as it was handed over, as ever; a name the learner's
    // settings give shows throughout.
    const std::optional<std::string> settings_name =
        shared::SettingsLearnerName(pc, launch.data_directory, launch.user_name);
    if (settings_name) start_up_.shown_name = *settings_name;

    start_up_.mode_name = test_mode() ? "Test" : "Tutor";
    if (!launch.user_name.empty())
        extra = shared::ReadExtraSettings(
            pc, shared::ExtraSettingsFileName(launch.data_directory, launch.user_name));
    SetUpVoice();
    SetUpHistory();

    display.SetTextColours(7, 0);
    display.Clear();
    display.SetMode(platform::ScreenMode::Graphics);
    display.ShowCursor(false);
    SelectScreenColours();

    RetrieveWords();
    WaitForKey(0);

    // The learner has seen the report: the start-up tune ends here for the rest of the run.
    pc.Sound(kStopToneHz, 0);
    EndTunes();
    pc.Play("MF");

    display.Clear();
    TitleAnimation();
    SelectScreenColours();

    for (int x = 44; x <= 48; ++x) g.Line(x, 1, x, 149, 1);
    for (int x = 272; x <= 276; ++x) g.Line(x, 1, x, 149, 1);
    DrawFrameColour(1);
    for (int y = 146; y <= 150; ++y) g.Line(0, y, platform::kGraphicsWidth - 1, y, 1);
    g.PaintTile(10, 13, kStripeTile, 1);
    g.PaintTile(300, 13, kStripeTile, 1);

    launch.user_name = shared::Capitalised(launch.user_name);
}

void Tutor::FlipPalette(int& palette) {
    palette = std::abs(~palette);
    pc.display().SetPalette(palette);
}

void Tutor::TitleAnimation() {
    auto& g = pc.display().graphics();
    int work_palette = config.Int(shared::cfg::kGraphicsPalette);
    PrintAt(kTitleRow, kTitleColumn, "LEXIVANT!");

    int frequency_offset = 0;
    auto frame = [&](int i, int colour) {
        FlipPalette(work_palette);
        if (sound_on()) {
            pc.Sound(frequency_offset + i + kHighToneOffsetHz, 1);
            pc.Sound(frequency_offset + i + kLowToneOffsetHz, 1);
        }
        g.Box(112 - i, 67 - i, 208 + i, 83 + i, static_cast<uint8_t>(colour));
    };
    int colour = 2;
    for (int i = 0; i <= kOutwardLast; i += kRectangleStep) {
        frame(i, colour);
        if (++colour == 4) colour = 1;
        frequency_offset += kFrequencyStep;
    }
    // The first inward rectangle is drawn in the background colour.
    colour = 0;
    for (int i = kInwardFirst; i >= kInwardLast; i -= kRectangleStep) {
        frame(i, colour);
        if (++colour == 4) colour = 1;
        frequency_offset -= kFrequencyStep;
    }
}

void Tutor::SelectScreenColours() {
    auto& display = pc.display();
    // A record holding an out-of-range colour still gives a usable screen.
    display.SetBackground(config.Int(shared::cfg::kGraphicsBackground) & 15);
    display.SetPalette(config.Int(shared::cfg::kGraphicsPalette) & 1);
}

}  // namespace tutor
