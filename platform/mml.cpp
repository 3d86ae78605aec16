// The music macro language reader.
#include "platform/mml.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace platform {
namespace {

constexpr double kConcertAHz = 440;
constexpr int kConcertANoteNumber = 34;
constexpr int kSemitonesPerOctave = 12;
// A whole note at one quarter note a minute lasts 240 seconds.
constexpr double kWholeNoteBeatSeconds = 240;
constexpr double kDotFactor = 1.5;
// Each dot adds half of what the note already lasts; past a few the note would outlast any
// tune (two thousand of them make it endless), so further dots are read and ignored.
constexpr int kMaxDots = 3;

// Semitones above C of the letters A to G.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool done() {
        SkipBlanks();
        return at_ >= text_.size();
    }
    char Next() {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_++])));
    }
    char Peek() {
        SkipBlanks();
        if (at_ >= text_.size()) return '\0';
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_])));
    }
    // A run of digits; none gives nothing. Huge numbers saturate so they stay out of range.
    std::optional<int> Number() {
        SkipBlanks();
        if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_])))
            return std::nullopt;
        long value = 0;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            value = std::min(value * 10 + (text_[at_] - '0'), 1000000L);
            ++at_;
        }
        return static_cast<int>(value);
    }
    int Dots() {
        int dots = 0;
        while (Peek() == '.') {
            ++at_;
            ++dots;
        }
        return std::min(dots, kMaxDots);
    }

  private:
    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == ';')) ++at_;
    }

    std::string_view text_;
    size_t at_ = 0;
};

bool InRange(std::optional<int> value, int low, int high) {
    return value && *value >= low && *value <= high;
}

double LengthSeconds(const MmlState& state, int length, int dots) {
    return kWholeNoteBeatSeconds / state.tempo / length * std::pow(kDotFactor, dots);
}

MmlEvent Note(const MmlState& state, int note_number, int length, int dots) {
    return {MmlEvent::Kind::Note, NoteNumberHz(note_number), LengthSeconds(state, length, dots),
            state.articulation};
}

MmlEvent Rest(const MmlState& state, int length, int dots) {
    return {MmlEvent::Kind::Rest, 0, LengthSeconds(state, length, dots), 1};
}

}  // namespace

double NoteNumberHz(int note_number) {
    return kConcertAHz *
           std::pow(2.0, (note_number - kConcertANoteNumber) / double(kSemitonesPerOctave));
}

std::vector<MmlEvent> ParseMml(std::string_view mml, MmlState& state) {
    std::vector<MmlEvent> events;
    Reader in(mml);
    while (!in.done()) {
        const char command = in.Next();
        if (command >= 'A' && command <= 'G') {
            int semitone = kLetterSemitone[command - 'A'];
            const char accidental = in.Peek();
            if (accidental == '#' || accidental == '+' || accidental == '-') {
                in.Next();
                semitone += accidental == '-' ? -1 : 1;
            }
            // C- of octave 0 and B# of octave 6 fall just outside N1-N84; the formula still
            // gives the neighbouring pitch, which is what the player asked for.
            const int note_number = kSemitonesPerOctave * state.octave + semitone + 1;
            const std::optional<int> length = in.Number();
            const int dots = in.Dots();
            events.push_back(Note(
                state, note_number,
                InRange(length, kMinNoteLength, kMaxNoteLength) ? *length : state.length, dots));
            continue;
        }
        switch (command) {
            case 'M': {
                switch (in.Peek()) {
                    case 'B':
                        state.background = true;
                        events.push_back({MmlEvent::Kind::Background});
                        break;
                    case 'F':
                        state.background = false;
                        events.push_back({MmlEvent::Kind::Foreground});
                        break;
                    case 'N':
                        state.articulation = kNormalArticulation;
                        break;
                    case 'L':
                        state.articulation = kLegatoArticulation;
                        break;
                    case 'S':
                        state.articulation = kStaccatoArticulation;
                        break;
                    default:
                        continue;  // a lone M: the next character is a command of its own
                }
                in.Next();
                break;
            }
            case 'T':
                if (auto tempo = in.Number(); InRange(tempo, kMinTempo, kMaxTempo))
                    state.tempo = *tempo;
                break;
            case 'L':
                if (auto length = in.Number(); InRange(length, kMinNoteLength, kMaxNoteLength))
                    state.length = *length;
                break;
            case 'O':
                if (auto octave = in.Number(); InRange(octave, kMinOctave, kMaxOctave))
                    state.octave = *octave;
                break;
            case '<':
                if (state.octave > kMinOctave) --state.octave;
                break;
            case '>':
                if (state.octave < kMaxOctave) ++state.octave;
                break;
            case 'N': {
                const std::optional<int> number = in.Number();
                if (!InRange(number, 0, kMaxNoteNumber)) break;
                const int dots = in.Dots();
                events.push_back(*number == 0 ? Rest(state, state.length, dots)
                                              : Note(state, *number, state.length, dots));
                break;
            }
            case 'P': {
                const std::optional<int> length = in.Number();
                if (!InRange(length, kMinNoteLength, kMaxNoteLength)) break;
                events.push_back(Rest(state, *length, in.Dots()));
                break;
            }
            default:
                break;  // not a command
        }
    }
    return events;
}

}  // namespace platform
