// The configuration record's fields, its file name, and its one read and one write.
#include "shared/config_record.h"

#include <algorithm>

#include "shared/learner.h"

namespace shared {
namespace {

// Moves the 1024-byte record between its file and memory, and gives bounds-checked access to its
// fields. LoadConfigRecord reads the file and ReadConfigRecord keeps only the record from that;
// Int and Text pick fields out by offset, SetInt and SetText change them in memory, and nothing
// reaches the disk until WriteConfigRecord. A field that does not lie wholly inside the record
// reads as 0 or empty text, and setting it does nothing.
bool InRecord(int offset, int width) {
    return offset >= 0 && width >= 0 && offset + width <= ConfigRecord::kSize;
}

}  // namespace

int16_t ConfigRecord::Int(int offset) const {
    if (!InRecord(offset, 2)) return 0;
    // The low byte comes first: 0x34 0x12 gives 0x1234, and 0xFF 0xFF gives -1 through the cast.
    return static_cast<int16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

void ConfigRecord::SetInt(int offset, int16_t value) {
    if (!InRecord(offset, 2)) return;
    const auto bits = static_cast<uint16_t>(value);
    bytes_[offset] = static_cast<uint8_t>(bits & 0xFF);
    bytes_[offset + 1] = static_cast<uint8_t>(bits >> 8);
}

std::string ConfigRecord::Text(int offset, int width) const {
    if (!InRecord(offset, width)) return {};
    return std::string(bytes_.begin() + offset, bytes_.begin() + offset + width);
}

void ConfigRecord::SetText(int offset, int width, std::string_view text) {
    if (!InRecord(offset, width)) return;
    for (int i = 0; i < width; ++i)
        bytes_[offset + i] =
            static_cast<size_t>(i) < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
}

std::string TutorConfigFileName(const LaunchBlock& block) {
    if (block.data_directory.empty() || block.user_name.empty()) return {};
    const std::string& folder =
        IsDefaultUser(block.user_name) ? block.program_directory : block.data_directory;
    return LearnerFile(folder, block.user_name, ext::kRecord);
}

std::string ProcessorConfigFileName(const LaunchBlock& block) {
    // The whole name: DOS cuts it to 8 characters, which reaches the tutor's file.
    return block.data_directory + block.user_name + "." + std::string(ext::kRecord);
}

RecordRead LoadConfigRecord(platform::Pc& pc, const std::string& dos_name) {
    RecordRead read;
    if (dos_name.empty()) {
        read.error = platform::DiskError::kBadName;
        return read;
    }
    const platform::DiskResult<std::string> bytes =
        pc.disk().ReadWhole(dos_name, ConfigRecord::kSize);
    // Asked before the read's outcome is looked at, so that a missing or unreadable file also gets
    // its answer.
    read.writable = static_cast<bool>(pc.disk().CanReplace(dos_name));
    if (!bytes) {
        read.error = bytes.error();
        read.state = bytes.error() == platform::DiskError::kNotFound ? RecordState::kMissing
                                                                     : RecordState::kUnreadable;
        return read;
    }
    // The copy has no bound of its own: it relies on the kSize limit given to ReadWhole. After a
    // shorter file the rest of the record stays zero.
    std::copy(bytes->begin(), bytes->end(), read.record.bytes().begin());
    read.state = bytes->empty()                        ? RecordState::kEmpty
                 : bytes->size() < ConfigRecord::kSize ? RecordState::kShort
                                                       : RecordState::kWhole;
    return read;
}

ConfigRecord ReadConfigRecord(platform::Pc& pc, const std::string& dos_name) {
    return LoadConfigRecord(pc, dos_name).record;
}

platform::DiskStatus WriteConfigRecord(platform::Pc& pc, const std::string& dos_name,
                                       const ConfigRecord& record) {
    if (dos_name.empty()) return platform::DiskError::kBadName;
    platform::DiskResult<std::string> bytes = pc.disk().ReadWhole(dos_name);
    // Only a missing file may start from nothing. Going on after another error would replace a
    // file whose tail was never read.
    if (!bytes && bytes.error() != platform::DiskError::kNotFound) return bytes.error();
    std::string file = bytes ? std::move(*bytes) : std::string();
    // Grows a short file but never cuts a long one: of 1500 bytes, the last 476 go back unchanged.
    if (file.size() < ConfigRecord::kSize) file.resize(ConfigRecord::kSize, '\0');
    std::copy(record.bytes().begin(), record.bytes().end(), file.begin());
    return pc.disk().ReplaceWhole(dos_name, file);
}

}  // namespace shared
