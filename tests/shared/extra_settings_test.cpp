// A learner's extra settings: defaults, unusable values, and unknown lines kept through a rewrite.
#include "shared/extra_settings.h"

#include <gtest/gtest.h>

#include "shared/learner.h"

namespace shared {
namespace {

// With no lines at all, name() falls back to the name passed in, and the other getters give their
// built-in values.
TEST(ExtraSettings, EmptyFileMeansEveryDefault) {
    const ExtraSettings settings = ExtraSettings::Parse("");
    EXPECT_EQ(settings.name("Ann"), "Ann");
    EXPECT_FALSE(settings.speech());
    EXPECT_EQ(settings.voice(), Voice::Rms);
    EXPECT_DOUBLE_EQ(settings.speech_rate(), 1.2);
    EXPECT_FALSE(settings.say_sentence());
    EXPECT_FALSE(settings.spell_out());
    EXPECT_FALSE(settings.puzzle_pdf());
    EXPECT_FALSE(settings.lowercase());
    EXPECT_FALSE(settings.large_print());
    EXPECT_FALSE(settings.history());
    // Defaults are not written out: only lines that were read or set reach the file.
    EXPECT_EQ(settings.Serialize(), "");
}

// An unusable value counts as if its line were absent. Every row checks all three settings, so it
// also shows that a bad line leaves the others alone.
TEST(ExtraSettings, ValuesAsWrittenAndUnusableOnesAsDefaults) {
    struct Case {
        const char* text;
        bool speech;
        Voice voice;
        double rate;
        const char* note;
    };
    // The rates 0.5 and 2.0 are taken, while 2.5 gives the default 1.2. "nan" has its own row
    // because the C library's number parser accepts it and no less-than or greater-than test
    // catches it.
    const Case cases[] = {
        {"speech=on\r\nvoice=rms\r\nspeech_rate=0.5\r\n", true, Voice::Rms, 0.5, "CR LF"},
        {"speech=on\nvoice=slt\nspeech_rate=2.0", true, Voice::Slt, 2.0, "LF, no last line end"},
        {" Speech = ON \r voice = RMS \r", true, Voice::Rms, 1.2, "CR, blanks, any case"},
        {"voice = Slt\r\n", false, Voice::Slt, 1.2, "the woman's voice, any case"},
        {"speech=yes\r\nvoice=robot\r\nspeech_rate=2.5\r\n", false, Voice::Rms, 1.2,
         "out of range"},
        {"speech_rate=1.0x\r\n", false, Voice::Rms, 1.2, "trailing junk"},
        {"speech_rate=nan\r\n", false, Voice::Rms, 1.2, "not a number"},
        {"speech\r\n=on\r\n", false, Voice::Rms, 1.2, "no key, no value"},
        {"speech=off\r\nspeech=on\r\n", false, Voice::Rms, 1.2, "the first line counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const ExtraSettings settings = ExtraSettings::Parse(c.text);
        EXPECT_EQ(settings.speech(), c.speech);
        EXPECT_EQ(settings.voice(), c.voice);
        EXPECT_DOUBLE_EQ(settings.speech_rate(), c.rate);
    }
}

// A known key is changed where it stands, so speech keeps its place; voice had no line and goes to
// the end. The comment and the unknown colour_theme survive, and LF input comes out as CR LF.
TEST(ExtraSettings, RewriteKeepsUnknownLinesAndOrder) {
    ExtraSettings settings =
        ExtraSettings::Parse("; made by hand\nname=Ann Lee\ncolour_theme=sea\nspeech=off\n");
    settings.SetOnOff(ini::kSpeech, true);
    settings.Set(ini::kVoice, "rms");
    EXPECT_EQ(settings.Serialize(),
              "; made by hand\r\nname=Ann Lee\r\ncolour_theme=sea\r\nspeech=on\r\nvoice=rms\r\n");
    // The stored name wins over the one passed in.
    EXPECT_EQ(settings.name("ANN"), "Ann Lee");
}

// These settings are on only because they are written as lines; an empty file would leave them
// off. Voice and rate get no line and so stay at their defaults.
TEST(ExtraSettings, NewLearnerGetsVoicePdfAndHistory) {
    EXPECT_EQ(ExtraSettings::ForNewLearner("Ben Okafor").Serialize(),
              "name=Ben Okafor\r\nspeech=on\r\nsay_sentence=on\r\npuzzle_pdf=on\r\nhistory=on\r\n");
}

// "Benjamin1" is cut to eight characters, so it shares its files with "BENJAMIN2"; case is ignored
// in that comparison but kept in the file name. "Ann" and "Anna" differ within the first eight.
TEST(LearnerFiles, FirstEightCharactersNameTheFiles) {
    EXPECT_EQ(LearnerFile("C:\\DATA\\", "Benjamin1", "DAT"), "C:\\DATA\\Benjamin.DAT");
    EXPECT_EQ(ExtraSettingsFileName("C:\\", "Ann"), "C:\\Ann.INI");
    EXPECT_TRUE(SameLearnerFiles("Benjamin1", "BENJAMIN2"));
    EXPECT_FALSE(SameLearnerFiles("Ann", "Anna"));
}

}  // namespace
}  // namespace shared
