// The PC speaker as the programs' sound statements drive it: tones of a frequency for a number of
// clock ticks, the standard beep (800 Hz for a quarter second), and the music macro language
// (MML) with its foreground and background modes and the queue of notes still to play.
//
// The speaker keeps a timeline of sound segments on the clock's Elapsed() time base. Background
// mode (MB) queues up to 32 notes and lets the program run on; foreground mode (MF) makes each
// statement's caller wait until its sound has been played: the Pc does that wait, using the time
// that each statement returns. Tempo, length, octave and articulation persist between strings.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mml.h"

namespace platform {

inline constexpr double kMinToneHz = 37;
inline constexpr double kMaxToneHz = 32767;
inline constexpr double kBeepHz = 800;
inline constexpr double kBeepSeconds = 0.25;
inline constexpr int kBackgroundQueueNotes = 32;

// One stretch of the speaker's output: a square wave of frequency_hz, or silence when it is 0.
struct SoundSegment {
    double start_s = 0;  // on Clock::Elapsed()
    double duration_s = 0;
    double frequency_hz = 0;
    bool counts_as_note = true;  // false for the silent tails of MN and MS
};

class Speaker {
  public:
    // Each statement takes the current time and returns the time until which its caller must
    // wait: `now` in background mode (or the moment the queue has room again), the end of the
    // statement's sound in foreground mode.
    double Tone(double now, double frequency_hz, double duration_ticks);
    double Beep(double now);
    double Play(double now, std::string_view mml);
    // Silences the speaker at once and empties the queue (a tone of duration 0 does the same).
    void Stop(double now);
    // Silences the speaker and puts the music state back as a program finds it when it starts:
    // foreground, tempo 120, quarter notes, octave 4, normal articulation.
    void Reset(double now);

    // Notes still waiting in the queue: rests count, the silent tails of MN/MS and the note now
    // sounding do not.
    int QueuedNotes(double now) const;
    bool background() const { return music_.background; }

    // For the audio device: the segments that overlap [from, to), oldest first. Thread-safe.
    std::vector<SoundSegment> SegmentsBetween(double from_s, double to_s) const;
    // Segments ending before `before_s` are forgotten. Thread-safe.
    void Forget(double before_s);

  private:
    double Append(double now, SoundSegment segment);
    double QueueEnd(double now) const;  // with mutex_ held
    // When a background statement may go on: `now`, or the moment the queue has room again.
    double RoomAt(double now) const;

    mutable std::mutex mutex_;
    std::deque<SoundSegment> segments_;
    // The mode and the MML state that persist between strings.
    MmlState music_;
};

}  // namespace platform
