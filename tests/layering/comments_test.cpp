// The menu program's comments send a reader to files by name ("the learner picker (picker.cpp)"):
// every such name must be a file of the project, so that a renamed or merged file does not leave
// readers looking for what is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The names of every source file under `root`, build folders left out.
std::set<std::string> SourceNames(const fs::path& root) {
    std::set<std::string> names;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.front() == '.' || name.rfind("build", 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) names.insert(name);
    }
    return names;
}

TEST(Comments, TheMenusCommentsNameFilesThatExist) {
    const fs::path root = LEXI_SOURCE_DIR;
    const std::set<std::string> names = SourceNames(root);
    // A comment's file name: word characters ending in .cpp or .h, after "//" on the line.
    const std::regex file_name(R"(\b([a-z0-9_]+\.(cpp|h))\b)");
    for (const auto& entry : fs::directory_iterator(root / "menu")) {
        std::ifstream in(entry.path());
        int line_number = 0;
        for (std::string line; std::getline(in, line);) {
            ++line_number;
            const size_t comment = line.find("//");
            if (comment == std::string::npos) continue;
            const std::string text = line.substr(comment);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), file_name);
                 it != std::sregex_iterator(); ++it)
                EXPECT_TRUE(names.count((*it)[1].str()))
                    << entry.path().filename().string() << ":" << line_number << " names "
                    << (*it)[1].str() << ", which is no file of the project";
        }
    }
}

}  // namespace
