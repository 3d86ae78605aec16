// The speaker's timing: how long statements make their callers wait, what sounds when, and how
// the background queue counts and limits notes.
#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "platform/mml.h"

namespace platform {
namespace {

// A time far beyond the end of anything played here, so that a range up to it takes in all
// segments.
constexpr double kForever = 1e9;

std::vector<SoundSegment> All(const Speaker& speaker) {
    return speaker.SegmentsBetween(0, kForever);
}

// Play returns the time at which its caller may go on; with a start at 0 that is the length of the
// wait. A whole note lasts 240 / tempo seconds, so a quarter at tempo 120 is 240 / 120 / 4 = 0.5.
// Settings out of range leave the old value in force, and a note with such a length still plays,
// at the default one.
TEST(SpeakerPlay, ForegroundWaitsForTheWholeString) {
    struct Case {
        const char* mml;
        double seconds;
        const char* note;
    } cases[] = {
        {"C", 0.5, "quarter note at the default tempo 120"},
        {"c4", 0.5, "lower case, explicit length"},
        {"C4.", 0.75, "dot: half as long again"},
        {"C4..", 1.125, "each dot multiplies by 1.5"},
        {"L8C", 0.25, "L sets the default length"},
        {"L8C4", 0.5, "a length after the letter overrides L"},
        {"C8C", 0.75, "the override holds for that note only"},
        {"L1C", 2.0, "whole note"},
        {"L64C", 240.0 / 120 / 64, "shortest length"},
        {"T60C", 1.0, "tempo"},
        {"T255L1C", 240.0 / 255, "fastest tempo"},
        {"T32C", 240.0 / 32 / 4, "slowest tempo"},
        {"T31C", 0.5, "tempo below 32 ignored"},
        {"T256C", 0.5, "tempo above 255 ignored"},
        {"L0C", 0.5, "length 0 ignored"},
        {"L65C", 0.5, "length above 64 ignored"},
        {"C0", 0.5, "a note's length out of range falls back to L"},
        {"C99999999999", 0.5, "a huge number is out of range, not wrapped"},
        {"P4", 0.5, "pause"},
        {"P2.", 1.5, "dotted pause"},
        {"P0", 0, "pause length 0 ignored"},
        {"N0", 0.5, "N0 rests for the default length"},
        {"L2N37", 1.0, "N plays at the default length"},
        {"N85", 0, "note number above 84 ignored"},
        {" c ; d;e ", 1.5, "blanks and semicolons skipped"},
        {"C#D+E-", 1.5, "sharps and flats take no time of their own"},
        {"T", 0, "a command without its number does nothing"},
        {"XYZ!", 0, "unknown characters skipped"},
        {"MBC", 0, "background: the caller goes on at once"},
        {"MBCMFD", 1.0, "a foreground note waits behind the queued one"},
        {"CMB", 0.5, "the note played in the foreground is waited for"},
        {"", 0, "empty string"},
    };
    // A new speaker for each row keeps tempo, length and mode from leaking into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mml) + ": " + c.note);
        Speaker speaker;
        EXPECT_NEAR(speaker.Play(0, c.mml), c.seconds, 1e-9);
    }
}

// Twelve numbers make an octave and N34 is 440 Hz, so a number n sounds at 440 * 2^((n - 34) /
// 12). O3C is 3 * 12 + 1 = 37, three steps up, or 523.251 Hz. O0C- lies one step below N1 and must
// sound at 61.735 Hz, although N0 written as a number is a rest.
TEST(SpeakerPlay, PitchFollowsNoteNumbers) {
    struct Case {
        const char* mml;
        double frequency_hz;
        const char* note;
    } cases[] = {
        {"O2A", 440.0, "N34 is 440 Hz"},
        {"N34", 440.0, "by number"},
        {"O3C", 523.251, "N37"},
        {"N1", 65.406, "lowest note"},
        {"N84", 7902.13, "highest note"},
        {"C", 1046.50, "the default octave is 4"},
        {"O2A#", 466.164, "sharp"},
        {"O2A+", 466.164, "plus is a sharp too"},
        {"O2B-", 466.164, "flat"},
        {"O0<C", 65.406, "< stops at octave 0"},
        {"O6>C", 4186.01, "> stops at octave 6"},
        {"O3>C", 1046.50, "> raises an octave"},
        {"O7C", 1046.50, "octave 7 ignored"},
        {"o2a", 440.0, "lower-case commands"},
        {"O0C-", 61.735, "a flat below N1 gives the pitch below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mml) + ": " + c.note);
        Speaker speaker;
        speaker.Play(0, c.mml);
        const auto segments = All(speaker);
        ASSERT_FALSE(segments.empty());
        // The tolerance grows with the pitch because the expected values are rounded to five or
        // six digits.
        EXPECT_NEAR(segments[0].frequency_hz, c.frequency_hz, c.frequency_hz * 1e-5);
    }
}

// A note fills its full time, but only part of it sounds: 7/8 of half a second is 0.4375, and the
// remaining 0.0625 is a silent segment. Legato leaves no such remainder.
TEST(SpeakerPlay, ArticulationSplitsSoundAndSilence) {
    struct Case {
        const char* mml;
        double sounding_s;
        const char* note;
    } cases[] = {
        {"C", 0.5 * 7 / 8, "normal by default"},
        {"MNC", 0.5 * 7 / 8, "normal"},
        {"MLC", 0.5, "legato: all of it"},
        {"MSC", 0.5 * 3 / 4, "staccato"},
        {"MSMNC", 0.5 * 7 / 8, "the last articulation wins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mml) + ": " + c.note);
        Speaker speaker;
        EXPECT_NEAR(speaker.Play(0, c.mml), 0.5, 1e-9) << "articulation never changes the time";
        const auto segments = All(speaker);
        ASSERT_FALSE(segments.empty());
        EXPECT_GT(segments[0].frequency_hz, 0);
        EXPECT_NEAR(segments[0].duration_s, c.sounding_s, 1e-9);
        // Whatever follows the sounding part has to be silent; for legato there may be nothing to
        // check.
        for (size_t i = 1; i < segments.size(); ++i) EXPECT_EQ(segments[i].frequency_hz, 0);
    }
}

TEST(SpeakerPlay, RestsAreSilentAndWhole) {
    for (const char* mml : {"P4", "N0"}) {
        SCOPED_TRACE(mml);
        Speaker speaker;
        speaker.Play(0, mml);
        const auto segments = All(speaker);
        ASSERT_EQ(segments.size(), 1u) << "a rest has no articulation tail";
        EXPECT_EQ(segments[0].frequency_hz, 0);
        // The flag separates a written rest from the silence after a note: QueuedNotes counts the
        // first while it waits and not the second.
        EXPECT_TRUE(segments[0].counts_as_note);
    }
}

// Each of the first three dots multiplies the length by 1.5, giving 1.5 * 1.5 * 1.5 = 3.375; from
// the fourth on nothing is added, so 2000 dots cannot make a note endless.
TEST(MusicMacro, DotsLengthenANoteAFewTimesAndNoMore) {
    struct Case {
        int dots;
        double times_plain;
    } cases[] = {{1, 1.5}, {2, 2.25}, {3, 3.375}, {4, 3.375}, {2000, 3.375}};
    MmlState plain_state;
    const double plain = ParseMml("L4C", plain_state).at(0).duration_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dots);
        for (const std::string note : {"C", "P4", "N20"}) {
            SCOPED_TRACE(note);
            MmlState state;
            // The D behind the dots shows that all of them were consumed and that the longer time
            // stays with its own note. L4 sets a length but makes no event, which leaves two.
            const auto events =
                ParseMml("L4" + note + std::string(static_cast<size_t>(c.dots), '.') + "D", state);
            ASSERT_EQ(events.size(), 2u) << "the dots past the few are read and ignored";
            EXPECT_DOUBLE_EQ(events[0].duration_s, plain * c.times_plain) << note;
            EXPECT_DOUBLE_EQ(events[1].duration_s, plain);
        }
    }
}

// The second string starts when the first lets its caller go on, and the expected value is a time
// from 0, not a duration. After C8 that is 0.25 + 0.5; after MBC the caller is free at 0, but MFC
// still waits for the queued C and ends at 1.0.
TEST(SpeakerPlay, SettingsPersistBetweenStrings) {
    struct Case {
        const char* first;
        const char* second;
        double seconds;
        const char* note;
    } cases[] = {
        {"T60", "C", 1.0, "tempo"},
        {"L8", "C", 0.25, "length"},
        {"MBC", "C", 0, "background mode"},
        {"MBC", "MFC", 1.0, "foreground again, behind the queue"},
        {"C8", "C", 0.25 + 0.5, "a note's own length does not persist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second + ": " + c.note);
        Speaker speaker;
        const double first_end = speaker.Play(0, c.first);
        EXPECT_NEAR(speaker.Play(first_end, c.second), c.seconds, 1e-9);
    }
}

TEST(SpeakerPlay, OctaveAndArticulationPersistBetweenStrings) {
    Speaker speaker;
    // This string holds settings only and makes no sound, so the one segment found later comes
    // from the A.
    speaker.Play(0, "O2MLMB");
    speaker.Play(0, "A");
    const auto segments = All(speaker);
    ASSERT_EQ(segments.size(), 1u) << "legato leaves no silent tail";
    EXPECT_NEAR(segments[0].frequency_hz, 440.0, 1e-6);
    EXPECT_TRUE(speaker.background());
}

// A note waits as long as its start lies ahead. At 0.5 the rest has just begun and no longer
// counts, which leaves only D.
TEST(SpeakerQueue, CountsWaitingNotesOnly) {
    Speaker speaker;
    EXPECT_EQ(speaker.QueuedNotes(0), 0) << "before anything is played";
    speaker.Play(0, "MB C P4 D");  // C 0-0.5 (sounds to 0.4375), rest 0.5-1, D 1-1.5
    struct Case {
        double at_s;
        int queued;
        const char* note;
    } cases[] = {
        {0, 2, "the first note is sounding, the rest and D wait"},
        {0.45, 2, "C's silent tail is not a note"},
        {0.5, 1, "the rest counts while it waits"},
        {1.0, 0, "the last note sounding"},
        {1.45, 0, "its tail"},
        {5.0, 0, "all played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(speaker.QueuedNotes(c.at_s), c.queued);
    }
}

// Play holds its caller until at most 32 notes wait behind the sounding one. With 40 notes the
// eighth must have begun, after seven notes of half a second, so the caller goes on at 3.5.
TEST(SpeakerQueue, BackgroundHoldsThirtyTwoWaitingNotes) {
    struct Case {
        int notes;
        double wait_until_s;
        const char* note;
    } cases[] = {
        {32, 0, "well within the queue"},
        {33, 0, "one sounding and 32 waiting"},
        {34, 0.5, "one too many: wait for the first note to end"},
        {40, 3.5, "room once the eighth note sounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Speaker speaker;
        std::string mml = "MB";
        for (int i = 0; i < c.notes; ++i) mml += "C";
        const double until = speaker.Play(0, mml);
        EXPECT_NEAR(until, c.wait_until_s, 1e-9);
        // The bound is checked at the very moment the caller is let go, when the queue is at its
        // fullest for it.
        EXPECT_LE(speaker.QueuedNotes(until), kBackgroundQueueNotes);
    }
}

// MB holds for Tone as well. Each tone lasts kTicksPerSecond ticks, one second, so of 34 asked for
// at time 0 the last is accepted when the first ends, at 1.0.
TEST(SpeakerQueue, TonesFillTheQueueToo) {
    Speaker speaker;
    speaker.Play(0, "MB");
    double until = 0;
    for (int i = 0; i < 34; ++i) until = speaker.Tone(0, 440, kTicksPerSecond);
    EXPECT_NEAR(until, 1.0, 1e-9);
}

// At about 18.2065 ticks a second, one tick is 1 / 18.2065 = 0.054925 seconds. No string has set
// MB, so Tone returns the time its sound ends.
TEST(SpeakerTone, DurationIsInClockTicks) {
    Speaker speaker;
    EXPECT_NEAR(speaker.Tone(0, 440, 18.2065), 1.0, 1e-4);
    EXPECT_NEAR(speaker.Tone(1.0, 440, 1), 1.0 + 0.054925, 1e-6);
}

// A frequency outside the range is moved to the nearer limit, also when negative, and still sounds
// as one segment; 37 and 32767 pass unchanged.
TEST(SpeakerTone, FrequencyStaysInTheSpeakersRange) {
    struct Case {
        double asked_hz;
        double sounded_hz;
    } cases[] = {{10, kMinToneHz}, {37, 37}, {32767, 32767}, {40000, kMaxToneHz}, {-5, kMinToneHz}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked_hz);
        Speaker speaker;
        speaker.Tone(0, c.asked_hz, 1);
        ASSERT_EQ(All(speaker).size(), 1u);
        EXPECT_EQ(All(speaker)[0].frequency_hz, c.sounded_hz);
    }
}

// At 0.2 the first C is still sounding. The zero-length tone cuts it there, drops the notes behind
// it and returns the time it was given, in spite of the full queue.
TEST(SpeakerTone, DurationZeroSilencesAndEmptiesTheQueue) {
    Speaker speaker;
    speaker.Play(0, "MB CDEFG");
    EXPECT_EQ(speaker.Tone(0.2, 100, 0), 0.2);
    EXPECT_EQ(speaker.QueuedNotes(0.2), 0);
    // Segments already played stay on record, so the check is that none reaches past the cut; the
    // small margin allows for rounding in the sum.
    for (const SoundSegment& s : All(speaker)) EXPECT_LE(s.start_s + s.duration_s, 0.2 + 1e-12);
    EXPECT_NEAR(speaker.Play(0.2, "MFC"), 0.7, 1e-9) << "the next note starts at once";
}

// Beep takes no mode of its own. In the foreground it returns the time its sound ends; once a
// string has set MB it returns the time passed in, and beeps line up in the same queue as notes.
TEST(SpeakerBeep, FollowsTheMusicMode) {
    Speaker speaker;
    EXPECT_NEAR(speaker.Beep(0), kBeepSeconds, 1e-12);
    ASSERT_EQ(All(speaker).size(), 1u);
    EXPECT_EQ(All(speaker)[0].frequency_hz, kBeepHz);
    speaker.Play(1, "MB");
    EXPECT_EQ(speaker.Beep(1), 1);
    EXPECT_EQ(speaker.Beep(1), 1);
    EXPECT_EQ(speaker.QueuedNotes(1), 1) << "the second beep waits behind the first";
}

}  // namespace
}  // namespace platform
