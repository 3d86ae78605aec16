// The first-8-characters rule for a learner's file names.
#include "shared/learner_files.h"

#include <algorithm>
#include <cctype>

namespace shared {

// substr stops at the end of a shorter name, so "Ava" stays whole and an empty name gives an empty
// stem.
std::string LearnerFileStem(std::string_view user_name) {
    return std::string(user_name.substr(0, kLearnerStemLength));
}

// The directory is joined as it stands and must bring its own trailing separator.
std::string LearnerFile(std::string_view data_directory, std::string_view user_name,
                        std::string_view extension) {
    std::string name(data_directory);
    name += LearnerFileStem(user_name);
    name += '.';
    name += extension;
    return name;
}

// Only the stems are compared: "Benjamin1" and "BENJAMIN2" match, "Ann" and "Anna" do not.
bool SameLearnerFiles(std::string_view user_a, std::string_view user_b) {
    const std::string a = LearnerFileStem(user_a);
    const std::string b = LearnerFileStem(user_b);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace shared
