// The voice's two speeds that a learner can feel:
//  1. synthesis time per word with Flite (both voices, at the default rate), and per sentence
//     form, which the tutor does in the background when a set is accepted;
//  2. the time from a word's turn (the Say as an attempt begins) to its first audible sample on
//     an SDL audio device, with the word prepared as the tutor prepares it, and, for comparison,
//     synthesised on the spot. Goal: under 30 ms.
// The device is the SDL backend's audio on SDL's disk driver at its real-time pace, writing to
// /dev/null (no sound card needed); a sample counts as heard once the buffer before its own has
// played out, as on a real device. The word is heard from the first 5 ms of it whose level is
// above -61 dB of full scale: a quiet first sound ("th", "f") counts from its start, Flite's
// pause before it (about -66 dB and quieter) does not.
//
//   cmake --build build --target voice_bench && build/bench/voice_bench [WORD_LIST]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/sdl/sdl_audio.h"
#include "platform/clock.h"
#include "platform/speaker.h"
#include "platform/voice.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 48000;
constexpr double kHeardRms = 30;             // -61 dB of full scale
constexpr int kWindowSamples = kRate / 200;  // 5 ms
constexpr int kTurns = 40;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Figures {
    double median = 0, worst = 0;
};

Figures Summary(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

std::vector<std::string> Words(const char* path) {
    std::vector<std::string> words;
    std::ifstream in(path);
    std::string word;
    while (in >> word && words.size() < 80)
        if (word.size() >= 2 && word[0] != '\'' && word[0] != '(') words.push_back(word);
    if (words.empty()) words = {"cat", "elephant", "yesterday", "because", "beautiful", "friend"};
    return words;
}

void Synthesis(const std::vector<std::string>& words) {
    auto engine = platform::MakeFliteEngine();
    engine->Synthesize("warm up", {});
    for (auto voice : {platform::VoiceName::Slt, platform::VoiceName::Rms}) {
        std::vector<double> word_ms, sentence_ms;
        const platform::SpeechStyle style{voice, 1.2};
        for (const std::string& word : words) {
            auto start = Clock::now();
            engine->Synthesize(word, style);
            word_ms.push_back(Milliseconds(Clock::now() - start));
            start = Clock::now();
            engine->Synthesize(word + ". The " + word + " is in this sentence. " + word + ".",
                               style);
            sentence_ms.push_back(Milliseconds(Clock::now() - start));
        }
        const Figures w = Summary(word_ms), s = Summary(sentence_ms);
        std::printf(
            "synthesis, voice %s, %zu words: word median %.1f ms (worst %.1f), "
            "sentence form median %.1f ms (worst %.1f)\n",
            voice == platform::VoiceName::Slt ? "slt" : "rms", words.size(), w.median, w.worst,
            s.median, s.worst);
    }
}

// When the first sound of the voice will be heard, as the device's buffers show it: the start
// of the first 5 ms whose level is above kHeardRms, looked for across the buffers' edges.
struct Listener {
    std::mutex mutex;
    bool waiting = false;
    Clock::time_point heard{};
    std::deque<std::pair<Clock::time_point, double>> window;  // each sample's time and square
    double sum = 0;

    void Buffer(const int16_t* samples, int count) {
        const Clock::time_point now = Clock::now();
        std::lock_guard lock(mutex);
        if (!waiting) {
            window.clear();
            sum = 0;
            return;
        }
        for (int i = 0; i < count; ++i) {
            // A device starts to play a buffer once the one before it has played out.
            const Clock::time_point played =
                now + std::chrono::microseconds((i + count) * 1000000LL / kRate);
            const double square = static_cast<double>(samples[i]) * samples[i];
            window.emplace_back(played, square);
            sum += square;
            if (window.size() > static_cast<size_t>(kWindowSamples)) {
                sum -= window.front().second;
                window.pop_front();
            }
            if (window.size() == static_cast<size_t>(kWindowSamples) &&
                std::sqrt(std::max(sum, 0.0) / kWindowSamples) >= kHeardRms) {
                heard = window.front().first;
                waiting = false;
                return;
            }
        }
    }
};

// The delay of each turn, in ms: from the Say to the moment its first sound is heard.
std::vector<double> TurnDelays(const std::vector<std::string>& words, bool prepared) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    unsetenv("SDL_DISKAUDIODELAY");  // the driver's own pace: one buffer's time per buffer
    platform::Clock clock;
    platform::Speaker speaker;
    platform::Voice voice;
    Listener listener;
    std::vector<double> delays;
    platform::SdlAudio audio;
    if (!audio.is_open()) {
        std::fprintf(stderr, "voice_bench: no audio device\n");
        return delays;
    }
    audio.SetBufferListener(
        [&](const int16_t* samples, int count) { listener.Buffer(samples, count); });
    audio.Attach(speaker, voice, clock);
    if (prepared) voice.Prepare(words);
    // Time enough for the background synthesis of the words, as a learner looks the set over.
    std::this_thread::sleep_for(std::chrono::milliseconds(prepared ? 2500 : 500));
    std::mt19937 random(7);
    for (int turn = 0; turn < kTurns; ++turn) {
        // A turn comes at any phase of the device's buffers.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 11000));
        const std::string& word = words[static_cast<size_t>(turn) % words.size()];
        {
            std::lock_guard lock(listener.mutex);
            listener.waiting = true;
        }
        const Clock::time_point said = Clock::now();
        const double end = voice.Say(clock.Elapsed(), word);
        while (clock.Elapsed() < end + 0.1)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::lock_guard lock(listener.mutex);
        if (!listener.waiting) delays.push_back(Milliseconds(listener.heard - said));
        listener.waiting = false;
    }
    audio.Close();
    return delays;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words = Words(argc > 1 ? argv[1] : "demo/DEMO.LST");
    Synthesis(words);
    for (bool prepared : {true, false}) {
        const std::vector<double> delays = TurnDelays(words, prepared);
        if (delays.empty()) return 1;
        const Figures f = Summary(delays);
        std::printf(
            "word's turn to first audible sample, %s, %zu turns: median %.1f ms, "
            "worst %.1f ms (goal: under 30 ms)\n",
            prepared ? "prepared as a set is accepted" : "synthesised on the spot", delays.size(),
            f.median, f.worst);
    }
    return 0;
}
