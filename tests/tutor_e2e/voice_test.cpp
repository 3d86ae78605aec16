// Whole-program runs of the tutor's voice, as the learner's .INI asks for it: what is said when
// in Test mode (each attempt, the sentence form, the flash on SPACE, F2) and in Tutor mode (the
// preview and its spelling), that the voice follows `speech` and not the sound flag, and that
// with the voice off the run sounds exactly as it always has. Every clip lasts half a second
// (--speech-clip-seconds), so that the times do not depend on the speech package.
#include "tests/tutor_e2e/drill_harness.h"

namespace drill_e2e {
namespace {

const std::vector<std::string> kWords = {"cat", "dog", "sun", "hat", "pen"};
const std::vector<std::string> kHalfSecondClips = {"--speech-clip-seconds", "0.5"};

// Every sentence line of a hand-written .SEN: cat's is good; dog's has no TAB, sun's is over 160
// characters and hat's holds a control byte, so those three are skipped; pen's has no line end.
const std::string kSentences =
    "cat\tThe cat sat on the mat.\r\n"
    "dog The dog ran.\r\n" +
    std::string("sun\t") + std::string(161, 's') + "\r\n" +
    "hat\tA red\x01hat.\r\n"
    "pen\tWrite with a pen";

struct TimedSound {
    double seconds = 0;
    std::string line;
};

class VoiceTest : public DrillTest {
  protected:
    void WriteSettings(const std::string& ini) { WriteFile(File("ANN.INI"), ini); }

    // The "say" lines of the run, in order, without their times.
    static std::vector<std::string> Said(const TutorRun& run) {
        std::vector<std::string> said;
        for (const std::string& line : run.sounds)
            if (line.rfind("say ", 0) == 0) said.push_back(line);
        return said;
    }

    std::vector<TimedSound> TimedSounds() const {
        std::vector<TimedSound> sounds;
        std::istringstream log(ReadFile(dir_ / "sound.log"));
        std::string line;
        while (std::getline(log, line)) {
            const size_t blank = line.find(' ');
            sounds.push_back({std::stod(line.substr(0, blank)), line.substr(blank + 1)});
        }
        return sounds;
    }
};

// Test mode, first word: F2, a wrong answer, the flash on SPACE, the right answer; then the
// second word, and ESC.
std::string TestModeScript() {
    return StartScript() + Counter(1, 5) + "WAIT 5 F2 WAIT 5 SNAP " + Typed("cta") +
           R"k(ENTER UNTIL "Try to spell it again" SPACE WAIT 20 )k" + Typed("cat") +
           R"k(ENTER UNTIL "that one," ENTER )k" + Counter(2, 5) + "WAIT 5 ESC " + QuitScript();
}

TEST_F(VoiceTest, TestModeSaysEachAttemptTheFlashAndF2) {
    Learner ann;
    ann.test_mode = -1;
    Prepare(ann, kWords);
    WriteFile(File("WORDS.SEN"), kSentences);
    struct Case {
        const char* ini;
        std::string cat_attempt;
        const char* note;
    } cases[] = {
        {"speech=on\r\n", "say \"cat\"", "the word alone"},
        {"speech=on\r\nsay_sentence=on\r\n", "say \"cat. The cat sat on the mat. cat.\"",
         "the word in its sentence, as one say"},
        {"SPEECH = on\nsay_sentence=on\nspell_out=on\nvoice=rms\nspeech_rate=2.0",
         "say \"cat. The cat sat on the mat. cat.\"",
         "keys in any case, LF lines; spelling is for Tutor mode only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        WriteSettings(c.ini);
        const TutorRun run = Run(TestModeScript(), kHalfSecondClips);
        ASSERT_EQ(run.status, 0) << run.end().Text();
        EXPECT_EQ(Said(run), (std::vector<std::string>{c.cat_attempt, "say \"cat\"", c.cat_attempt,
                                                       "say \"cat\"", "say \"dog\""}))
            << "attempt, F2, second attempt, flash; dog's broken line is skipped";
        ASSERT_GE(run.screens.size(), 2u);
        EXPECT_EQ(run.screens[0].Columns(13, 19, 21), "...") << "F2 does not show the word";
        EXPECT_EQ(run.CountSound("beep"), 0) << "F2 is not refused";
    }
}

TEST_F(VoiceTest, SentencesComeOnlyFromUsableLines) {
    Learner ann;
    ann.test_mode = -1;
    Prepare(ann, kWords);
    WriteSettings("speech=on\r\nsay_sentence=on\r\n");
    WriteFile(File("WORDS.SEN"), kSentences);
    // Each word right at the first go, then the results.
    std::string keys = StartScript();
    const char* praise[] = {"that's one", "Two right,", "Three right", "You're up", "them all,"};
    for (int k = 1; k <= 5; ++k)
        keys +=
            Counter(k, 5) + Typed(kWords[k - 1]) + "ENTER UNTIL \"" + praise[k - 1] + "\" ENTER ";
    keys += R"k(UNTIL "Your grade is" ENTER )k" + QuitScript();
    const TutorRun run = Run(keys, kHalfSecondClips);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_EQ(Said(run), (std::vector<std::string>{"say \"cat. The cat sat on the mat. cat.\"",
                                                   "say \"dog\"", "say \"sun\"", "say \"hat\"",
                                                   "say \"pen. Write with a pen. pen.\""}))
        << "a sentence without its full stop gets one";
}

// An abbreviation is said as it is spelled, never as the word it stands for; its sentence reads
// as written.
TEST_F(VoiceTest, AWordWithoutAVowelIsSaidLetterByLetter) {
    Learner ann;
    ann.test_mode = -1;
    Prepare(ann, {"mr", "st", "sky", "hmm", "pen"});
    WriteSettings("speech=on\r\nsay_sentence=on\r\n");
    WriteFile(File("WORDS.SEN"), "mr\tMr. Lee is here.\r\n");
    const std::string keys = StartScript() + Counter(1, 5) + "WAIT 5 F2 WAIT 5 " + Typed("mr") +
                             R"k(ENTER UNTIL "(Press A Key)" ENTER )k" + Counter(2, 5) + "WAIT 5 " +
                             Typed("st") + R"k(ENTER UNTIL "(Press A Key)" ENTER )k" +
                             Counter(3, 5) + "WAIT 5 ESC " + QuitScript();
    const TutorRun run = Run(keys, kHalfSecondClips);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_EQ(Said(run), (std::vector<std::string>{"say \"m r. Mr. Lee is here. m r.\"",
                                                   "say \"m r\"", "say \"s t\"", "say \"sky\""}))
        << "y is a vowel";
}

TEST_F(VoiceTest, TutorModePreviewSaysAndSpellsTheWord) {
    Learner ann;
    Prepare(ann, kWords);
    WriteSettings("speech=on\r\nspell_out=on\r\n");
    // cat: the spelling runs to its end; dog: a key at once cuts it short after its first letter.
    const std::string keys = StartScript() + R"k(UNTIL "(Press A Key)" WAIT 60 ENTER )k" +
                             Counter(1, 5) + Typed("cat") + R"k(ENTER UNTIL "that's one" ENTER )k" +
                             R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(2, 5) + "WAIT 5 ESC " +
                             QuitScript();
    const TutorRun run = Run(keys, kHalfSecondClips);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_EQ(Said(run),
              (std::vector<std::string>{"say \"cat\"", "say \"c\"", "say \"a\"", "say \"t\"",
                                        "say \"cat\"", "say \"dog\"", "say \"d\""}));

    // The word is said as it appears, the spelling begins once the band is drawn, and each
    // letter waits for the text before it: a comes a second after the word (the word, then c).
    std::vector<double> times;
    for (const TimedSound& s : TimedSounds())
        if (s.line.rfind("say ", 0) == 0) times.push_back(s.seconds);
    ASSERT_EQ(times.size(), 7u);
    EXPECT_GT(times[1] - times[0], 0.0);
    EXPECT_LT(times[1] - times[0], 0.5) << "the band is drawn while the word is said";
    EXPECT_NEAR(times[2] - times[0], 1.0, 0.002);
    EXPECT_NEAR(times[3] - times[2], 0.5, 0.002);
    EXPECT_NEAR(times[4] - times[3], 0.5, 0.002);
}

TEST_F(VoiceTest, TheVoiceFollowsSpeechNotTheSoundFlag) {
    Learner ann;
    ann.sound = 0;
    Prepare(ann, kWords);
    WriteSettings("speech=on\r\n");
    const std::string keys = StartScript() + R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(1, 5) +
                             "b WAIT 12 SPACE WAIT 20 ESC " + QuitScript();
    const TutorRun run = Run(keys, kHalfSecondClips);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_EQ(Said(run), (std::vector<std::string>{"say \"cat\"", "say \"cat\""}))
        << "the preview and the flash";
    for (const std::string& line : run.sounds)
        EXPECT_TRUE(line.rfind("say ", 0) == 0 || line.rfind("play ", 0) == 0 ||
                    (line.rfind("tone ", 0) == 0 && line.ends_with(" 0")))
            << "no tone or beep with sound off, only silences: " << line;
}

// With `speech` off (or no .INI at all) the other voice settings and a .SEN change nothing:
// the same sound log, times and all, and the same screens.
TEST_F(VoiceTest, WithTheVoiceOffTheRunIsAsItAlwaysWas) {
    Learner ann;
    ann.test_mode = -1;
    Prepare(ann, kWords);
    const std::string keys = TestModeScript();
    const TutorRun plain = Run(keys, kHalfSecondClips);
    ASSERT_EQ(plain.status, 0) << plain.end().Text();
    const std::string plain_log = ReadFile(dir_ / "sound.log");
    EXPECT_EQ(plain.CountSound("beep"), 1) << "F2 is refused as it always was";
    EXPECT_TRUE(Said(plain).empty());

    WriteFile(File("WORDS.SEN"), kSentences);
    for (const char* ini : {"", "speech=off\r\nsay_sentence=on\r\nspell_out=on\r\nvoice=rms\r\n",
                            "speech=yes\r\n", "\x01\x02\xff garbage"}) {
        SCOPED_TRACE(ini);
        WriteSettings(ini);
        const TutorRun run = Run(keys, kHalfSecondClips);
        EXPECT_EQ(ReadFile(dir_ / "sound.log"), plain_log);
        ASSERT_EQ(run.screens.size(), plain.screens.size());
        for (size_t i = 0; i < run.screens.size(); ++i)
            EXPECT_EQ(run.screens[i].Text(), plain.screens[i].Text());
    }
}

}  // namespace
}  // namespace drill_e2e
