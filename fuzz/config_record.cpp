// The learner's configuration record <user>.CFG, as a file of any bytes on the DOS disk: read,
// it changes nothing on the disk and gives what the file holds; written back, it replaces only
// its own bytes and reads the same. The colours the boxed screens take from it are readable.
#include "shared/config_record.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/backends/headless/headless_host.h"
#include "platform/pc.h"
#include "shared/text_boxes.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kRecord = shared::ConfigRecord::kSize;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Drive {
    Drive() {
        // In memory where the host has it: every write back is flushed to the disk, slowly.
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "lexi-fuzz-cfg-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
        pc.disk().MapDrive('C', folder);
    }
    ~Drive() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    fs::path folder;
    platform::HeadlessHost host{platform::PlatformOptions{}};
    platform::Pc pc{host, platform::Clock(platform::CivilTime{2026, 1, 5, 10, 0, 0})};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Drive drive;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = drive.folder / "ANN.CFG";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    const shared::RecordRead read = shared::LoadConfigRecord(drive.pc, "C:\\ANN.CFG");
    const shared::ConfigRecord& record = read.record;
    lexi_fuzz::Check(Bytes(file) == bytes, "reading changes nothing on the disk");
    lexi_fuzz::Check(read.whole() == (size >= kRecord),
                     "a record is whole when the file holds one");
    const auto held = static_cast<std::ptrdiff_t>(std::min(size, kRecord));
    lexi_fuzz::Check(
        std::memcmp(bytes.data(), record.bytes().data(), static_cast<size_t>(held)) == 0 &&
            std::all_of(record.bytes().begin() + held, record.bytes().end(),
                        [](uint8_t b) { return b == 0; }),
        "the record is what the file holds, and zero bytes past its end");

    // Colours as the adapter shows them: 16 for the text, 8 for its background.
    const shared::TextColours box = shared::ReadableBoxColours(
        record.Int(shared::cfg::kBoxForeground), record.Int(shared::cfg::kBoxBackground));
    lexi_fuzz::Check((box.foreground & 15) != (box.background & 7), "box text stands out");
    (void)record.Text(shared::cfg::kWordListName, shared::cfg::kWordListNameWidth);
    (void)record.Text(shared::cfg::kLastPuzzleFile, shared::cfg::kLastPuzzleFileWidth);

    // Written back over the file it came from, the record replaces its first 1,024 bytes only.
    lexi_fuzz::Check(static_cast<bool>(shared::WriteConfigRecord(drive.pc, "C:\\ANN.CFG", record)),
                     "a record can be written");
    const std::string after = Bytes(file);
    lexi_fuzz::Check(after.size() == std::max(size, kRecord) &&
                         std::memcmp(after.data(), record.bytes().data(), kRecord) == 0 &&
                         after.substr(kRecord) == (size > kRecord ? bytes.substr(kRecord) : ""),
                     "written back, the record replaces its own bytes and keeps the rest");
    lexi_fuzz::Check(
        shared::LoadConfigRecord(drive.pc, "C:\\ANN.CFG").record.bytes() == record.bytes(),
        "and reads the same");
    return 0;
}
