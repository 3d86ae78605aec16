// What every program knows about a learner, in one place: the rules for a name and how the tutor
// shows it, the files a learner has and how they are named, the DEFAULT user, the tutor's limits
// on a word list and a set, how a set's percent is scored, and the program's title.
//
// DOS keeps 8 characters of a name, so every file of a learner is named by the first 8
// characters of the user name: two names that agree in those 8 share files.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace shared {

// The title every program shows on its first screen.
inline constexpr const char* kTitle = "The LEXIVANT! Rororeza Zeriz";
inline constexpr const char* kTitleLine2 = "A Spelling Tutor for Young Learners";

// ---- Names

// The installation's template user: its record lives in the program directory and is copied for
// every new learner; it keeps no scores, no problem words and no history.
inline constexpr const char* kDefaultUser = "DEFAULT";
// The folder of the data directory that a removed learner's files are moved into.
inline constexpr const char* kRemovedFolder = "REMOVED";
// The longest name a learner may have: the score record keeps 25 characters of it.
inline constexpr size_t kMaxNameLength = 25;

// "DEFAULT" in any letter case.
bool IsDefaultUser(std::string_view user_name);
// "Ben" for "BEN": the first letter a capital, the rest small, as the tutor shows a user name.
std::string Capitalised(std::string_view name);

// Negative, zero or positive as name `a` (code page 437) comes before, with or after `b` in a list
// of learners, as people read names: letters whatever their case or accent ("Émile" among the E's,
// "eva" before "Zoë"), then, between names that read alike, the accent and the case.
int CompareLearnerNames(std::string_view a, std::string_view b);

// A learner already in the data folder, as a new name is checked against it.
struct TakenName {
    std::string_view stem;   // the learner's file stem
    std::string_view shown;  // the name shown for them
};
// Why a name (code page 437) cannot be a new learner's ("" when it can): letters (code page
// 437's accented ones too), digits, blanks, apostrophes, "-" and "_" only, and the refusal names
// the character; not empty and not starting with a blank; at most kMaxNameLength characters;
// not the DEFAULT user; a letter or a digit in it; and no learner shown by the same name. Names
// whose files would clash get numbered stems instead (NewLearnerStem).
std::string NameProblem(std::string_view name, std::span<const TakenName> taken);
// What NameProblem says of a character that cannot be in a name, `shown` as the screen shows it.
std::string NameCharacterProblem(std::string_view shown);

// ---- Files

inline constexpr size_t kLearnerStemLength = 8;

// The extensions of a learner's files.
namespace ext {
inline constexpr std::string_view kRecord = "CFG";         // the configuration record
inline constexpr std::string_view kScores = "DAT";         // the score records
inline constexpr std::string_view kProblemWords = "ERR";   // the problem words
inline constexpr std::string_view kExtraSettings = "INI";  // the extra settings
inline constexpr std::string_view kHistory = "HIS";        // the word history
inline constexpr std::string_view kReview = "REV";         // the review list
}  // namespace ext
// Every file a learner has, as the programs name them.
inline constexpr std::array<std::string_view, 6> kLearnerExtensions = {
    ext::kRecord,        ext::kScores,  ext::kProblemWords,
    ext::kExtraSettings, ext::kHistory, ext::kReview};

// The files of a new learner are named by a stem made from the name by a rule of its own, so
// that every name gives a plain DOS name: letters folded to A-Z (an accented letter to its base
// letter, "Zoë" "ZOE"), digits kept, blanks, apostrophes and marks dropped, at most 8. The
// programs still take a user name's first 8 characters, so the menu hands them the stem when the
// name's own first 8 would name other files. Learners already on disk keep the stems they have.

// Why no learner's files may have `stem` (empty when they may): the DOS devices (CON, PRN, AUX,
// NUL, COM1-COM9, LPT1-LPT9), which no file can be named after, and the names the system keeps
// for itself: DEFAULT (the settings new learners start from), REMOVED (the folder of removed
// files) and the programs LEXI, LEXI000 and LEXI001. Letters are compared without regard to case.
std::string ReservedStemReason(std::string_view stem);
// The plain stem of a name as typed (code page 437), before any numbering; empty when the name
// holds no letter or digit.
std::string PlainLearnerStem(std::string_view name);
// The stem a new learner gets: PlainLearnerStem, or, when that is reserved or `taken` says
// another learner's files have it, the same with a number in its last places ("LEXI1",
// "BENJAMI2", "ANN10"), the lowest free one. Empty when the name holds no letter or digit (or no
// number is free).
std::string NewLearnerStem(std::string_view name,
                           const std::function<bool(std::string_view)>& taken);

// The part of the user name that names the learner's files.
std::string LearnerFileStem(std::string_view user_name);
// <data directory><stem>.<extension>, e.g. "C:\DATA\" "Benjamin1" "DAT" -> "C:\DATA\Benjamin.DAT"
// with the stem kept in the user's own letter case (DOS compares names without case).
std::string LearnerFile(std::string_view data_directory, std::string_view user_name,
                        std::string_view extension);
// Do two user names name the same files? Letters are compared without regard to case.
bool SameLearnerFiles(std::string_view user_a, std::string_view user_b);
// The DEFAULT user's record: <program directory>DEFAULT.CFG.
std::string DefaultRecordFile(std::string_view program_directory);

// The PDF the tutor writes beside a puzzle page. The page keeps its set number in the extension
// ("ANIMALS.12"); a PDF needs ".PDF" there, so the set moves to the end of the 8-character stem:
// "ANIMAL12.PDF".
std::string PuzzlePdfName(std::string_view page_name);
// The folder of a learner's puzzle PDFs, beside the puzzle pages: the learner's file stem as DOS
// stores it ("AVA" for Ava), since pages are named by the list and the set alone and two
// learners on one list and set would otherwise print over each other's PDF.
std::string PuzzlePdfFolder(std::string_view user_name);
// The learner's PDF of a puzzle page: "AVA\ANIMAL12.PDF".
std::string LearnerPuzzlePdf(std::string_view user_name, std::string_view page_name);

// ---- The tutor's limits

// The most words the tutor takes from a word list, when memory allows.
inline constexpr int kWordCapacity = 4000;
// The most words in a set.
inline constexpr int kMaxSetWords = 20;

// ---- Scores

// A set's percent: (w - e) x (100 div w), so that a set of 7 scores 98 when every word is right.
int SetPercent(int words_per_set, int errors);
// The words right of a set that scored `percent`, worked back from SetPercent; 0 for no words.
int WordsRight(int words_per_set, int percent);

}  // namespace shared
