// A headless PC whose drive C is a fresh host folder of the test's own, removed afterwards, with
// helpers to put a file there and read one back as the host sees it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/machine/pc_fixture.h"
#include "tests/platform/disk_test_folder.h"

namespace machine::testing {

class DriveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(temporary_.path().empty()) << "no temporary folder could be made";
        top_ = temporary_.path();
        folder_ = top_ / "C";
        std::filesystem::create_directory(folder_);
        machine_.pc.disk().MapDrive('C', folder_);
    }
    void TearDown() override {
        // A test may have made the drive read-only; its files must still go.
        std::error_code error;
        if (std::filesystem::is_directory(folder_, error))
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
    }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(folder_ / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    platform::Pc& pc() { return machine_.pc; }

    platform::testing::TestFolder temporary_;  // outlives the PC, which may hold files open there
    std::filesystem::path top_;                // the test's temporary folder, room beside the drive
    std::filesystem::path folder_;             // drive C, inside top_
    HeadlessPc machine_;
};

}  // namespace machine::testing
