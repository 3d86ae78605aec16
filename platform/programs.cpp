// The table of built-in programs.
#include "platform/programs.h"

#include "platform/disk.h"

namespace platform {

void ProgramTable::Add(std::string dos_name, ProgramMain main) {
    programs_.emplace_back(DosShortName(dos_name), std::move(main));
}

const ProgramMain* ProgramTable::Find(std::string_view dos_path) const {
    const size_t cut = dos_path.find_last_of("\\/:");
    const std::string name =
        DosShortName(cut == std::string_view::npos ? dos_path : dos_path.substr(cut + 1));
    // DOS starts a name given without extension as a .COM or .EXE file of that name.
    const size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || !(extension.empty() || extension == "EXE" || extension == "COM"))
        return nullptr;
    for (const auto& [program_name, main] : programs_)
        if (program_name == base) return &main;
    return nullptr;
}

}  // namespace platform
