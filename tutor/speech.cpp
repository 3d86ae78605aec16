// The tutor's voice, as the learner's extra settings ask for it: Test mode says the word as each
// attempt begins (with say_sentence, in the sentence it came from), Tutor mode says the previewed
// word (with spell_out, letter by letter too), and the flash and F2 say it again. The voice
// follows `speech` alone, not the sound flag, so that a teacher may silence the tones and keep
// the voice. With speech off nothing here reaches the PC.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "shared/extra_settings.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

bool IsSpelledLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Letters of code page 437 above 127 are said by the engine as their base letters.
    return byte >= 128 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9');
}

std::vector<std::string> Letters(const std::string& word) {
    std::vector<std::string> letters;
    for (char c : word)
        if (IsSpelledLetter(c)) letters.emplace_back(1, c);
    return letters;
}

// A word of two letters or more without a vowel (a, e, i, o, u or y) is an abbreviation or a
// sound ("mr", "dr", "st", "hmm"), which the engine would say as something else to spell
// ("mister", "drive", "street"): it is said letter by letter, as it is written. A word's
// sentence, said as written, still reads "Mr." as "mister" where it means that.
std::string Spoken(const std::string& word) {
    auto is_vowel = [](char c) {
        // A letter of code page 437 above 127 counts as one: most are, and no abbreviation has one.
        return std::string_view("aeiouyAEIOUY").find(c) != std::string_view::npos ||
               static_cast<unsigned char>(c) >= 128;
    };
    const std::vector<std::string> letters = Letters(word);
    if (letters.size() < 2 || std::any_of(word.begin(), word.end(), is_vowel) ||
        std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return word;
    std::string spelled;
    for (const std::string& letter : letters) spelled += (spelled.empty() ? "" : " ") + letter;
    return spelled;
}

// A sentence that a teacher wrote without its full stop still ends as one when it is said.
std::string AsSaid(const std::string& sentence) {
    const size_t last = sentence.find_last_not_of("\"')] ");
    if (last != std::string::npos &&
        std::string_view(".!?").find(sentence[last]) != std::string_view::npos)
        return sentence;
    return sentence + ".";
}

// Test mode: what the voice says as an attempt begins, the word or "word. sentence. word.".
std::string AttemptSpeech(const std::string& word, const VoiceState& voice) {
    if (voice.say_sentence)
        if (const std::string* sentence = shared::FindSentence(voice.sentences, word))
            return Spoken(word) + ". " + AsSaid(*sentence) + " " + Spoken(word) + ".";
    return Spoken(word);
}

}  // namespace

void Tutor::SetUpVoice() {
    if (launch.data_directory.empty() || launch.user_name.empty()) return;
    const shared::ExtraSettings& settings = extra;
    voice_.speech_on = settings.speech();
    if (!voice_.speech_on) return;
    voice_.say_sentence = settings.say_sentence();
    voice_.spell_out = settings.spell_out();
    pc.voice().SetStyle({settings.voice() == shared::Voice::Rms ? platform::VoiceName::Rms
                                                                : platform::VoiceName::Slt,
                         settings.speech_rate()});
    voice_.sentences = {};
    if (!voice_.say_sentence) return;
    // Never required: a missing or unreadable file means words said without sentences.
    if (auto bytes = pc.disk().ReadWhole(shared::SentenceFileName(word_list_name)))
        voice_.sentences = shared::ParseSentenceFile(*bytes);
}

void Tutor::PrepareSetSpeech() {
    if (!voice_.speech_on) return;
    const int w = std::min(words_per_set(), kMaxSetWords);
    std::vector<std::string> texts;
    voice_.attempt_speech.fill({});
    for (int i = 1; i <= w; ++i) {
        const std::string& word = set_words[i];
        // The very text that SayAttempt hands on, so that the clip made here is the one said.
        if (test_mode()) {
            voice_.attempt_speech[static_cast<size_t>(i)] = AttemptSpeech(word, voice_);
            texts.push_back(voice_.attempt_speech[static_cast<size_t>(i)]);
        }
        texts.push_back(Spoken(word));
        if (!test_mode() && voice_.spell_out)
            for (std::string& letter : Letters(word)) texts.push_back(std::move(letter));
    }
    pc.voice().Prepare(texts);
}

void Tutor::SayAttempt(int index) {
    if (!voice_.speech_on || index < 1 || index > kMaxSetWords) return;
    pc.StopSpeech();
    pc.Say(voice_.attempt_speech[static_cast<size_t>(index)]);
}

void Tutor::SayPreviewWord(const std::string& word) {
    if (voice_.speech_on) pc.Say(Spoken(word));
}

void Tutor::SpellOutWord(const std::string& word) {
    if (!voice_.speech_on || !voice_.spell_out) return;
    std::vector<std::string> texts = Letters(word);
    texts.push_back(Spoken(word));
    for (const std::string& text : texts) {
        pc.Say(text, platform::SpeechWait::UntilSaidOrKey);
        if (pc.KeyWaiting()) return;
    }
}

void Tutor::SayWordAgain(const std::string& word) {
    if (!voice_.speech_on) return;
    pc.StopSpeech();
    pc.Say(Spoken(word));
}

void Tutor::StopSpeech() {
    if (voice_.speech_on) pc.StopSpeech();
}

}  // namespace tutor
