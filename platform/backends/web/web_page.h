// The page around the program in the browser edition: the canvas, the browser's events, WebAudio,
// speech and the drive's storage, as a few calls into the page's script (site/page.js holds its
// side, window.lexivant). The program runs on the page's only thread; everything the page does
// for it happens while the program has yielded (WebHost), so these calls just hand data across.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::web {

// The events the page has gathered since the last call, oldest first, each as the page wrote it:
// "k NAME" a key by its key-script name (ENTER, F2, CTRL-LEFT), "t TEXT" typed text (UTF-8),
// "c L" Ctrl with letter L, "v TEXT" Ctrl+V with the clipboard's text (UTF-8, any line ends),
// "f" the full-screen button or F11, "r" the canvas changed size,
// "p X Y" a click at canvas pixel X, Y, "u X Y" and "d X Y" the wheel turned up or down there.
std::vector<std::string> TakeEvents();

// The canvas's size in device pixels, made to fit its box on the page.
void CanvasSize(int& width, int& height);
// Paints the canvas black.
void ClearCanvas();
// Draws `w` x `h` pixels of RGBA bytes at (x, y) of the canvas.
void DrawPixels(const uint8_t* rgba, int x, int y, int w, int h);
void ToggleFullscreen();
void SetTitle(const std::string& title);
// The screen as text (UTF-8 lines), for window.lexivant.screenText().
void PostScreenText(const std::string& text);
// The session ended with `status`.
void PostEnd(int status);

// The sound device's clock in seconds, or a negative number while there is none (the browser
// lets a page make sound only after a key or a click).
double AudioTime();
// Plays mono samples at `sample_rate_hz`, starting at `at_s` on AudioTime().
void PlaySamples(const float* samples, int count, int sample_rate_hz, double at_s);

// Says UTF-8 text with the browser's English voice; `rate` 1 is its normal speed.
void Speak(const std::string& text, double rate);
void StopSpeaking();

// Saves the drive to the browser's storage (later, when a save is still going on).
void SaveDrive();

}  // namespace platform::web
