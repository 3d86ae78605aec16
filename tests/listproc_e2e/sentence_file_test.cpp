// The sentence file that the processor writes beside every word list: each word with the first
// sentence of the text that it occurs in, byte for byte, on texts that put the sentence rules to
// the test.
#include "shared/sentence_file.h"

#include <gtest/gtest.h>

#include <cctype>

#include "harness.h"

namespace listproc_e2e {
namespace {

// Runs the list processor on small texts through the harness and compares the WORDS.SEN it leaves
// with lines built by hand. Each test makes its own Lexi001, writes a configuration and story.txt,
// launches the program with a key script, and reads the result back. The file takes its name from
// the word list, so words.lst gives WORDS.SEN. Most checks compare the whole file, so line order,
// tabs and line ends count as much as the words; the long-sentence test parses the file and looks
// words up instead.
constexpr const char* kAnswerAndEnd = "UNTIL \"Y/N\" y UNTIL \"(Press A Key)\" SPACE";

// Builds the expected file: word, tab, sentence, CR LF, in the order given. The last line ends in
// CR LF too, and an empty list gives an empty string. Nothing is sorted here, so the order in
// which a test lists its pairs is part of what it checks.
std::string Lines(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::string bytes;
    for (const auto& [word, sentence] : lines) bytes += word + "\t" + sentence + "\r\n";
    return bytes;
}

// The launch asks for no special order, so the expected words stand in alphabetical order. A
// repeated word keeps one line: in the first case "the" has "The cat sat." although "The big hen"
// comes later. The one-letter words "A", "J" and "K" and the figure 2 have no line of their own.
TEST(ProcessorSentences, EachWordWithTheFirstSentenceItOccursIn) {
    // The cut in the last case can be worked out: "One two three" is 13 characters, 28 times "
    // word" is 140 and the dots are 3, so 156 in all. A 29th word would make 161, one over the
    // limit of 160. In the heading case "hen" first stands in "The Red Hen", yet takes the wheat
    // sentence, while "red" has nothing but the heading to take.
    struct Case {
        std::string text;
        std::string sentences;
        const char* note;
    } cases[] = {
        {"The cat sat. A dog ran!  Is it red?\r\n"
         "The big hen\r\n"
         "went home.\r\n",
         Lines({{"big", "The big hen went home."},
                {"cat", "The cat sat."},
                {"dog", "A dog ran!"},
                {"hen", "The big hen went home."},
                {"home", "The big hen went home."},
                {"is", "Is it red?"},
                {"it", "Is it red?"},
                {"ran", "A dog ran!"},
                {"red", "Is it red?"},
                {"sat", "The cat sat."},
                {"the", "The cat sat."},
                {"went", "The big hen went home."}}),
         "several sentences on a line, one over two lines"},
        {"Mr. Smith met Dr. Jones. J. K. Rowling wrote it.\n"
         "She said \"Go home.\"  Then she left.",
         Lines({{"dr", "Mr. Smith met Dr. Jones."},
                {"go", "She said \"Go home.\""},
                {"home", "She said \"Go home.\""},
                {"it", "J. K. Rowling wrote it."},
                {"jones", "Mr. Smith met Dr. Jones."},
                {"left", "Then she left."},
                {"met", "Mr. Smith met Dr. Jones."},
                {"mr", "Mr. Smith met Dr. Jones."},
                {"rowling", "J. K. Rowling wrote it."},
                {"said", "She said \"Go home.\""},
                {"she", "She said \"Go home.\""},
                {"smith", "Mr. Smith met Dr. Jones."},
                {"then", "Then she left."},
                {"wrote", "J. K. Rowling wrote it."}}),
         "a title's or an initial's full stop ends no sentence; closing quotes stay with it"},
        {"The Red Hen\r\n"
         "\r\n"
         "The hen found some wheat.\r\n"
         "MR. FOX\r\n"
         "\r\n"
         "The end",
         Lines({{"end", "The end"},
                {"found", "The hen found some wheat."},
                {"fox", "MR. FOX"},
                {"hen", "The hen found some wheat."},
                {"mr", "MR. FOX"},
                {"red", "The Red Hen"},
                {"some", "The hen found some wheat."},
                {"the", "The hen found some wheat."},
                {"wheat", "The hen found some wheat."}}),
         "a word only in a heading takes the heading; any other its first real sentence"},
        {"One\ttwo   three" + Repeat(" word", 40) +
             ".\r\n"
             "The fox\r\n"
             "'a comment line ends what went before\r\n"
             "ran off 2 times.\r\n",
         Lines({{"fox", "The fox"},
                {"off", "ran off 2 times."},
                {"one", "One two three" + Repeat(" word", 28) + "..."},
                {"ran", "ran off 2 times."},
                {"the", "The fox"},
                {"three", "One two three" + Repeat(" word", 28) + "..."},
                {"times", "ran off 2 times."},
                {"two", "One two three" + Repeat(" word", 28) + "..."},
                {"word", "One two three" + Repeat(" word", 28) + "..."}}),
         "blanks folded, 160 characters at most with the cut marked, cut at a word, a comment line "
         "as a break"},
    };
    // The note goes into the trace because the texts are too long to tell from a failure message
    // which case broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Lexi001 lexi;
        lexi.WriteConfig(5);
        lexi.Write("story.txt", c.text);
        // The script waits for the Y/N question before it answers, and for the closing prompt
        // before it presses the space bar, so the run reaches its own end.
        const RunResult run = lexi.Run(Lexi001::Launch("story.txt", "words.lst"), kAnswerAndEnd);
        // A failed status does not stop the case, so the comparison of the file below is still
        // reported with it.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(lexi.Read("WORDS.SEN"), c.sentences);
    }
}

// Dialogue: a closing quote ends a sentence only when what follows starts a new one, on the
// same line or the next.
TEST(ProcessorSentences, DialogueStaysWithTheWordsThatSayWhoSpoke) {
    Lexi001 lexi;
    lexi.WriteConfig(5);
    // Each line tries one way a quote can end. "Run!" closes its line, but "cried" has a small
    // letter, so the sentence runs on over the line break; "Why?" is followed by "Ben" with a
    // capital and stands alone. "Stop." comes before a blank line and still counts as a sentence's
    // end, and "Fin" has no full stop at all.
    lexi.Write("story.txt",
               "\"Can I come too?\" she asked. \"Yes!\" said Mum.\r\n"
               "\"Run!\"\r\n"
               "cried Tom. \"Why?\"\r\n"
               "Ben went home.\r\n"
               "He said \"Stop.\"\r\n"
               "\r\n"
               "Fin\r\n");
    // The 1 at the end asks for the words in the order of the text, so the expected lines can be
    // read alongside the story. "Said" keeps Mum's sentence, as "He said" comes later.
    lexi.Run(Lexi001::Launch("story.txt", "words.lst", 1), kAnswerAndEnd);
    EXPECT_EQ(lexi.Read("WORDS.SEN"), Lines({{"can", "\"Can I come too?\" she asked."},
                                             {"come", "\"Can I come too?\" she asked."},
                                             {"too", "\"Can I come too?\" she asked."},
                                             {"she", "\"Can I come too?\" she asked."},
                                             {"asked", "\"Can I come too?\" she asked."},
                                             {"yes", "\"Yes!\" said Mum."},
                                             {"said", "\"Yes!\" said Mum."},
                                             {"mum", "\"Yes!\" said Mum."},
                                             {"run", "\"Run!\" cried Tom."},
                                             {"cried", "\"Run!\" cried Tom."},
                                             {"tom", "\"Run!\" cried Tom."},
                                             {"why", "\"Why?\""},
                                             {"ben", "Ben went home."},
                                             {"went", "Ben went home."},
                                             {"home", "Ben went home."},
                                             {"he", "He said \"Stop.\""},
                                             {"stop", "He said \"Stop.\""},
                                             {"fin", "Fin"}}))
        << "a capital after the quote starts a new sentence, a small letter goes on; a quote "
           "before a blank line ends a real sentence";
}

// A long sentence: a word takes a later sentence that is short enough whole, and else the
// clauses around it, with the cuts marked and the word never left out.
TEST(ProcessorSentences, ALongSentenceGivesTheClausesAroundTheWord) {
    const std::string verse =
        "And God said, Let there be lights in the firmament of the heaven to divide the day from "
        "the night; and let them be for signs, and for seasons, and for days, and years: and let "
        "them be for lights in the firmament of the heaven to give light upon the earth: and it "
        "was so.";
    // If the verse were shortened to near the limit, it would fit whole or nearly so and the
    // clause checks below would prove nothing; the test stops here instead.
    ASSERT_GT(verse.size(), shared::kMaxSentenceLength + 100);
    Lexi001 lexi;
    lexi.WriteConfig(5);
    // The second line offers short whole sentences to words that the verse has too, such as "day".
    // The third is 3 + 60 × 5 + 8 = 311 characters without a comma, so it has no clause to cut at.
    lexi.Write("story.txt", verse + "\r\nAnd the evening and the morning were the fourth day.\r\n" +
                                "One" + Repeat(" long", 60) + " dragon.\r\n");
    lexi.Run(Lexi001::Launch("story.txt", "words.lst"), kAnswerAndEnd);
    const shared::SentenceFile file = shared::ParseSentenceFile(lexi.Read("WORDS.SEN"));
    EXPECT_EQ(file.skipped, 0);
    // A word that is not in the file comes back as "(none)", so a missing line fails its
    // comparison with readable text instead of following a null pointer.
    auto sentence = [&](const char* word) {
        const std::string* found = shared::FindSentence(file, word);
        return found ? *found : std::string("(none)");
    };
    EXPECT_EQ(sentence("day"), "And the evening and the morning were the fourth day.")
        << "the later sentence, whole";
    // From "Let" to "years" is 152 characters, and the dots at both ends make 158. Taking in "And
    // God said, " as well would need 14 more and save the 3 leading dots, which gives 169. The
    // colon after "years" gives way to the dots.
    EXPECT_EQ(sentence("days"),
              "...Let there be lights in the firmament of the heaven to divide the day from the "
              "night; and let them be for signs, and for seasons, and for days, and years...");
    // This piece starts where the verse does, so there are no dots in front: 155 characters and 3
    // dots make 158. Adding ", and years" would bring it to 169.
    EXPECT_EQ(sentence("god"),
              "And God said, Let there be lights in the firmament of the heaven to divide the "
              "day from the night; and let them be for signs, and for seasons, and for days...");
    // The piece runs to the verse's own full stop, so the dots stand in front alone. It is 147
    // characters long; the clause before it, "and let them be for signs, ", would add 27.
    EXPECT_EQ(sentence("so"),
              "...and for seasons, and for days, and years: and let them be for lights in the "
              "firmament of the heaven to give light upon the earth: and it was so.");
    // The length is 3 + 29 × 5 + 7 = 155. The text kept lies before the word, since "dragon." ends
    // its sentence.
    EXPECT_EQ(sentence("dragon"), "..." + Repeat("long ", 29) + "dragon.")
        << "a clause too long, cut at blanks about the word";
    // These two rules hold for whatever words the texts give, including those not looked up above:
    // the length limit counts the dots, and the cut must leave the word in.
    for (const shared::SentenceLine& line : file.lines) {
        SCOPED_TRACE(line.word);
        EXPECT_LE(line.sentence.size(), shared::kMaxSentenceLength);
        std::string lower = line.sentence;
        // The file has its words in small letters but the sentences keep their capitals, so "god"
        // would not be found in "And God said" without this. The cast is needed because tolower is
        // undefined for a negative char.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(lower.find(line.word), std::string::npos) << line.sentence;
    }
}

// Two launches on one text. The first checks that the sentence file follows the order chosen for
// the word list, the second what happens when both files would have the same name.
TEST(ProcessorSentences, FollowsTheListsOrderAndNeverTakesTheListsPlace) {
    Lexi001 lexi;
    lexi.WriteConfig(5);
    lexi.Write("story.txt", "Zoe ate. Bob sat.\r\n");
    lexi.Run(Lexi001::Launch("story.txt", "words.lst", 1), kAnswerAndEnd);
    // In alphabetical order "ate" would come first, so "zoe" at the top shows that the order of
    // the text was kept.
    EXPECT_EQ(
        lexi.Read("WORDS.SEN"),
        Lines({{"zoe", "Zoe ate."}, {"ate", "Zoe ate."}, {"bob", "Bob sat."}, {"sat", "Bob sat."}}))
        << "input order";

    // A word list that is itself named .SEN keeps its word list.
    lexi.Run(Lexi001::Launch("story.txt", "lists.sen"), kAnswerAndEnd);
    // Two empty lines are how the word list opens. A sentence file would open with a word and a
    // tab, here "ate" and its tab, so four bytes are enough to tell which of the two was written.
    EXPECT_EQ(lexi.Read("LISTS.SEN").substr(0, 4), "\r\n\r\n");
}

}  // namespace
}  // namespace listproc_e2e
