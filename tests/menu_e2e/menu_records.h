// What the menu's whole-program tests build their folders and scripts from: a DEFAULT record
// as another menu program may have left it, and the script token that waits for a text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace menu_e2e {

inline void PutInt(std::string& record, size_t offset, int16_t value) {
    record[offset] = static_cast<char>(value & 0xFF);
    record[offset + 1] = static_cast<char>((static_cast<uint16_t>(value) >> 8) & 0xFF);
}

inline void PutText(std::string& record, size_t offset, size_t width, std::string text) {
    text.resize(width, ' ');
    record.replace(offset, width, text);
}

// The DEFAULT user's record: sets of 5, no face, no sound, and something in every unused byte,
// as another menu program may have left it.
inline std::string DefaultRecord() {
    std::string record(1024, '\0');
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    const std::pair<size_t, int16_t> fields[] = {
        {0, -1},  {2, 0},   {84, 2},   {86, 2},   {88, 12}, {90, 18},   {92, 1},
        {94, 1},  {96, 15}, {98, 1},   {100, 14}, {102, 1}, {104, 15},  {106, 1},
        {108, 3}, {110, 1}, {112, 15}, {114, 4},  {116, 0}, {126, 177}, {128, 5}};
    for (const auto& [offset, value] : fields) PutInt(record, offset, value);
    PutText(record, 60, 12, "WORDS.LST");
    record[415] = static_cast<char>(249);
    return record;
}

inline std::string Until(const std::string& text) {
    return "UNTIL \"" + text + "\" ";
}

}  // namespace menu_e2e
