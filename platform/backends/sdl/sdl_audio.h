// The speaker through an SDL audio device: 48,000 samples a second, signed 16-bit, one channel,
// and no other format asked of SDL, so that the disk driver's recording is plain samples.
//
// The device renders the speaker's timeline a fixed latency behind the clock: a statement always
// lays its sound from "now" on, so by the time the device reaches a moment, everything that will
// sound at that moment is already on the timeline. The render position follows the clock rather
// than counting samples alone, so a tune never drifts against the program's own timing.
//
// The voice is mixed in (voice_mixer.h), with its own, shorter way to the ear.
//
// Checklist: tones and music with their timing; the voice over them; silent, without complaint,
// when no device opens.
#pragma once

#include <SDL.h>

#include <atomic>
#include <functional>
#include <string>

#include "platform/backends/sdl/square_synth.h"
#include "platform/backends/sdl/voice_mixer.h"
#include "platform/clock.h"
#include "platform/speaker.h"
#include "platform/voice.h"

namespace platform {

class SdlAudio {
  public:
    static constexpr double kLatencySeconds = 0.05;
    static constexpr int kBufferSamples = 512;

    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool is_open() const { return device_ != 0; }
    // Why no device opened, as SDL said it.
    const std::string& open_error() const { return open_error_; }
    // Starts playing the timelines of `speaker` and `voice` on `clock`'s Elapsed() time base.
    // All three must outlive Close().
    void Attach(Speaker& speaker, const Voice& voice, const Clock& clock);
    // A device with nothing left to play (speaker and voice silent) is paused, so that a silent
    // program does not keep the sound thread rendering; called between pieces of the program's
    // work.
    void PauseIfSilent();
    // A sound statement was made: the device plays again, from the moment the sound starts, so
    // that no note is cut short (it starts after a silent buffer, so without a click).
    void Resume();
    // Lets the device catch up with sound that should have been heard by `elapsed_s`, so that
    // the end of a program does not cut off its last notes.
    void Drain(double elapsed_s);
    void Close();

    // Sees each buffer as it leaves for the device, on the audio thread: for measurements.
    // Set before Attach.
    using BufferListener = std::function<void(const int16_t* samples, int count)>;
    void SetBufferListener(BufferListener listener) { listener_ = std::move(listener); }

  private:
    // Lets the device's thread go on after PauseIfSilent held it.
    void Release();
    static void Callback(void* self, Uint8* stream, int bytes);
    void Fill(int16_t* out, int count);

    SDL_AudioDeviceID device_ = 0;
    std::string open_error_;
    bool subsystem_ = false;
    Speaker* speaker_ = nullptr;  // written only while the device is locked
    const Voice* voice_ = nullptr;
    const Clock* clock_ = nullptr;
    SquareSynth synth_;
    VoiceMixer voice_mixer_;
    double position_s_ = 0;
    bool positioned_ = false;
    bool paused_ = true;
    bool held_ = false;  // the device's lock is held, so that its thread sleeps
    std::atomic<double> rendered_until_s_{-1};
    BufferListener listener_;
};

}  // namespace platform
