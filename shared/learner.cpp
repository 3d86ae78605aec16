// The learner facts that take more than a constant.
#include "shared/learner.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/cp437.h"
#include "platform/dos_names.h"

namespace shared {
namespace {

// The four-iterator std::equal compares the lengths too, so "Ann" does not match "Anna". Each char
// goes through unsigned char first, because std::toupper is undefined for the negative values that
// bytes above 0x7F can have.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

// The letters of code page 437 beyond ASCII: its accented Latin letters (0x80-0x9A, 0xA0-0xA5)
// and the sharp s.
bool Cp437Letter(unsigned char c) {
    return (c >= 0x80 && c <= 0x9A) || (c >= 0xA0 && c <= 0xA5) || c == 0xE1;
}

// Expects one byte per character, as in code page 437. The accented letters need their own test
// because std::isalnum knows only ASCII in the C locale.
bool NameCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || Cp437Letter(byte) || c == ' ' || c == '-' || c == '_' || c == '\'';
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace

bool IsDefaultUser(std::string_view user_name) {
    return SameIgnoringCase(user_name, kDefaultUser);
}

// Only the very first byte is raised, so "mary ANN" becomes "Mary ann". An empty name comes back
// empty.
std::string Capitalised(std::string_view name) {
    std::string text(name);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return text;
}

// The checks run in order and the first that fails gives the message, so a name with several
// problems reports one at a time.
std::string NameProblem(std::string_view name, std::span<const TakenName> taken) {
    // This must come before the look at name.front(), which is undefined on an empty name.
    if (name.empty() || name.find_first_not_of(' ') == std::string_view::npos)
        return "Please type a name.";
    if (name.front() == ' ') return "A name cannot start with a blank.";
    if (name.size() > kMaxNameLength)
        return "A name can have at most " + std::to_string(kMaxNameLength) + " characters.";
    if (const auto odd = std::find_if_not(name.begin(), name.end(), NameCharacter);
        odd != name.end())
        return NameCharacterProblem(std::string(1, *odd));
    if (IsDefaultUser(name))
        return std::string(kDefaultUser) + " is the name of the settings for new learners.";
    // Punctuation alone, such as "-_-", passes the character check but leaves nothing to name
    // files by.
    if (PlainLearnerStem(name).empty()) return "A name needs a letter or a digit.";
    // Only the shown names are compared here. A clash of stems is no reason to refuse, since
    // NewLearnerStem settles it with a number.
    for (const TakenName& learner : taken)
        if (SameIgnoringCase(learner.shown, name))
            return std::string(learner.shown) + " is already a learner.";
    return {};
}

namespace {

// A name as it is read in a list: each letter by its plain lower-case letters, other characters
// (blanks, apostrophes, hyphens) as they are.
std::string ReadingKey(std::string_view name) {
    std::string key;
    for (char c : name) {
        const std::string base =
            platform::BaseLetters(platform::Cp437ToUnicode(static_cast<unsigned char>(c)));
        // Characters without a base letter stay in the key, so blanks and hyphens still count in
        // the order.
        if (base.empty()) {
            key += c;
            continue;
        }
        // The base is a string, so one character may add more than one letter to the key.
        for (char b : base) key += static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
    }
    return key;
}

}  // namespace

int CompareLearnerNames(std::string_view a, std::string_view b) {
    // The raw bytes decide only between names with equal keys: "Eva" (E is 0x45) comes before
    // "eva" (e is 0x65). The result is therefore zero only for identical names, which gives a sort
    // one fixed order.
    if (const int read = ReadingKey(a).compare(ReadingKey(b)); read != 0) return read;
    return a.compare(b);
}

std::string NameCharacterProblem(std::string_view shown) {
    return "A name cannot hold \"" + std::string(shown) +
           "\": only letters, digits, blanks, ' - and _.";
}

std::string ReservedStemReason(std::string_view stem) {
    const std::string upper = UpperAscii(stem);
    static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
    // The size test comes first and guards upper[3]. Exactly four characters ending in 1 to 9
    // match, so "COM1" is reserved while "COM", "COM0" and "COM10" are not.
    const bool numbered_port = upper.size() == 4 &&
                               (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) &&
                               upper[3] >= '1' && upper[3] <= '9';
    if (numbered_port || std::find(kDevices.begin(), kDevices.end(), upper) != kDevices.end())
        return upper + " is the name of a DOS device, which no file can have";
    if (upper == kDefaultUser) return "DEFAULT holds the settings for new learners";
    if (upper == kRemovedFolder) return "REMOVED is the folder of removed learners' files";
    if (upper == "LEXI" || upper == "LEXI000" || upper == "LEXI001")
        return upper + " is the name of one of the programs";
    return {};
}

std::string PlainLearnerStem(std::string_view name) {
    std::string stem;
    for (char c : name) {
        stem += UpperAscii(
            platform::BaseLetters(platform::Cp437ToUnicode(static_cast<unsigned char>(c))));
        // Stopping here spares the rest of a long name. One character can add several letters and
        // carry the stem past the limit, so the return still cuts it.
        if (stem.size() >= kLearnerStemLength) break;
    }
    return stem.substr(0, kLearnerStemLength);
}

std::string NewLearnerStem(std::string_view name,
                           const std::function<bool(std::string_view)>& taken) {
    const std::string plain = PlainLearnerStem(name);
    if (plain.empty()) return {};
    // Numbered stems pass through the same test as the plain one, since a number can create a
    // reserved name: if "COM" is taken, COM1 to COM9 are all refused and the search goes on to
    // "COM10".
    auto free = [&](const std::string& stem) {
        return ReservedStemReason(stem).empty() && !taken(stem);
    };
    if (free(plain)) return plain;
    // A folder of a hundred thousand learners has no free stem left: nobody gets one.
    for (int number = 1; number < 100'000; ++number) {
        const std::string digits = std::to_string(number);
        // The number takes places from the end only when the stem is too long: "BENJAMIN" with 2
        // gives "BENJAMI2", with 10 "BENJAM10", but "ANN" with 1 gives "ANN1". At most five digits
        // occur, so the subtraction from 8 cannot wrap below zero.
        const std::string stem =
            plain.substr(0, std::min(plain.size(), kLearnerStemLength - digits.size())) + digits;
        if (free(stem)) return stem;
    }
    return {};
}

std::string LearnerFileStem(std::string_view user_name) {
    return std::string(user_name.substr(0, kLearnerStemLength));
}

// No separator is added between directory and stem, so data_directory must already end in one. An
// empty directory gives a bare file name.
std::string LearnerFile(std::string_view data_directory, std::string_view user_name,
                        std::string_view extension) {
    std::string name(data_directory);
    name += LearnerFileStem(user_name);
    name += '.';
    name += extension;
    return name;
}

bool SameLearnerFiles(std::string_view user_a, std::string_view user_b) {
    return SameIgnoringCase(LearnerFileStem(user_a), LearnerFileStem(user_b));
}

// "DEFAULT" has 7 letters, so the 8-character cut leaves it whole.
std::string DefaultRecordFile(std::string_view program_directory) {
    return LearnerFile(program_directory, kDefaultUser, ext::kRecord);
}

std::string PuzzlePdfName(std::string_view page_name) {
    // The last dot counts as the start of the set. A name without one gets ".PDF" added and is not
    // shortened.
    const size_t dot = page_name.rfind('.');
    if (dot == std::string_view::npos) return std::string(page_name) + ".PDF";
    const std::string_view set = page_name.substr(dot + 1);
    // The set is kept whole and the list name gives way: "ANIMALS.12" leaves room for 6 letters,
    // "CAT.3" for 7, of which it uses 3 to make "CAT3.PDF". The test keeps the unsigned
    // subtraction from wrapping when the set alone fills the stem.
    const size_t room = set.size() < kLearnerStemLength ? kLearnerStemLength - set.size() : 0;
    return std::string(page_name.substr(0, std::min(dot, room))) + std::string(set) + ".PDF";
}

std::string PuzzlePdfFolder(std::string_view user_name) {
    return platform::DosShortName(LearnerFileStem(user_name));
}

std::string LearnerPuzzlePdf(std::string_view user_name, std::string_view page_name) {
    return PuzzlePdfFolder(user_name) + "\\" + PuzzlePdfName(page_name);
}

int SetPercent(int words_per_set, int errors) {
    if (words_per_set <= 0) return 0;
    // The whole-number division comes first, so each word is worth the same: 7 words with 2 errors
    // give 5 x 14 = 70. Multiplying first would give other scores, and WordsRight, which divides
    // by the same 14, would no longer match.
    return (words_per_set - errors) * (100 / words_per_set);
}

int WordsRight(int words_per_set, int percent) {
    const int per_word = words_per_set > 0 ? 100 / words_per_set : 0;
    // The cap matters when the rounded-down worth of a word fits more often than there are words:
    // for 15 words each is worth 6, and 100 / 6 gives 16, cut to 15. Sets of more than 100 words
    // have a worth of 0 and give 0, which also avoids a division by zero.
    return per_word > 0 ? std::min(words_per_set, percent / per_word) : 0;
}

}  // namespace shared
