// The layers of the house, read from the sources: each folder includes only its own headers and
// those of the folders below it, and only the SDL backend knows SDL. A new folder gets a line in
// the table before its first file builds into a program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string folder;                    // from the project root, ending in '/'
    std::vector<std::string> may_include;  // prefixes of the project's own headers
    std::vector<std::string> never;        // prefixes excluded from those again
};

// The longest folder that holds a file decides. The binaries, the tests, the benchmarks, the fuzz
// targets and the build tools sit outside the layers: they may include anything.
const std::vector<Layer> kLayers = {
    {"platform/", {"platform/"}, {"platform/backends/"}},
    {"platform/backends/headless/", {"platform/"}, {"platform/backends/sdl/"}},
    {"platform/backends/sdl/", {"platform/"}, {"platform/backends/headless/"}},
    // The page's backend runs the headless host for scripted runs, and shares the window's
    // scaler and square wave, which know no SDL.
    {"platform/backends/web/", {"platform/"}, {}},
    {"platform/backends/null/",
     {"platform/"},
     {"platform/backends/headless/", "platform/backends/sdl/", "platform/backends/web/"}},
    {"machine/", {"machine/", "platform/"}, {"platform/backends/"}},
    {"shared/", {"shared/", "machine/", "platform/"}, {"platform/backends/"}},
    {"worksheets/", {"worksheets/", "shared/", "machine/", "platform/"}, {"platform/backends/"}},
    {"tutor/",
     {"tutor/", "worksheets/", "shared/", "machine/", "platform/"},
     {"platform/backends/"}},
    {"listproc/", {"listproc/", "shared/", "machine/", "platform/"}, {"platform/backends/"}},
    {"menu/", {"menu/", "worksheets/", "shared/", "machine/", "platform/"}, {"platform/backends/"}},
    {"bin/", {""}, {}},
    {"bench/", {""}, {}},
    {"fuzz/", {""}, {}},
    {"tests/", {""}, {}},
    {"tools/", {""}, {}},
};

// Libraries of the system that only one place may know.
struct Confined {
    std::string header_prefix;         // as written between < and >
    std::vector<std::string> folders;  // or the one file that may include it
};
const std::vector<Confined> kConfined = {
    {"SDL", {"platform/backends/sdl/", "tests/sdl/", "bench/"}},
    {"emscripten", {"platform/backends/web/"}},
    {"flite/", {"platform/flite_engine.cpp", "tests/", "bench/"}},
    {"cairo", {"worksheets/", "tests/", "bench/"}},
    {"pango/", {"worksheets/", "tests/", "bench/"}},
    {"sodium", {"menu/teacher_pin.cpp", "tests/", "bench/"}},
};

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool AnyPrefix(const std::string& text, const std::vector<std::string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return StartsWith(text, p); });
}

const Layer* LayerOf(const std::string& file) {
    const Layer* found = nullptr;
    for (const Layer& layer : kLayers)
        if (StartsWith(file, layer.folder) &&
            (!found || layer.folder.size() > found->folder.size()))
            found = &layer;
    return found;
}

// Every C++ source and header of the project, from the root, outside the build folders.
std::vector<std::string> Sources(const fs::path& root) {
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.front() == '.' || StartsWith(name, "build"))) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file() && (extension == ".cpp" || extension == ".h"))
            files.push_back(fs::relative(it->path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Layering, EachFolderIncludesOnlyTheFoldersBelowIt) {
    const fs::path root = LEXI_SOURCE_DIR;
    const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    const std::vector<std::string> files = Sources(root);
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        const Layer* layer = LayerOf(file);
        if (!layer) {
            ADD_FAILURE() << file << ": its folder has no line in the table of layers";
            continue;
        }
        std::ifstream in(root / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include_line)) continue;
            const std::string header = match[2];
            const std::string where = file + ":" + std::to_string(number) + ": ";
            if (match[1] == "\"") {
                EXPECT_TRUE(AnyPrefix(header, layer->may_include) &&
                            !AnyPrefix(header, layer->never))
                    << where << "\"" << header << "\" is not below " << layer->folder;
                continue;
            }
            for (const Confined& confined : kConfined) {
                if (StartsWith(header, confined.header_prefix)) {
                    EXPECT_TRUE(AnyPrefix(file, confined.folders))
                        << where << "<" << header << "> belongs to " << confined.folders.front();
                }
            }
        }
    }
}

}  // namespace
