// The built-in programs of a binary: each program's DOS name and its main. When a program starts
// another whose name is in the table, the session runs it in the same process on the same PC, as
// DOS loaded the next program; any other name is a program of the host.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pc.h"

namespace platform {

// A program's entry: it returns (or calls Pc::End) when it is done.
using ProgramMain = std::function<int(Pc& pc, const std::vector<std::string>& arguments)>;

class ProgramTable {
  public:
    // `dos_name` is the program's file name without extension, as DOS would find it: "LEXI000".
    void Add(std::string dos_name, ProgramMain main);

    // The program that a DOS path names (`C:\LEXI`, `c:\dir\lexi000.exe`, any letter case), or
    // null. Only the last part counts: the session checks the folder on the disk.
    const ProgramMain* Find(std::string_view dos_path) const;

  private:
    std::vector<std::pair<std::string, ProgramMain>> programs_;
};

}  // namespace platform
