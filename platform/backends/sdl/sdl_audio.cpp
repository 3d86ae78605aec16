// The speaker through an SDL audio device.
#include "platform/backends/sdl/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

constexpr double kSampleSeconds = 1.0 / SquareSynth::kSampleRateHz;
constexpr double kBufferSeconds = SdlAudio::kBufferSamples * kSampleSeconds;
// Further off than this (a stalled device, a suspended laptop) the position jumps to the clock;
// closer, it eases towards it so that callback jitter does not shift notes about.
constexpr double kResyncSeconds = 0.04;
constexpr double kFollowFraction = 0.05;
// Sound already rendered is kept this long before the speaker may drop it.
constexpr double kKeepRenderedSeconds = 1;
constexpr double kMaxDrainSeconds = 0.5;
constexpr double kForever = 1e9;

// The sound libraries below SDL (ALSA, PulseAudio, JACK) write their own complaints to the
// terminal while SDL tries them one after another; a machine without sound is no fault of the
// user's, so stderr is shut for as long as the device is being opened.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

SdlAudio::SdlAudio() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        open_error_ = SDL_GetError();
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = SquareSynth::kSampleRateHz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts for the hardware, and the samples we write (and the disk
    // driver records) stay in exactly this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        open_error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

SdlAudio::~SdlAudio() {
    Close();
}

void SdlAudio::Attach(Speaker& speaker, const Voice& voice, const Clock& clock) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    speaker_ = &speaker;
    voice_ = &voice;
    clock_ = &clock;
    voice_mixer_.Reset();
    positioned_ = false;
    SDL_UnlockAudioDevice(device_);
    paused_ = true;
    Resume();
}

void SdlAudio::PauseIfSilent() {
    if (!device_ || paused_ || !speaker_ || !clock_) return;
    const double rendered = rendered_until_s_.load();
    // Until the device has rendered past the speaker's last sound, including the buffers SDL
    // still holds, and the voice has finished speaking.
    if (rendered < 0 ||
        !speaker_->SegmentsBetween(rendered - 2 * kBufferSeconds, rendered + kForever).empty())
        return;
    // The voice starts each clip in the next buffer, so it ends up to a buffer after its place
    // on the timeline; a few buffers more keep its last sound.
    const double quiet_since = clock_->Elapsed() - 4 * kBufferSeconds;
    if (voice_ && voice_->SilentFrom(quiet_since) > quiet_since) return;
    SDL_PauseAudioDevice(device_, 1);
    // A paused device's thread still wakes for every buffer, to hand silence on; held at the
    // device's lock it sleeps instead, and the sound system plays silence by itself.
    SDL_LockAudioDevice(device_);
    paused_ = true;
    held_ = true;
}

void SdlAudio::Release() {
    if (!held_) return;
    held_ = false;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Resume() {
    if (!device_ || !paused_) return;
    Release();
    SDL_LockAudioDevice(device_);
    positioned_ = false;
    SDL_UnlockAudioDevice(device_);
    paused_ = false;
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::Drain(double elapsed_s) {
    if (!device_ || !speaker_ || paused_) return;
    // Two more buffers: the ones SDL still holds when our position passes the moment.
    const double wanted = elapsed_s + 2 * kBufferSeconds;
    const Uint64 give_up = SDL_GetTicks64() + static_cast<Uint64>(kMaxDrainSeconds * 1000);
    while (rendered_until_s_.load() < wanted && SDL_GetTicks64() < give_up) SDL_Delay(5);
}

void SdlAudio::Close() {
    if (device_) {
        Release();
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    speaker_ = nullptr;
    voice_ = nullptr;
    clock_ = nullptr;
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->Fill(reinterpret_cast<int16_t*>(stream),
                                       bytes / static_cast<int>(sizeof(int16_t)));
}

void SdlAudio::Fill(int16_t* out, int count) {
    if (!speaker_ || !clock_) {
        std::memset(out, 0, sizeof(int16_t) * count);
        return;
    }
    const double now = clock_->Elapsed();
    const double target = now - kLatencySeconds;
    if (!positioned_ || std::fabs(target - position_s_) > kResyncSeconds) {
        position_s_ = target;
        positioned_ = true;
    } else {
        position_s_ += (target - position_s_) * kFollowFraction;
    }
    const double span = count * kSampleSeconds;
    synth_.Render(speaker_->SegmentsBetween(position_s_, position_s_ + span), position_s_, out,
                  count);
    if (voice_) voice_mixer_.Mix(*voice_, now, out, count);
    position_s_ += span;
    speaker_->Forget(position_s_ - kKeepRenderedSeconds);
    rendered_until_s_.store(position_s_);
    if (listener_) listener_(out, count);
}

}  // namespace platform
