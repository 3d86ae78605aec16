// The start-up tune feeder: seven tunes played phrase by phrase in the background while the
// word list loads, one phrase whenever the speaker's queue runs low, so that the loading loop
// and the key waits never stop for the music.
#include <array>
#include <string_view>
#include <vector>

#include "tutor/tutor.h"

namespace tutor {
namespace {

constexpr int kTuneCount = 7;
constexpr int kLowQueueNotes = 2;
constexpr std::string_view kTuneEnd = "p4p4";

// Tune n starts at stored line n; tune 7 runs on through lines 8 and 9.
const std::array<std::vector<std::string_view>, 9> kTuneTable = {{
    {"G8e8g4g8e8g4", "a8g8f8e8d8e8", "f8e16f16g8c8c16", "c16c8C16D16E16F16", "G4g8d8d8f8e8",
     "d8c4p8p4p4"},
    {"g5a16g8f8e8", "f8g4d8e8f4e8", "f8g4g5a16g8f8e8f8", "g4d4g4e8c4p4p4"},
    {"c4d4e4c4c4d4", "e4c4e4f4g2e4", "f4g2g5a16g8f8e4", "c4g5a16g8f8e4c4", "c4<g4>c2c4<g4>c1p4p4"},
    {"e3d12c5", "d5e5e5e3p16", "d5d5d3p16", "e5g5g3p16", "e3d12c5d5", "e5e5e5e5", "d5d5e5d5c1p4p4"},
    {"c4c4g4g4a4a4", "g2f4f4e4e4", "d4d4c2g4g4", "f4f4e4e4d2", "g4g4f4f4e4", "e4d2c4c4g4g4",
     "a4a4g2f4f4", "e4e4d4d4c2p4p4"},
    {"c3c3c4d8e3e4", "d8e4f8g2>c8c8", "c8<g8g8g8e8e8", "e8c3g4f8e4d8c2p4p4"},
    {"T160mnl4gl4gl4gl4dl4el4el2dl4bl4bl4al4al2gp4l4dl4gl4gl4gl4dl4el4el2dl4bl4b"},
    {"l4al4al2gp4l8dl8dl4gl4gl4gl8dl8dl4gl4gl2gl8gl8gl4gl8gl8gl4gl8gl8gl8gl8gl4gl4gl4gl4g"},
    {"l4gl4dl4el4el2dl4bl4bl4al4al1gp4p4"},
}};

bool EndsTune(std::string_view phrase) {
    return phrase.size() >= kTuneEnd.size() &&
           phrase.substr(phrase.size() - kTuneEnd.size()) == kTuneEnd;
}

}  // namespace

void Tutor::EndTunes() {
    tunes_.tunes_finished = true;
}

void Tutor::TuneStep() {
    // Only an exact -1 plays the tune; other non-zero sound flags keep to the effects.
    if (config.Int(shared::cfg::kSoundFlag) != -1 || plain_mode() || tunes_.tunes_finished) return;
    if (pc.QueuedNotes() >= kLowQueueNotes) return;

    auto start_tune = [this](int n) {
        pc.Play("o3");
        tunes_.tune_line = n - 1;
        tunes_.tune_phrase = 0;
    };
    if (!tunes_.tune_started) {
        tunes_.tune_number = RandomInRange(1, kTuneCount);
        start_tune(tunes_.tune_number);
        tunes_.tune_started = true;
    }
    pc.Play("mb");
    if (EndsTune(tunes_.last_phrase)) {
        tunes_.tune_number = tunes_.tune_number % kTuneCount + 1;
        start_tune(tunes_.tune_number);
    }
    // Every tune ends with "p4p4" before the table runs out; the wrap is only a safeguard.
    if (tunes_.tune_line < 0 || tunes_.tune_line >= static_cast<int>(kTuneTable.size()))
        tunes_.tune_line = 0;
    if (tunes_.tune_phrase >= static_cast<int>(kTuneTable[tunes_.tune_line].size()))
        tunes_.tune_phrase = 0;
    tunes_.last_phrase = std::string(kTuneTable[tunes_.tune_line][tunes_.tune_phrase]);
    if (++tunes_.tune_phrase >= static_cast<int>(kTuneTable[tunes_.tune_line].size())) {
        tunes_.tune_phrase = 0;
        tunes_.tune_line = (tunes_.tune_line + 1) % static_cast<int>(kTuneTable.size());
    }
    pc.Play(tunes_.last_phrase);
}

}  // namespace tutor
