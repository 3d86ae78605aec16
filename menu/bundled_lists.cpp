// The bundled word lists, written out from memory of the public lists and each checked against
// its published count by the tests.
#include "menu/bundled_lists.h"

#include "menu/folder.h"
#include "menu/learners.h"
#include "menu/word_list_words.h"
#include "shared/sentence_file.h"
#include "shared/word_list_words.h"

namespace menu {

// The table is built on the first call and then shared by every caller. The reference stays valid
// until the program ends, and the views in it point at string literals, so neither needs copying
// to be kept. The order of the entries is the order in which SeedDataFolder writes the files.
const std::vector<BundledList>& BundledLists() {
    static const std::vector<BundledList> lists = {
        {"DOLCHPP.LST",
         "Dolch sight words: pre-primer",
         {"a",     "and",  "away",  "big",  "blue", "can", "come", "down",  "find",   "for",
          "funny", "go",   "help",  "here", "I",    "in",  "is",   "it",    "jump",   "little",
          "look",  "make", "me",    "my",   "not",  "one", "play", "red",   "run",    "said",
          "see",   "the",  "three", "to",   "two",  "up",  "we",   "where", "yellow", "you"}},
        {"DOLCHPR.LST",
         "Dolch sight words: primer",
         {"all",    "am",     "are",   "at",   "ate",  "be",    "black", "brown", "but",
          "came",   "did",    "do",    "eat",  "four", "get",   "good",  "have",  "he",
          "into",   "like",   "must",  "new",  "no",   "now",   "on",    "our",   "out",
          "please", "pretty", "ran",   "ride", "saw",  "say",   "she",   "so",    "soon",
          "that",   "there",  "they",  "this", "too",  "under", "want",  "was",   "well",
          "went",   "what",   "white", "who",  "will", "with",  "yes"}},
        {"DOLCH1.LST",
         "Dolch sight words: first grade",
         {"after", "again", "an",   "any",   "as",   "ask",  "by",   "could", "every",
          "fly",   "from",  "give", "going", "had",  "has",  "her",  "him",   "his",
          "how",   "just",  "know", "let",   "live", "may",  "of",   "old",   "once",
          "open",  "over",  "put",  "round", "some", "stop", "take", "thank", "them",
          "then",  "think", "walk", "were",  "when"}},
        {"DOLCH2.LST",
         "Dolch sight words: second grade",
         {"always", "around", "because", "been",  "before", "best",  "both", "buy",
          "call",   "cold",   "does",    "don't", "fast",   "first", "five", "found",
          "gave",   "goes",   "green",   "its",   "made",   "many",  "off",  "or",
          "pull",   "read",   "right",   "sing",  "sit",    "sleep", "tell", "their",
          "these",  "those",  "upon",    "us",    "use",    "very",  "wash", "which",
          "why",    "wish",   "work",    "would", "write",  "your"}},
        {"DOLCH3.LST",
         "Dolch sight words: third grade",
         {"about", "better", "bring",    "carry", "clean", "cut",  "done", "draw",   "drink",
          "eight", "fall",   "far",      "full",  "got",   "grow", "hold", "hot",    "hurt",
          "if",    "keep",   "kind",     "laugh", "light", "long", "much", "myself", "never",
          "only",  "own",    "pick",     "seven", "shall", "show", "six",  "small",  "start",
          "ten",   "today",  "together", "try",   "warm"}},
        {"DOLCHNN.LST",
         "Dolch nouns",
         {"apple",   "baby",        "back",     "ball",   "bear",    "bed",      "bell",
          "bird",    "birthday",    "boat",     "box",    "boy",     "bread",    "brother",
          "cake",    "car",         "cat",      "chair",  "chicken", "children", "Christmas",
          "coat",    "corn",        "cow",      "day",    "dog",     "doll",     "door",
          "duck",    "egg",         "eye",      "farm",   "farmer",  "father",   "feet",
          "fire",    "fish",        "floor",    "flower", "game",    "garden",   "girl",
          "goodbye", "grass",       "ground",   "hand",   "head",    "hill",     "home",
          "horse",   "house",       "kitty",    "leg",    "letter",  "man",      "men",
          "milk",    "money",       "morning",  "mother", "name",    "nest",     "night",
          "paper",   "party",       "picture",  "pig",    "rabbit",  "rain",     "ring",
          "robin",   "Santa Claus", "school",   "seed",   "sheep",   "shoe",     "sister",
          "snow",    "song",        "squirrel", "stick",  "street",  "sun",      "table",
          "thing",   "time",        "top",      "toy",    "tree",    "watch",    "water",
          "way",     "wind",        "window",   "wood"}},
        {"MISSPELL.LST",
         "Words that are often misspelled",
         {"accommodate", "achieve",      "acquire",       "across",      "address",    "aggressive",
          "apparent",    "appearance",   "argument",      "basically",   "beginning",  "believe",
          "bizarre",     "business",     "calendar",      "cemetery",    "colleague",  "coming",
          "committee",   "completely",   "conscious",     "curiosity",   "definitely", "dilemma",
          "disappear",   "disappoint",   "embarrass",     "environment", "existence",  "familiar",
          "finally",     "foreign",      "forty",         "forward",     "friend",     "further",
          "government",  "grammar",      "guarantee",     "happened",    "harass",     "humorous",
          "immediately", "incidentally", "independent",   "interrupt",   "knowledge",  "library",
          "lightning",   "maintenance",  "millennium",    "mischievous", "necessary",  "neighbour",
          "noticeable",  "occasion",     "occurred",      "occurrence",  "parliament", "persistent",
          "piece",       "possession",   "preferred",     "privilege",   "publicly",   "really",
          "receive",     "recommend",    "referred",      "relevant",    "religious",  "remember",
          "restaurant",  "rhythm",       "schedule",      "separate",    "sincerely",  "successful",
          "surprise",    "temperature",  "tendency",      "therefore",   "threshold",  "tomorrow",
          "tongue",      "truly",        "unfortunately", "until",       "vacuum",     "vehicle",
          "weird",       "wherever",     "which",         "writing",     "yacht",      "February",
          "Wednesday",   "definite",     "especially",    "excellent"}},
    };
    return lists;
}

// The table holds views, while the words are handed to WordListText as strings, so they are copied
// into a temporary vector that lives until the call returns. The text is built anew on each call.
// SeedDataFolder both writes these bytes and reads the words back out of them.
std::string BundledListText(const BundledList& list) {
    return shared::WordListText(list.title,
                                std::vector<std::string>(list.words.begin(), list.words.end()));
}

// Works through one list of files in a fixed order: the DEFAULT record, the demo list, then each
// bundled list, every list followed by its sentence file. The names are made by plain
// concatenation, so `list_folder` must already end in its separator: "LISTS\" gives
// "LISTS\DEMO.LST", while "LISTS" would give "LISTSDEMO.LST". An empty result means that each file
// was either there already or has been written.
std::vector<std::string> SeedDataFolder(platform::Pc& pc, const std::string& program_directory,
                                        const std::string& list_folder) {
    std::vector<std::string> failures;
    // The one place that writes. It collects its failures in the vector above instead of returning
    // them, so a file that cannot be written does not keep the later ones from being tried.
    auto seed = [&](const std::string& name, std::string_view bytes) {
        // This test must come before ReplaceFile: a name that already resolves is left as it is,
        // so a list that a teacher has changed survives another run, and running again only fills
        // the gaps.
        if (pc.disk().Resolve(name)) return;
        // The status tests true on success. On failure the entry pairs the full name with the
        // reason, since the caller gets nothing else to tell the files apart.
        if (const FileStatus written = ReplaceFile(pc, name, bytes); !written)
            failures.push_back(name + ": " + written.message());
    };
    // The bytes are built before `seed` looks for the file, so this work is done even when the
    // record exists. The temporary they come from lives until the call ends, which is long enough
    // for the view that `seed` takes.
    seed(shared::DefaultRecordFile(program_directory), RecordBytes(BuiltInRecord()));
    // Seeds a list and its sentence file as two separate checks, so either one is restored when
    // only it is missing.
    auto seed_list = [&](const std::string& name, const std::string& bytes) {
        seed(list_folder + name, bytes);
        // The words come from parsing the list's own bytes, not from the table, so the demo list,
        // which has no table entry, takes the same path, and the sentences follow the order of the
        // list. They are the bundled bytes even when a different list of that name lies on the
        // disk: a missing sentence file is then made for the bundled words, not for the changed
        // ones.
        seed(list_folder + shared::SentenceFileName(name),
             BundledSentenceText(shared::WordListBytesWords(bytes)));
    };
    // The demo list comes as finished text, so it skips BundledListText.
    seed_list("DEMO.LST", std::string(DemoListText()));
    // With the seven lists of the table, `seed` runs 17 times in all: once for the record and
    // twice for each of eight lists. That is also the most failures there can be.
    for (const BundledList& list : BundledLists())
        seed_list(std::string(list.file_name), BundledListText(list));
    return failures;
}

}  // namespace menu
