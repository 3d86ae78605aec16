// The word lists that come with the system and are put into a new data folder: the demo list,
// the Dolch sight words by level and the Dolch nouns (public domain, from E. W. Dolch's lists of
// 1936 and 1948), and a list of words that older learners commonly misspell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pc.h"

namespace menu {

struct BundledList {
    std::string_view file_name;           // 8.3, as it lies in the data folder
    std::string_view title;               // the comment line at its top
    std::vector<std::string_view> words;  // a blank inside an entry is written as "^"
};

const std::vector<BundledList>& BundledLists();

// The list file's bytes: a comment line with the title, then one entry a line, CR LF.
std::string BundledListText(const BundledList& list);

// The demo learner's word list, as the source tree holds it.
std::string_view DemoListText();

// The sentence written for a bundled word (any letter case; a blank, not "^", inside an entry),
// or empty for a word no bundled list holds.
std::string_view BundledSentence(std::string_view word);
// The sentence file for `words` (as ListWords gives them): one line per word that has a bundled
// sentence, in their order.
std::string BundledSentenceText(const std::vector<std::string>& words);

// Fills a new data folder: the DEFAULT user's record in the program directory, the demo list
// and the bundled lists in the list folder, each with its sentence file beside it, each file
// only when missing. The files that could not
// be written, each with its reason.
std::vector<std::string> SeedDataFolder(platform::Pc& pc, const std::string& program_directory,
                                        const std::string& list_folder);

}  // namespace menu
