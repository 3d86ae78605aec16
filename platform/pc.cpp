// The emulated PC: devices plus the statements that need the backend's help.
#include "platform/pc.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"

namespace platform {
namespace {

// How often a Say that a key may cut short looks at the keyboard.
constexpr double kSpeechKeyCheckSeconds = 0.01;

// Keeps six significant digits and drops trailing zeros: 440 gives "440" and 18.25 gives "18.25".
std::string FormatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

Pc::Pc(Host& host, Clock clock) : host_(host), clock_(std::move(clock)) {}

std::string Pc::InKey() {
    host_.Poll(*this, PollKind::Keyboard);
    // Close keys are typed only once the buffer is empty, so keys already waiting are taken first.
    // Each call adds one and moves the index round: with two keys the calls give first, second,
    // first again, until the program leaves.
    if (close_requested_ && !keyboard_.HasKey() && !close_keys_.empty()) {
        keyboard_.Push(close_keys_[next_close_key_]);
        next_close_key_ = (next_close_key_ + 1) % close_keys_.size();
    }
    return keyboard_.Take();
}

std::optional<PointerEvent> Pc::TakePointer() {
    host_.Poll(*this, PollKind::Keyboard);
    return pointer_.Take();
}

bool Pc::KeyWaiting() {
    host_.Poll(*this, PollKind::Keyboard);
    // A pending close counts as a key because the next InKey will supply one. Nothing is pushed
    // here, so asking repeatedly does not advance the close keys.
    return keyboard_.HasKey() || (close_requested_ && !close_keys_.empty());
}

void Pc::FlushKeys() {
    host_.Poll(*this, PollKind::Keyboard);
    // Polling first brings in the keys that have already arrived, so that they are thrown away
    // too. Close keys are not lost, as InKey makes them on demand.
    keyboard_.Flush();
}

std::string Pc::WaitKey() {
    for (;;) {
        std::string key = InKey();
        if (!key.empty()) return key;
        Idle();
    }
}

void Pc::Idle() {
    host_.Idle(*this);
}

void Pc::Sleep(double seconds) {
    if (seconds > 0) WaitUntil(clock_.Elapsed() + seconds);
}

double Pc::TimeOfDay() {
    host_.Poll(*this, PollKind::Clock);
    return clock_.TimeOfDay();
}

uint32_t Pc::Ticks() {
    host_.Poll(*this, PollKind::Clock);
    return clock_.Ticks();
}

std::string Pc::TimeText() {
    host_.Poll(*this, PollKind::Clock);
    return clock_.TimeText();
}

std::string Pc::DateText() {
    host_.Poll(*this, PollKind::Clock);
    return clock_.DateText();
}

void Pc::Sound(double frequency_hz, double duration_ticks) {
    host_.OnSound(*this, "tone " + FormatNumber(frequency_hz) + " " + FormatNumber(duration_ticks));
    if (duration_ticks <= 0) {
        speaker_.Stop(clock_.Elapsed());
        return;
    }
    WaitUntil(speaker_.Tone(clock_.Elapsed(), frequency_hz, duration_ticks));
}

void Pc::Beep() {
    host_.OnSound(*this, "beep");
    WaitUntil(speaker_.Beep(clock_.Elapsed()));
}

void Pc::Play(std::string_view mml) {
    const double until = speaker_.Play(clock_.Elapsed(), mml);
    // The mode that the string leaves in force is the one that decided whether the caller waits.
    host_.OnSound(*this, std::string("play ") + (speaker_.background() ? "bg" : "fg") + " \"" +
                             std::string(mml) + "\"");
    WaitUntil(until);
}

int Pc::QueuedNotes() {
    host_.Poll(*this, PollKind::Clock);
    return speaker_.QueuedNotes(clock_.Elapsed());
}

void Pc::Say(std::string_view text, SpeechWait wait) {
    if (!Voice::HasSpeech(text)) return;
    host_.OnSound(*this, "say \"" + Cp437ToUtf8(text) + "\"");
    const double until = voice_.Say(clock_.Elapsed(), text);
    switch (wait) {
        case SpeechWait::None:
            return;
        case SpeechWait::UntilSaid:
            WaitUntil(until);
            return;
        case SpeechWait::UntilSaidOrKey:
            // Waits in slices of at most 0.01 seconds so that a key is noticed soon; the last
            // slice is shortened to end at `until`. KeyWaiting is also true for a close request
            // when close keys are set, so closing the window cuts the speech as well.
            for (double now = clock_.Elapsed(); now < until; now = clock_.Elapsed()) {
                if (KeyWaiting()) {
                    StopSpeech();
                    return;
                }
                host_.Wait(*this, std::min(until - now, kSpeechKeyCheckSeconds));
            }
            return;
    }
}

void Pc::StopSpeech() {
    voice_.Stop(clock_.Elapsed());
}

void Pc::End(int status) {
    throw ProgramEnd{status};
}

void Pc::EndAndStart(NextProgram next) {
    // Stored before the throw because ProgramEnd carries only a status; the request is read
    // afterwards through next_program().
    next_program_ = std::move(next);
    throw ProgramEnd{0};
}

void Pc::EndSession(int status) {
    throw ProgramEnd{status, /*ends_session=*/true};
}

void Pc::BeginProgram() {
    // This empties what next_program() refers to, so the name and arguments must be copied or
    // moved out before BeginProgram is called.
    next_program_.reset();
    // Clicks meant for the program before go with it; the next may not even read the pointer.
    pointer_.Flush();
    close_keys_.clear();
    // SetCloseKeys does not touch this index, so a value left from a longer list could point past
    // the end of the next program's shorter one.
    next_close_key_ = 0;
    speaker_.Reset(clock_.Elapsed());
    voice_.Stop(clock_.Elapsed());
}

void Pc::RequestClose() {
    close_requested_ = true;
}

void Pc::WaitUntil(double elapsed_s) {
    // The clock is read again after each wait, so a host that returns early only causes another
    // pass. A time already past returns without calling the host at all.
    for (;;) {
        const double now = clock_.Elapsed();
        if (now >= elapsed_s) return;
        host_.Wait(*this, elapsed_s - now);
    }
}

}  // namespace platform
