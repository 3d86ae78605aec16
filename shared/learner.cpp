// The learner facts that take more than a constant.
#include "shared/learner.h"

#include <algorithm>
#include <cctype>

namespace shared {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

bool NameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_';
}

}  // namespace

bool IsDefaultUser(std::string_view user_name) {
    return SameIgnoringCase(user_name, kDefaultUser);
}

std::string Capitalised(std::string_view name) {
    std::string text(name);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return text;
}

std::string NameProblem(std::string_view name, std::span<const TakenName> taken) {
    if (name.empty() || name.find_first_not_of(' ') == std::string_view::npos)
        return "Please type a name.";
    if (name.front() == ' ') return "A name cannot start with a blank.";
    if (name.size() > kMaxNameLength)
        return "A name can have at most " + std::to_string(kMaxNameLength) + " characters.";
    if (!std::all_of(name.begin(), name.end(), NameCharacter))
        return "Only letters, digits, blanks, - and _ can be in a name.";
    if (IsDefaultUser(name))
        return std::string(kDefaultUser) + " is the name of the settings for new learners.";
    for (const TakenName& learner : taken)
        if (SameLearnerFiles(learner.stem, name))
            return "The first 8 letters \"" + LearnerFileStem(name) + "\" are already " +
                   std::string(learner.shown) + "'s.";
    return {};
}

std::string LearnerFileStem(std::string_view user_name) {
    return std::string(user_name.substr(0, kLearnerStemLength));
}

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

std::string DefaultRecordFile(std::string_view program_directory) {
    return LearnerFile(program_directory, kDefaultUser, ext::kRecord);
}

std::string PuzzlePdfName(std::string_view page_name) {
    const size_t dot = page_name.rfind('.');
    if (dot == std::string_view::npos) return std::string(page_name) + ".PDF";
    const std::string_view set = page_name.substr(dot + 1);
    const size_t room = set.size() < kLearnerStemLength ? kLearnerStemLength - set.size() : 0;
    return std::string(page_name.substr(0, std::min(dot, room))) + std::string(set) + ".PDF";
}

int SetPercent(int words_per_set, int errors) {
    if (words_per_set <= 0) return 0;
    return (words_per_set - errors) * (100 / words_per_set);
}

int WordsRight(int words_per_set, int percent) {
    const int per_word = words_per_set > 0 ? 100 / words_per_set : 0;
    return per_word > 0 ? std::min(words_per_set, percent / per_word) : 0;
}

}  // namespace shared
