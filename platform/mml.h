// The music macro language of the PC's BASIC-style PLAY statement, read into timed events for
// the speaker. A note of length L at tempo T lasts (240 / T) / L seconds (T is quarter notes a
// minute); note number N = 12 * octave + semitone + 1 sounds at 440 * 2^((N - 34) / 12) Hz, so
// N34 is the A of 440 Hz.
//
// Commands: MB MF (background, foreground), MN ML MS (7/8, all, 3/4 of the note sounding),
// T32-255, L1-64, O0-6, N0-84 (N0 a rest), P1-64 (a rest), < and >, letters A-G with # + or -
// and an optional length, dots after a note or rest (each makes it half as long again). Case does
// not matter; blanks and ";" are skipped. A command whose number is missing or out of range is
// ignored, as is any character that is not a command, so that a bad string still plays the rest.
#pragma once

#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kMinTempo = 32;
inline constexpr int kMaxTempo = 255;
inline constexpr int kMinNoteLength = 1;
inline constexpr int kMaxNoteLength = 64;
inline constexpr int kMinOctave = 0;
inline constexpr int kMaxOctave = 6;
inline constexpr int kMaxNoteNumber = 84;

// Fraction of a note's time that sounds in each articulation.
inline constexpr double kNormalArticulation = 7.0 / 8.0;
inline constexpr double kLegatoArticulation = 1.0;
inline constexpr double kStaccatoArticulation = 3.0 / 4.0;

// What persists from one string to the next.
struct MmlState {
    int tempo = 120;
    int length = 4;
    int octave = 4;
    double articulation = kNormalArticulation;
    bool background = false;
};

struct MmlEvent {
    enum class Kind { Note, Rest, Background, Foreground };
    Kind kind = Kind::Note;
    double frequency_hz = 0;  // notes only
    double duration_s = 0;    // the note's whole time, silent part included
    double articulation = 1;  // notes only: fraction of duration_s that sounds
};

double NoteNumberHz(int note_number);

// Reads `mml` into events, updating `state` as the string's commands ask.
std::vector<MmlEvent> ParseMml(std::string_view mml, MmlState& state);

}  // namespace platform
