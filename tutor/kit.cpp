// The small routines that nearly every graphics screen of the tutor uses: centred text, the
// screen frame, the message panel, the popup window, the sound effects that obey the user's
// sound flag, the pause that only fast machines make, the key wait and the clock time text.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "machine/machine.h"
#include "machine/rounding.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

constexpr int kGraphicsColumns = 40;
constexpr int kFrameThickness = 6;

// The popup window: its outer rectangle, border colour and the rows its text goes on.
constexpr int kPopupLeft = 50, kPopupTop = 60, kPopupRight = 269, kPopupBottom = 139;
constexpr int kPopupBorderColour = 2;

// A tone of duration 0 cuts the click short at once.
constexpr double kClickHz = 600, kClickTicks = 0.1, kClickStopHz = 100;
constexpr double kLowToneHz = 113, kLowToneTicks = 15, kLowTone2Hz = 37, kLowTone2Ticks = 30;
constexpr double kAlertHz = 60, kAlert2Hz = 116, kAlertTicks = 1;

constexpr int kChirpLast = 4000;
constexpr int kChirpStep = 400;
constexpr int kChirpHighOffsetHz = 500;
constexpr int kChirpLowOffsetHz = 50;

}  // namespace

void Tutor::PrintCentred(std::string_view text) {
    auto& display = pc.display();
    const int length = static_cast<int>(text.size());
    const int column = std::max(
        1, static_cast<int>(machine::RoundHalfEven((kGraphicsColumns - length) / 2.0)) + 1);
    const int row = display.cursor_row();
    display.Locate(row, column);
    // The two bottom rows keep the cursor on the row, so that the screen never scrolls.
    display.Print(text, row < 24);
}

std::string Tutor::NumberText(int n) {
    return std::to_string(n);
}

void Tutor::DrawFrame(int& colour) {
    if (colour == 0) colour = 1;
    auto& g = pc.display().graphics();
    for (int i = 0; i < kFrameThickness; ++i)
        g.Box(i, i, platform::kGraphicsWidth - 1 - i, platform::kGraphicsHeight - 1 - i,
              static_cast<uint8_t>(colour));
}

void Tutor::ClearMessagePanel() {
    pc.display().graphics().FilledBox(7, 151, 312, 192, 0);
}

void Tutor::GraphicsPopup(bool open) {
    auto& display = pc.display();
    auto& g = display.graphics();
    if (open) {
        kit_.popup_row = display.cursor_row();
        kit_.popup_column = display.cursor_column();
        kit_.popup_saved = g.Get(kPopupLeft, kPopupTop, kPopupRight, kPopupBottom);
        for (int i = 0; i < kFrameThickness; ++i)
            g.Box(kPopupLeft + i, kPopupTop + i, kPopupRight - i, kPopupBottom - i,
                  kPopupBorderColour);
        g.FilledBox(kPopupLeft + kFrameThickness, kPopupTop + kFrameThickness,
                    kPopupRight - kFrameThickness, kPopupBottom - kFrameThickness, 0);
    } else {
        g.Put(kPopupLeft, kPopupTop, kit_.popup_saved);
        display.Locate(kit_.popup_row, kit_.popup_column);
    }
}

void Tutor::KeyClick() {
    if (!sound_on()) return;
    for (int i = 0; i < 2; ++i) {
        pc.Sound(kClickHz, kClickTicks);
        pc.Sound(kClickStopHz, 0);
    }
}

void Tutor::LowTone() {
    if (!sound_on()) return;
    pc.Sound(kLowToneHz, kLowToneTicks);
    pc.Sound(kLowTone2Hz, kLowTone2Ticks);
}

void Tutor::SoundBeep() {
    if (sound_on()) pc.Beep();
}

void Tutor::AlertTone() {
    if (!sound_on()) return;
    pc.Sound(kAlertHz, kAlertTicks);
    pc.Sound(kAlert2Hz, kAlertTicks);
}

void Tutor::ChirpSweep(int count) {
    // The callers rely on music being in the background afterwards, sound or no sound.
    pc.Play("MB");
    if (!sound_on()) return;
    for (int n = 0; n < count; ++n) {
        for (kit_.chirp = 1; kit_.chirp <= kChirpLast; kit_.chirp += kChirpStep) {
            pc.Sound(kit_.chirp + kChirpHighOffsetHz, 1);
            pc.Sound(kit_.chirp + kChirpLowOffsetHz, 1);
        }
    }
}

void Tutor::FastPause(int units) {
    if (fast_machine()) machine::SpeedDelay(pc, units, speed_figure());
}

std::string Tutor::WaitForKey(double seconds) {
    const double deadline = pc.TimeOfDay() + seconds;
    for (;;) {
        const std::string key = pc.InKey();
        TuneStep();
        // Past midnight the time of day starts again at 0, so such a wait lasts until a key.
        if (seconds != 0 && pc.TimeOfDay() > deadline) return key;
        if (key.empty()) {
            pc.Idle();
            continue;
        }
        KeyClick();
        // After the puzzle the wait ends on F5 itself.
        if (HotKeyHandler(key) == HotKeyUse::Dialog || key == keys::kRight || key == keys::kLeft)
            continue;
        return key;
    }
}

void Tutor::FormatClockTime(std::string& text) {
    text = pc.TimeText();  // "HH:MM:SS"
    const int hour = std::atoi(text.substr(0, 2).c_str());
    std::string hour_text = text.substr(0, 2);
    std::string suffix = "A.M.";
    if (hour > 11) {
        suffix = "P.M.";
        hour_text = NumberText(hour - 12);
        if (hour_text == "0") hour_text = "12";
    }
    if (std::atoi(hour_text.c_str()) == 0) hour_text = "12";
    if (hour_text[0] == '0') hour_text.erase(0, 1);
    if (hour_text.size() == 1) hour_text.insert(0, " ");
    text = hour_text + ":" + text.substr(3, 2) + " " + suffix;
}

void Tutor::PopupText(std::string_view row10, std::string_view row12, std::string_view row14,
                      std::string_view row16) {
    PrintCentredAt(10, row10);
    PrintCentredAt(12, row12);
    PrintCentredAt(14, row14);
    const double centre = (40 - static_cast<int>(row16.size())) / 2.0 + 1;
    PrintAt(16, static_cast<int>(std::max<int64_t>(1, machine::RoundHalfEven(centre))), row16);
}

void Tutor::PrintCentredAt(int row, std::string_view text) {
    pc.display().Locate(row, 1);
    PrintCentred(text);
}

void Tutor::PrintAt(int row, int column, std::string_view text) {
    auto& display = pc.display();
    display.Locate(row, column);
    display.Print(text);
}

}  // namespace tutor
