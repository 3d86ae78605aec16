// The emulated PC that the programs run on: display, keyboard, clock, speaker and disk, and the
// statements that need a backend's help (waiting, polling, ending, starting another program).
// Programs reach every device through one Pc, so that a test can run a whole program in-process
// and a session can run one program after another on the same PC.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "platform/speaker.h"
#include "platform/voice.h"

namespace platform {

// Thrown by Pc::End to leave the program from any depth of its loops, and caught only by the
// platform's session. The programs never catch it; it carries no error, only the end.
struct ProgramEnd {
    int status = 0;
    bool ends_session = false;  // no next program runs, whatever was asked for
};

// A program to start once the current one has ended: its DOS name and its arguments.
// How long a Say holds up its caller: not at all (the speech plays on while the program runs),
// until the speech has been said (like a foreground tune), or until then or a key, whichever
// comes first; a key cuts the speech short and stays in the buffer for the program to take.
enum class SpeechWait { None, UntilSaid, UntilSaidOrKey };

struct NextProgram {
    std::string dos_name;
    std::vector<std::string> arguments;
};

class Pc {
  public:
    Pc(Host& host, Clock clock);

    Display& display() { return display_; }
    Keyboard& keyboard() { return keyboard_; }
    Pointer& pointer() { return pointer_; }
    Clipboard& clipboard() { return clipboard_; }
    Disk& disk() { return disk_; }
    Clock& clock() { return clock_; }
    Speaker& speaker() { return speaker_; }
    Voice& voice() { return voice_; }
    const Display& display() const { return display_; }

    // Keyboard. InKey never waits: it returns the next key or empty text.
    std::string InKey();
    bool KeyWaiting();
    void FlushKeys();
    // The next click or turn of the wheel, if one came; never waits. Only the menu program asks.
    std::optional<PointerEvent> TakePointer();
    // Waits for a key without any other work (no hot keys, no tunes).
    std::string WaitKey();

    // Every loop that waits for a key or for the clock calls Idle once per pass, so that a
    // waiting program keeps the processor nearly idle (and a virtual clock moves on).
    void Idle();
    // A timed pause.
    void Sleep(double seconds);

    // Clock. Each read counts as a poll.
    double TimeOfDay();
    uint32_t Ticks();
    std::string TimeText();
    std::string DateText();

    // Speaker statements; in foreground mode each waits until its sound has been played.
    // A duration of 0 ends the sound at once and empties the queue.
    void Sound(double frequency_hz, double duration_ticks);
    void Beep();
    void Play(std::string_view mml);
    int QueuedNotes();

    // Voice statements. Say queues `text` (code page 437) after what the voice is still saying;
    // a text with nothing to say is not said.
    void Say(std::string_view text, SpeechWait wait = SpeechWait::None);
    void StopSpeech();

    // Ends the program now (status 0 normally, 1 for a refused start). The session then runs
    // the next program, for EndAndStart, or ends.
    [[noreturn]] void End(int status);
    [[noreturn]] void EndAndStart(NextProgram next);
    const std::optional<NextProgram>& next_program() const { return next_program_; }
    // Ends the program and the session with it: for a host that can go no further (a stuck key
    // script).
    [[noreturn]] void EndSession(int status);

    // Clears what belongs to the program that ran before: its close keys, the program it asked
    // for, the speaker's music state, what the voice was saying. The clock, the drives, the keys
    // already typed and a close request go on, as they did on the PC from one program to the next.
    void BeginProgram();

    // The keys that make the program leave by its normal path when the window is closed (the
    // tutor: F10 then Y). They are typed over and over until the program ends.
    void SetCloseKeys(std::vector<std::string> keys) { close_keys_ = std::move(keys); }
    void RequestClose();
    bool close_requested() const { return close_requested_; }

    // What the window's title says: which program runs and for whom. A window shows it when it
    // next presents the screen.
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& title() const { return title_; }

  private:
    void WaitUntil(double elapsed_s);

    Host& host_;
    Clock clock_;
    Display display_;
    Keyboard keyboard_;
    Pointer pointer_;
    Clipboard clipboard_;
    Disk disk_;
    Speaker speaker_;
    Voice voice_;
    std::optional<NextProgram> next_program_;
    std::vector<std::string> close_keys_;
    size_t next_close_key_ = 0;
    bool close_requested_ = false;
    std::string title_;
};

}  // namespace platform
