// The PC speaker's timeline. The real speaker is a square wave from channel 2 of the timer chip,
// fed by the BIOS from a queue of notes; here every statement lays its notes end to end on the
// clock's Elapsed() time base, and the audio device (if any) renders whatever lies under its
// play position. Nothing here depends on a sound device being present.
#include "platform/speaker.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/timeline.h"

namespace platform {
namespace {

// Past sound is kept this long for an audio device that renders a little behind the clock, then
// dropped even when no device asks for it (headless runs), so the timeline stays short.
constexpr double kKeepPastSeconds = 10;

double ClampTone(double frequency_hz) {
    // The tone statement's range; NaN fails both tests and lands on the low end.
    if (!(frequency_hz >= kMinToneHz)) return kMinToneHz;
    return std::min(frequency_hz, kMaxToneHz);
}

}  // namespace

double Speaker::Tone(double now, double frequency_hz, double duration_ticks) {
    if (!(duration_ticks > 0)) {
        Stop(now);
        return now;
    }
    const double end = Append(now, {0, duration_ticks / kTicksPerSecond, ClampTone(frequency_hz)});
    return music_.background ? RoomAt(now) : end;
}

double Speaker::Beep(double now) {
    const double end = Append(now, {0, kBeepSeconds, kBeepHz});
    return music_.background ? RoomAt(now) : end;
}

double Speaker::Play(double now, std::string_view mml) {
    MmlState state = music_;
    double foreground_end = now;
    bool background = music_.background;
    for (const MmlEvent& event : ParseMml(mml, state)) {
        double end = now;
        switch (event.kind) {
            case MmlEvent::Kind::Background:
                background = true;
                continue;
            case MmlEvent::Kind::Foreground:
                background = false;
                continue;
            case MmlEvent::Kind::Rest:
                end = Append(now, {0, event.duration_s, 0});
                break;
            case MmlEvent::Kind::Note: {
                const double sounding_s = event.duration_s * event.articulation;
                end = Append(now, {0, sounding_s, event.frequency_hz});
                if (event.duration_s > sounding_s)
                    end = Append(now, {0, event.duration_s - sounding_s, 0, false});
                break;
            }
        }
        if (!background) foreground_end = end;
    }
    music_ = state;
    // A statement in the foreground waits for its own last note; one in the background only for
    // room in the queue. A string that switches modes gets whichever wait comes later.
    return std::max(foreground_end, RoomAt(now));
}

void Speaker::Reset(double now) {
    Stop(now);
    music_ = MmlState{};
}

void Speaker::Stop(double now) {
    std::lock_guard lock(mutex_);
    CutSegmentsAt(segments_, now);
}

int Speaker::QueuedNotes(double now) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(segments_.begin(), segments_.end(), [now](auto& s) {
        return s.counts_as_note && s.start_s > now;
    }));
}

std::vector<SoundSegment> Speaker::SegmentsBetween(double from_s, double to_s) const {
    std::lock_guard lock(mutex_);
    return SegmentsOverlapping(segments_, from_s, to_s);
}

void Speaker::Forget(double before_s) {
    std::lock_guard lock(mutex_);
    DropSegmentsEndedBefore(segments_, before_s);
}

double Speaker::Append(double now, SoundSegment segment) {
    std::lock_guard lock(mutex_);
    DropSegmentsEndedBefore(segments_, now - kKeepPastSeconds);
    segment.start_s = std::max(now, QueueEnd(now));
    segments_.push_back(segment);
    return SegmentEnd(segment);
}

double Speaker::QueueEnd(double now) const {
    return segments_.empty() ? now : std::max(now, SegmentEnd(segments_.back()));
}

double Speaker::RoomAt(double now) const {
    std::lock_guard lock(mutex_);
    // The statement may go on once the queue, less the note that has started, holds no more
    // than its 32 notes: that is when the 33rd-from-last waiting note begins to sound.
    std::vector<double> waiting_starts;
    for (const SoundSegment& segment : segments_)
        if (segment.counts_as_note && segment.start_s > now)
            waiting_starts.push_back(segment.start_s);
    if (waiting_starts.size() <= static_cast<size_t>(kBackgroundQueueNotes)) return now;
    return waiting_starts[waiting_starts.size() - kBackgroundQueueNotes - 1];
}

}  // namespace platform
