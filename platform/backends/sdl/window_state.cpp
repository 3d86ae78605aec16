// The window's size and full screen between runs.
#include "platform/backends/sdl/window_state.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace platform {
namespace {

// Larger than any screen: a file that says more was not written by us.
constexpr int kLargestSide = 16384;
constexpr int kSmallestSide = 64;

}  // namespace

std::optional<std::filesystem::path> WindowStateFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty value is passed over, as the XDG rules ask, and HOME is tried instead.
    if (config && *config == '/') return std::filesystem::path(config) / "lexivant" / "window";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "lexivant" / "window";
    return std::nullopt;
}

std::optional<WindowState> ReadWindowState(const std::filesystem::path& file) {
    // A file that cannot be opened yields no lines, so both flags stay false and the result is
    // empty.
    std::ifstream in(file);
    WindowState state;
    bool width = false, height = false;
    for (std::string line; std::getline(in, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        // atoi gives 0 where no number follows, so "width=abc" becomes 0 and fails the size check
        // below.
        const int value = std::atoi(line.c_str() + equals + 1);
        if (key == "width") {
            state.width = value;
            width = true;
        } else if (key == "height") {
            state.height = value;
            height = true;
        } else if (key == "fullscreen") {
            state.fullscreen = value != 0;
        }
    }
    const auto sensible = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
    // Both sizes must be present and within 64 to 16384 inclusive; a missing fullscreen line just
    // leaves it false.
    if (!width || !height || !sensible(state.width) || !sensible(state.height)) return std::nullopt;
    return state;
}

bool WriteWindowState(const std::filesystem::path& file, const WindowState& state) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Kept beside the target because a rename cannot cross filesystems; the process id keeps two
    // running programs off each other's temporary.
    const std::filesystem::path temporary =
        file.string() + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "width=" << state.width << "\nheight=" << state.height
            << "\nfullscreen=" << (state.fullscreen ? 1 : 0) << "\n";
        // Pushes the buffered text out now, so that a failed write, like a failed open, shows in
        // the test below while the old file is still untouched.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The block above has closed the stream by now, so the complete file takes the target's name.
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace platform
