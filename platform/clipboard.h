// The host's clipboard as the programs see it. The PC of the programs had none: the backend
// hands over the host's text (UTF-8) together with the paste key, Ctrl+V, which the keyboard
// gives as 22 as ever, and the menu program reads it when it takes that key. The tutor and the
// processor never look: Ctrl+V stays the control code it always was for them.
//
// A host's clipboard may hold anything up to a whole book; what the programs can use of it is
// a few screens of words, so the text is cut where it is handed over and nothing reads more.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Clipboard {
  public:
    // The most of the host's text that is kept. A longer text is cut at its last line end
    // within this much (else at a character), so that no word is cut in two.
    static constexpr size_t kCapacityBytes = 64 * 1024;

    // The host's text as it gave it: UTF-8, any line ends.
    void Set(std::string_view utf8);
    void Clear() { Set({}); }

    const std::string& utf8() const { return text_; }
    bool empty() const { return text_.empty(); }
    // The text was longer than kCapacityBytes and was cut.
    bool was_cut() const { return cut_; }
    // The text in code page 437, folded as texts from other machines are (host_text.h); line
    // ends and other control characters are left as they came, for the reader to split on.
    std::string Cp437Text() const;

  private:
    std::string text_;
    bool cut_ = false;
};

}  // namespace platform
