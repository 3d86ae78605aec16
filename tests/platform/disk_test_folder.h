// A fresh host folder for one disk test, removed afterwards, with helpers to lay out files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace platform::testing {

// Gives a test its own folder under the host's temporary directory and deletes the whole tree when
// the object goes. The helpers take paths relative to that folder, and Put and MakeFolder create
// the parent folders they need.
class TestFolder {
  public:
    TestFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lexi-disk-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place. If it fails, path_ stays empty and
        // the destructor removes nothing.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TestFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void Put(const std::string& relative, const std::string& bytes) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void MakeFolder(const std::string& relative) const {
        std::filesystem::create_directories(path_ / relative);
    }
    std::string Get(const std::string& relative) const {
        // A file that cannot be opened reads as an empty string, like an empty file; Has tells a
        // missing one apart.
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Has(const std::string& relative) const {
        return std::filesystem::exists(path_ / relative);
    }

  private:
    std::filesystem::path path_;
};

}  // namespace platform::testing
