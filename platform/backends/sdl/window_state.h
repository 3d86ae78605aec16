// What the window keeps between runs: its size as a window and whether it was full screen, in
// $XDG_CONFIG_HOME/lexivant/window (else ~/.config/lexivant/window).
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

struct WindowState {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

// Empty when neither XDG_CONFIG_HOME nor HOME is set.
std::optional<std::filesystem::path> WindowStateFile();

// Nothing for a missing or unreadable file, or one whose sizes make no sense.
std::optional<WindowState> ReadWindowState(const std::filesystem::path& file);
// The whole file replaced at once (a temporary file renamed over it), so that two windows
// closing together or a crash midway never leave half a file. False when it could not be written.
bool WriteWindowState(const std::filesystem::path& file, const WindowState& state);

}  // namespace platform
