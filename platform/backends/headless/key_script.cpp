// Parsing of the key script.
#include "platform/backends/headless/key_script.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

// Turns the text of a key script into KeyTokens in one pass from left to right. ParseKeyScript
// moves the index i over blanks, takes quoted runs through ReadQuoted, and compares any other word
// first with the commands, then with the key names, and last accepts it as a single character.
// Commands read their arguments from the text that follows. The first bad token stops the parse
// with a message in error, and the tokens read before it stay in the list, so a caller has to look
// at the result before using them.
constexpr char kCtrlV = 22;  // as the PC's keyboard gives Ctrl with the letter V

const std::map<std::string, std::string>& KeyNames() {
    // Built on the first call and shared afterwards. The lookup is case-sensitive: "enter" is not
    // a key name.
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> m = {
            {"ENTER", "\r"},
            {"ESC", "\x1b"},
            {"BKSP", "\b"},
            {"TAB", "\t"},
            {"SPACE", " "},
            {"UP", ExtendedKey(scan::kUp)},
            {"DOWN", ExtendedKey(scan::kDown)},
            {"LEFT", ExtendedKey(scan::kLeft)},
            {"RIGHT", ExtendedKey(scan::kRight)},
            {"PGUP", ExtendedKey(scan::kPageUp)},
            {"PGDN", ExtendedKey(scan::kPageDown)},
            {"HOME", ExtendedKey(scan::kHome)},
            {"END", ExtendedKey(scan::kEnd)},
            {"INS", ExtendedKey(scan::kInsert)},
            {"DEL", ExtendedKey(scan::kDelete)},
            {"SHIFT-TAB", ExtendedKey(scan::kShiftTab)},
            {"CTRL-END", ExtendedKey(scan::kCtrlEnd)},
            {"CTRL-LEFT", ExtendedKey(scan::kCtrlLeft)},
            {"CTRL-RIGHT", ExtendedKey(scan::kCtrlRight)},
            {"CTRL-V", std::string(1, kCtrlV)},
        };
        // Relies on the scan codes of F1 to F10 being consecutive: F3 is kF1 + 2.
        for (int f = 1; f <= 10; ++f)
            m["F" + std::to_string(f)] = ExtendedKey(static_cast<uint8_t>(scan::kF1 + f - 1));
        return m;
    }();
    return names;
}

// Reads a double-quoted run starting at script[i] == '"'; i ends after the closing quote.
bool ReadQuoted(const std::string& script, size_t& i, std::string& out) {
    ++i;
    out.clear();
    while (i < script.size() && script[i] != '"') {
        // The backslash is dropped and the next character taken as it stands, so \n gives the
        // letter n, not a line end.
        if (script[i] == '\\' && i + 1 < script.size()) ++i;  // \" and \\ inside quotes
        out += script[i++];
    }
    // The text ran out before a closing quote; out then holds everything read so far.
    if (i >= script.size()) return false;
    ++i;
    return true;
}

}  // namespace

bool ParseKeyScript(const std::string& script, std::vector<KeyToken>& tokens, std::string& error) {
    tokens.clear();
    size_t i = 0;
    auto skip_blanks = [&] {
        while (i < script.size() && std::isspace(static_cast<unsigned char>(script[i]))) ++i;
    };
    // Every branch has to leave i behind what it consumed, or the loop would read the same token
    // for ever. The way out with true is the end of the text, so a script of blanks alone is valid
    // and gives no tokens.
    for (;;) {
        skip_blanks();
        if (i >= script.size()) return true;
        if (script[i] == '"') {
            std::string text;
            if (!ReadQuoted(script, i, text)) {
                error = "unclosed quote";
                return false;
            }
            // Each character of the run is one key, typed in its code page 437 form.
            for (char c : Utf8ToCp437(text)) tokens.push_back({KeyToken::Kind::Key, {c}, 0, {}});
            // No blank is needed after a closing quote: "AB"ENTER gives A, B and ENTER.
            continue;
        }
        // A word ends only at a blank, so a quote inside it does not start a run: UNTIL"x" is one
        // word and not the UNTIL command.
        size_t end = i;
        while (end < script.size() && !std::isspace(static_cast<unsigned char>(script[end]))) ++end;
        const std::string word = script.substr(i, end - i);
        i = end;
        if (word == "WAIT") {
            skip_blanks();
            size_t digits = i;
            while (digits < script.size() &&
                   std::isdigit(static_cast<unsigned char>(script[digits])))
                ++digits;
            // A sign is not a digit, so WAIT -5 stops here, while WAIT 0 is accepted.
            if (digits == i) {
                error = "WAIT needs a number of clock ticks";
                return false;
            }
            // With a 32-bit int, 2147483647 is the largest wait accepted; 2147483648 ends in the
            // message below.
            int ticks = 0;
            const auto [end_of_number, failure] =
                std::from_chars(script.data() + i, script.data() + digits, ticks);
            // atoi would overflow on more digits than an int holds, and wrap to a negative wait.
            if (failure != std::errc() || end_of_number != script.data() + digits) {
                error = "WAIT " + script.substr(i, digits - i) +
                        " is more clock ticks than a run can wait";
                return false;
            }
            tokens.push_back({KeyToken::Kind::Wait, {}, ticks, {}});
            i = digits;
        } else if (word == "UNTIL") {
            skip_blanks();
            std::string text;
            // The bounds test guards script[i], and the quote test meets ReadQuoted's
            // precondition. An unclosed quote gets this same message.
            if (i >= script.size() || script[i] != '"' || !ReadQuoted(script, i, text)) {
                error = "UNTIL needs a \"TEXT\" in double quotes";
                return false;
            }
            tokens.push_back({KeyToken::Kind::Until, {}, 0, text});
        } else if (word == "PASTE") {
            skip_blanks();
            // The token carries Ctrl+V as its key, so the host can push it just as it pushes a Key
            // token, after setting the clipboard from text.
            KeyToken paste{KeyToken::Kind::Paste, std::string(1, kCtrlV), 0, {}};
            if (i >= script.size() || script[i] != '"' || !ReadQuoted(script, i, paste.text)) {
                error = "PASTE needs a \"TEXT\" in double quotes";
                return false;
            }
            tokens.push_back(paste);
        } else if (word == "CLICK") {
            int cell[2] = {0, 0};
            // Reads the column, then the row, by the same rule.
            for (int& value : cell) {
                skip_blanks();
                size_t digits = i;
                while (digits < script.size() &&
                       std::isdigit(static_cast<unsigned char>(script[digits])))
                    ++digits;
                const auto [end_of_number, failure] =
                    std::from_chars(script.data() + i, script.data() + digits, value);
                // One range, 1 to 80, serves both numbers: CLICK 0 5 fails on its column, CLICK 5
                // 81 on its row. A number too large for an int fails through failure.
                if (digits == i || failure != std::errc() || value < 1 || value > 80) {
                    error = "CLICK needs a column and a row, from 1";
                    return false;
                }
                i = digits;
            }
            KeyToken click{KeyToken::Kind::Click, {}, 0, {}};
            click.column = cell[0];
            click.row = cell[1];
            tokens.push_back(click);
        } else if (word == "SNAP") {
            tokens.push_back({KeyToken::Kind::Snap, {}, 0, {}});
        } else if (auto named = KeyNames().find(word); named != KeyNames().end()) {
            tokens.push_back({KeyToken::Kind::Key, named->second, 0, {}});
        } else {
            // Converted before its length is tested, because one character can be several bytes in
            // UTF-8: é is two bytes there but one in code page 437, so it passes. A misspelt name
            // such as ENTR stays longer than one byte and is refused.
            const std::string cp437 = Utf8ToCp437(word);
            if (cp437.size() != 1) {
                error = "unknown key \"" + word + "\"";
                return false;
            }
            tokens.push_back({KeyToken::Kind::Key, cp437, 0, {}});
        }
    }
}

}  // namespace platform
