// Start-up: the palette flip and the title animation, word splitting and retrieval with its
// loading report, and the start-up tune feeder.
#include <string>
#include <vector>

#include "tests/tutor/kit_fixture.h"

namespace tutor_test {
namespace {

// Exercises the tutor's start-up steps one at a time on a scripted machine and checks the screen,
// the sound log and the state they leave. Retrieve writes a real list file and runs RetrieveWords
// under Ends, which gives -1 when the program goes on and a status when it ended. Start must come
// before Retrieve, and the length limits, where a test changes them, are set between the two. The
// animation and the tune feeder are called directly, with no list loaded.
class StartUp : public TutorTest {
  protected:
    // Retrieves from a word list file holding `text`; the status when it ended the program.
    int Retrieve(const std::string& text, int per_set = 10) {
        WriteFile("WORDS.LST", text);
        tutor->word_list_name = "WORDS.LST";
        Set(shared::cfg::kWordsPerSet, static_cast<int16_t>(per_set));
        Set(shared::cfg::kPlainMode, -1);
        GraphicsScreen();
        return Ends([&] { tutor->RetrieveWords(); });
    }
    // The list can hold more than word_count words, since the count is cut to whole sets; the
    // words past it are left out here.
    std::vector<std::string> Loaded() const {
        return {rooms().retrieval().word_list.begin(),
                rooms().retrieval().word_list.begin() + rooms().retrieval().word_count};
    }
};

TEST_F(StartUp, FlipPaletteAlternates) {
    Start();
    GraphicsScreen();
    struct Case {
        int before, after, palette;
    };
    // The counter is changed in place to the absolute value of n + 1, and an odd result selects
    // palette 1, an even one palette 0. So 1 becomes 2 with palette 0, and -2 becomes 1 with
    // palette 1.
    const Case cases[] = {{0, 1, 1}, {1, 2, 0}, {2, 3, 1}, {-1, 0, 0}, {-2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        int n = c.before;
        tutor->FlipPalette(n);
        EXPECT_EQ(n, c.after);
        EXPECT_EQ(pc->display().palette() & 1, c.palette);
    }
}

// The flips during the animation would leave a palette that depends on the number of frames, so
// both settings are tried to show that the configured one is put back at the end.
TEST_F(StartUp, TitleAnimationEndsOnTheConfiguredPalette) {
    for (int palette : {0, 1}) {
        SCOPED_TRACE(palette);
        Start();
        GraphicsScreen();
        Set(shared::cfg::kGraphicsPalette, static_cast<int16_t>(palette));
        tutor->TitleAnimation();
        EXPECT_EQ(pc->display().palette() & 1, palette);
        EXPECT_EQ(Columns(10, 16, 24), "LEXIVANT!");
        // 24 frames of two tones each, rising then falling.
        ASSERT_EQ(CountSounds("tone"), 48);
        // The first tone of a frame is 500 + i + f: 500 at the start, 500 + 66 + 440 = 1006 in the
        // last outward frame and 500 + 69 + 480 = 1049 in the first inward one. With two tones a
        // frame, the even places in the log hold them.
        EXPECT_EQ(host->sounds[0], "tone 500 1");
        EXPECT_EQ(host->sounds[1], "tone 37 1");
        EXPECT_EQ(host->sounds[22], "tone 1006 1");  // i = 66, f = 440
        EXPECT_EQ(host->sounds[24], "tone 1049 1");  // i = 69, f = 480
        const auto& g = pc->display().graphics();
        // A rectangle's left edge is at x = 112 - i. Outward, i goes from 0 to 66 in twelve
        // frames, and the twelfth colour of 2, 3, 1 repeated is 1. Inward, i goes from 69 down to
        // 3; after the single 0, the eleventh colour of 1, 2, 3 repeated is 2.
        EXPECT_EQ(g.Point(112 - 66, 100), 1) << "the last outward rectangle: colours 2, 3, 1, ...";
        EXPECT_EQ(g.Point(112 - 3, 75), 2)
            << "the last inward rectangle: colours 0, 1, 2, 3, 1, ...";
    }
}

TEST_F(StartUp, TitleAnimationIsSilentWithTheSoundOff) {
    Start();
    GraphicsScreen();
    Set(shared::cfg::kSoundFlag, 0);
    tutor->TitleAnimation();
    EXPECT_TRUE(host->sounds.empty());
}

TEST_F(StartUp, NextWordSplitsAtTheDelimiters) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
        const char* note;
    };
    // Rows with an empty list of words check that a line of delimiters ends the loop below at
    // once. The row with the NUL is put together from std::string parts, because a plain literal
    // would be cut off at that byte.
    const Case cases[] = {
        {"cat, dog;bird", {"cat", "dog", "bird"}, ""},
        {"abc123def", {"abc", "def"}, "digits are delimiters"},
        {"well-known it's", {"well-known", "it's"}, "hyphen and apostrophe stay"},
        {" 'tis", {"'tis"}, "an apostrophe inside a line starts a word"},
        {"a\tb\"c\fd\be" + std::string(1, '\0') + "f",
         {"a", "b", "c", "d", "e", "f"},
         "tab, quote, form feed, backspace and NUL"},
        {"ice^cream", {"ice cream"}, "a caret joins words"},
        {"(1) one (2) two", {"one", "two"}, "set numbers vanish"},
        {"\x82t\xe9", {"\x82t\xe9"}, "bytes from 128 up belong to words"},
        {"1, 2; 3.", {}, "nothing but delimiters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Start();
        std::vector<std::string> words;
        // NextWord keeps its place in the line between calls: the line is handed over once, an
        // empty argument asks for the next word, and an empty result means that none are left.
        for (std::string w = tutor->NextWord(c.line); !w.empty(); w = tutor->NextWord(""))
            words.push_back(w);
        EXPECT_EQ(words, c.words);
    }
}

TEST_F(StartUp, RetrievalKeepsWordsWithinTheLimits) {
    Start();
    Set(shared::cfg::kMinWordLength, 3);
    Set(shared::cfg::kMaxWordLength, 5);
    // Both limits are inclusive: cat with 3 letters and horse with 5 stay, at with 2 and horses
    // with 6 go. The blank line and the line that starts with an apostrophe add nothing, and a
    // repeated word is kept twice. Three words at 3 a set make one set.
    ASSERT_EQ(Retrieve("at cat horse horses\r\n\r\n'skipped comment line\r\nhorse", 3), -1);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"cat", "horse", "horse"}))
        << "the last line has no line end";
    EXPECT_EQ(rooms().retrieval().number_of_sets, "1");
}

TEST_F(StartUp, LoadingReport) {
    Start();
    std::vector<std::string> words;
    for (int i = 0; i < 25; ++i)
        words.push_back("word" + std::string(1, static_cast<char>('a' + i)));
    ASSERT_EQ(Retrieve(WordLines(words)), -1);
    EXPECT_EQ(Columns(4, 11, 31), "Retrieving words from");
    EXPECT_EQ(Columns(6, 17, 25), "WORDS.LST");
    EXPECT_EQ(Columns(8, 11, 30), "of at least 2 chars,");
    EXPECT_EQ(Columns(10, 8, 33), "and a maximum of 12 chars.");
    EXPECT_EQ(Columns(12, 7, 34), "Memory available for maximum");
    EXPECT_EQ(Columns(13, 14, 27), "of 4000 words.");
    // The report gives the number of words that matched, 25, while the count kept afterwards is
    // 20, two whole sets of 10.
    EXPECT_EQ(Columns(18, 17, 24), "25 Words");
    EXPECT_EQ(Columns(20, 13, 29), "matched criteria,");
    EXPECT_EQ(Columns(22, 19, 21), "Ann");
    EXPECT_EQ(Columns(24, 15, 27), "(Press A Key)");
    EXPECT_EQ(rooms().retrieval().word_count, 20) << "cut to whole sets";
    EXPECT_EQ(rooms().retrieval().number_of_sets, "2");
    EXPECT_FALSE(rooms().retrieval().memory_limited);
}

TEST_F(StartUp, ShortMemoryLimitsTheCapacity) {
    Start();
    // After 1000 bytes held back, 20 bytes a word leave room for 1500, below the usual 4000. The
    // file offers 2000, so reading has to stop early, and 1500 is already a whole number of sets.
    rooms().retrieval().free_text_memory_bytes = 1500 * 20 + 1000;
    std::vector<std::string> words(2000, "word");
    ASSERT_EQ(Retrieve(WordLines(words)), -1);
    EXPECT_TRUE(rooms().retrieval().memory_limited);
    EXPECT_EQ(rooms().retrieval().word_capacity, 1500);
    EXPECT_EQ(rooms().retrieval().word_count, 1500);
    EXPECT_EQ(Columns(13, 14, 27), "of 1500 words.");
    EXPECT_EQ(Columns(18, 15, 26), "Memory full!");
    EXPECT_EQ(Columns(20, 13, 27), "1500 retrieved,");
}

TEST_F(StartUp, AFullListStopsAtTheCapacityAndKeepsTheFace) {
    Start();
    // More words than the usual capacity of 4000; at 10 a set the ones kept make 400 sets.
    std::vector<std::string> words(4500, "word");
    ASSERT_EQ(Retrieve(WordLines(words)), -1);
    EXPECT_EQ(rooms().retrieval().word_count, 4000);
    EXPECT_EQ(rooms().retrieval().number_of_sets, "400");
    EXPECT_FALSE(ScreenShows("Words")) << "only the strip at the foot is cleared";
}

TEST_F(StartUp, UnusableListsEndWithAMessage) {
    struct Case {
        int words, per_set, min_length, max_length;
        const char* message;
    };
    // Sizes of 0 and -5 cannot divide a list into sets, and they get the same message as a list
    // that is too short. With a minimum of 8 and a maximum of 3 no length fits, so nothing is
    // loaded. For 25 the 30 words would fill a set, so it is the size itself that is refused.
    const Case cases[] = {
        {9, 10, 2, 12, "Not enough words in file for complete set"},
        {30, 0, 2, 12, "Not enough words in file for complete set"},
        {30, -5, 2, 12, "Not enough words in file for complete set"},
        {30, 10, 8, 3, "Not enough words in file for complete set"},
        {30, 25, 2, 12, "Words per set must be from 1 to 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.words) + " words, " + std::to_string(c.per_set) + " a set");
        // The key comes only once the message shows: a wrong one leaves the script stuck (3).
        Start("UNTIL \"" + std::string(c.message) + "\" ENTER");
        Set(shared::cfg::kMinWordLength, static_cast<int16_t>(c.min_length));
        Set(shared::cfg::kMaxWordLength, static_cast<int16_t>(c.max_length));
        EXPECT_EQ(
            Retrieve(WordLines(std::vector<std::string>(static_cast<size_t>(c.words), "word")),
                     c.per_set),
            0);
        EXPECT_TRUE(ScreenShows("Returning to Main Menu..."));
        // Ending here means handing over to the menu program. The check must be an ASSERT, as the
        // next line reads the optional value.
        ASSERT_TRUE(pc->next_program().has_value());
        EXPECT_EQ(pc->next_program()->dos_name, "C:\\LEXI");
    }
}

TEST_F(StartUp, TuneFeederPlaysOnlyWithSoundExactlyOn) {
    struct Case {
        int16_t sound, plain;
        bool finished;
        bool plays;
    };
    // Both flags count as set only at exactly -1: a sound value of 1 stays silent though it is not
    // zero, and a plain value of 1 does not stop the tune. Finished tunes stay silent even with
    // the right flags.
    const Case cases[] = {
        {-1, 0, false, true},   {1, 0, false, false}, {0, 0, false, false},
        {-1, -1, false, false}, {-1, 0, true, false}, {-1, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sound) + " " + std::to_string(c.plain));
        Start();
        Set(shared::cfg::kSoundFlag, c.sound);
        Set(shared::cfg::kPlainMode, c.plain);
        rooms().tunes().tunes_finished = c.finished;
        tutor->TuneStep();
        EXPECT_EQ(!host->sounds.empty(), c.plays);
    }
}

TEST_F(StartUp, TuneFeederGoesFromTuneSevenToTuneOne) {
    Start();
    // Places the feeder at the last phrase of tune 7, so that the next feed has to wrap to tune 1
    // and not go on to 8.
    rooms().tunes().tune_started = true;
    rooms().tunes().tune_number = 7;
    rooms().tunes().tune_line = 8;
    rooms().tunes().tune_phrase = 0;
    tutor->TuneStep();
    EXPECT_EQ(rooms().tunes().last_phrase, "l4gl4dl4el4el2dl4bl4bl4al4al1gp4p4");
    // Let the queue run dry before the next feed.
    pc->Sleep(30);
    // Emptied so that the places checked below count from the second feed.
    host->sounds.clear();
    tutor->TuneStep();
    EXPECT_EQ(rooms().tunes().tune_number, 1);
    EXPECT_EQ(rooms().tunes().last_phrase, "G8e8g4g8e8g4");
    ASSERT_GE(host->sounds.size(), 3u);
    EXPECT_EQ(host->sounds[1], "play bg \"o3\"");
}

TEST_F(StartUp, TuneFeederWaitsWhileTheQueueIsFull) {
    Start();
    tutor->TuneStep();
    const std::string first = rooms().tunes().last_phrase;
    const size_t sounds = host->sounds.size();
    tutor->TuneStep();
    EXPECT_EQ(host->sounds.size(), sounds) << "a phrase is still queued";
    EXPECT_EQ(rooms().tunes().last_phrase, first);
    // The test does not fix which tune comes first, just that its number is within 1 to 7.
    EXPECT_GE(rooms().tunes().tune_number, 1);
    EXPECT_LE(rooms().tunes().tune_number, 7);
}

}  // namespace
}  // namespace tutor_test
