// The names of a learner's files. DOS keeps 8 characters of a name, so every file of a learner is
// named by the first 8 characters of the user name: two names that agree in those 8 share files.
// This is the one place that rule lives.
#pragma once

#include <string>
#include <string_view>

namespace shared {

inline constexpr size_t kLearnerStemLength = 8;

// The part of the user name that names the learner's files.
std::string LearnerFileStem(std::string_view user_name);
// <data directory><stem>.<extension>, e.g. "C:\DATA\" "Benjamin1" "DAT" -> "C:\DATA\Benjamin.DAT"
// with the stem kept in the user's own letter case (DOS compares names without case).
std::string LearnerFile(std::string_view data_directory, std::string_view user_name,
                        std::string_view extension);
// Do two user names name the same files? Letters are compared without regard to case.
bool SameLearnerFiles(std::string_view user_a, std::string_view user_b);

}  // namespace shared
