// Word retrieval: the loading screen, the reading of the word list file into the word list
// (every word within the user's length limits, in file order, up to the capacity), the result
// panel and the cut of the word count to whole sets.
#include <algorithm>
#include <string>

#include "machine/machine.h"
#include "machine/rounding.h"
#include "shared/word_list_words.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

// The memory estimate is the free bytes less the reserve, divided by the bytes per word: 41000
// free bytes give (41000 - 1000) / 20 = 2000 words.
constexpr int kBytesPerWord = 20;
constexpr int kReservedBytes = 1000;

void DrawResultPanel(platform::Graphics& g) {
    g.Box(87, 132, 232, 193, 1);
    g.FilledBox(88, 133, 231, 192, 0);
}

// The strip is the lowest part of the result panel, with the same sides and bottom edge. Its
// inside, pixels 181 to 192, holds text row 24, where the key prompt goes.
void DrawResultStrip(platform::Graphics& g) {
    g.Box(87, 180, 232, 193, 1);
    g.FilledBox(88, 181, 231, 192, 0);
}

// The number as the PC prints it: a leading blank for a value that is not negative.
std::string SignedText(int64_t n) {
    return (n >= 0 ? " " : "") + std::to_string(n);
}

}  // namespace

int64_t Tutor::FreeTextMemory() const {
    return retrieval_.free_text_memory_bytes;
}

// Works through a line over several calls: a text that is not empty starts a new line, an empty
// one goes on in the line kept from before. The kept position counts from 1 and points just past
// the last word returned. An empty result means that only delimiters, or nothing, were left.
std::string Tutor::NextWord(std::string_view text) {
    if (!text.empty()) {
        retrieval_.next_word_line = std::string(text);
        retrieval_.next_word_position = 1;
    }
    const size_t length = retrieval_.next_word_line.size();
    size_t i = static_cast<size_t>(std::max(retrieval_.next_word_position, 1)) - 1;
    while (i < length &&
           shared::IsWordDelimiter(static_cast<unsigned char>(retrieval_.next_word_line[i])))
        ++i;
    if (i >= length) return {};
    const size_t start = i;
    while (i < length &&
           !shared::IsWordDelimiter(static_cast<unsigned char>(retrieval_.next_word_line[i])))
        ++i;
    retrieval_.next_word_position = static_cast<int>(i) + 1;
    std::string word = retrieval_.next_word_line.substr(start, i - start);
    // A '^' inside a word stands for a blank, so "ice^cream" comes back as "ice cream".
    std::replace(word.begin(), word.end(), '^', ' ');
    return word;
}

void Tutor::RetrieveWords() {
    auto& display = pc.display();
    auto& g = display.graphics();
    const int min_length = config.Int(shared::cfg::kMinWordLength);
    const int max_length = config.Int(shared::cfg::kMaxWordLength);
    const int per_set = words_per_set();

    retrieval_.word_capacity = kWordCapacity;
    retrieval_.memory_estimate = static_cast<int32_t>(machine::RoundHalfEven(
        static_cast<double>(FreeTextMemory() - kReservedBytes) / kBytesPerWord));
    // The estimate can be negative when little memory is free. It is shown as it is, but the
    // capacity stops at 0; then no line is read and the check for a complete set ends the
    // retrieval.
    if (kWordCapacity > retrieval_.memory_estimate) {
        retrieval_.memory_limited = true;
        retrieval_.word_capacity = std::max<int32_t>(retrieval_.memory_estimate, 0);
    }
    retrieval_.word_list.assign(static_cast<size_t>(retrieval_.word_capacity), std::string());
    retrieval_.word_count = 0;

    auto list = shared::OpenWordList(pc, word_list_name);
    if (!list) {
        // Found a moment ago but unreadable (a wildcard name, a lost drive): as good as missing.
        ShowMessageBox("Can't find " + keys::kQuote + word_list_name + keys::kQuote + "!");
        ReturnToMenu();
    }

    DrawFrameColour(1);
    for (int y = 122; y <= 126; ++y) g.Line(0, y, platform::kGraphicsWidth - 1, y, 1);
    for (int i = 1; i <= 4; ++i) {
        g.Line(25 + i, 16, 25 + i, 122, 1);
        g.Line(293 - i, 16, 293 - i, 122, 1);
        g.Line(30, 15 + i, 288, 15 + i, 1);
    }
    // The fills spread from a point up to colour 1, so the frame, the bars and the inner outline
    // have to be drawn first. The outline and the top bar close off the area of the text, which
    // stays free of the pattern.
    g.PaintTile(10, 12, kBrickTile, 1);
    g.PaintTile(10, 129, kStripeTile, 1);

    display.Locate(4, 1);
    display.ShowCursor(false);
    PrintCentred("Retrieving words from");
    // An empty text still moves the cursor down, which leaves a blank row between the lines.
    PrintCentred("");
    PrintCentred(word_list_name);
    PrintCentred("");
    PrintCentred("of at least " + NumberText(min_length) + " chars,");
    PrintCentred("");
    PrintCentred("and a maximum of " + NumberText(max_length) + " chars.");
    PrintCentred("");
    PrintCentred("Memory available for maximum");
    PrintCentred("of" + SignedText(retrieval_.memory_estimate) + " words.");
    TuneStep();

    if (!plain_mode()) {
        DrawResultPanel(g);
        DrawResultStrip(g);
        AnimateFace(159, 156);
    }

    std::vector<std::string> line_words;
    bool full = retrieval_.word_capacity == 0;
    while (!full && list->NextLine(line_words)) {
        TuneStep();
        for (std::string& word : line_words) {
            const int length = static_cast<int>(word.size());
            // The word goes into the next free slot before its length is tested, and the count
            // moves on only if it fits; a rejected word is overwritten by the next one. The slot
            // is always there, because reading stops once the count reaches the capacity. Entries
            // from word_count on are therefore not part of the list.
            retrieval_.word_list[static_cast<size_t>(retrieval_.word_count)] = std::move(word);
            if (length >= min_length && length <= max_length) {
                if (++retrieval_.word_count == retrieval_.word_capacity) {
                    full = true;
                    break;
                }
            }
            // Hot keys work during a long read. The handler's answer is not used, so a key that it
            // does not know is simply dropped.
            if (pc.KeyWaiting()) {
                std::string key = pc.InKey();
                HotKeyHandler(key);
                TuneStep();
            }
        }
    }
    list->Close();

    if (per_set > kMaxSetWords) {
        ShowMessageBox("Words per set must be from 1 to " + NumberText(kMaxSetWords));
        ReturnToMenu();
    }
    // No set can be made with no words per set, nor with limits that no word can meet.
    if (per_set <= 0 || min_length > max_length || retrieval_.word_count < per_set) {
        ShowMessageBox("Not enough words in file for complete set");
        ReturnToMenu();
    }

    // A count below the capacity means that the file ran out first. Otherwise the list is full,
    // and the message depends on whether memory or the fixed capacity set the limit.
    if (retrieval_.word_count < retrieval_.word_capacity) {
        DrawResultPanel(g);
        display.Locate(18, 1);
        PrintCentred(NumberText(retrieval_.word_count) + " Words");
        display.Locate(20, 1);
        PrintCentred("matched criteria,");
        display.Locate(22, 1);
        PrintCentred(ShownName());
    } else if (retrieval_.memory_limited) {
        DrawResultPanel(g);
        display.Locate(18, 1);
        PrintCentred("Memory full!");
        display.Locate(20, 1);
        PrintCentred(NumberText(retrieval_.word_count) + " retrieved,");
        display.Locate(22, 1);
        PrintCentred(ShownName());
    } else {
        // A face still on show stays visible above the strip.
        DrawResultStrip(g);
    }

    // Done after the panel has shown the full count: 47 matching words in sets of 20 are reported
    // as 47, then cut to 40, which makes 2 sets. The checks above keep per_set from being 0 in
    // these divisions.
    retrieval_.word_count -= retrieval_.word_count % per_set;
    retrieval_.number_of_sets = NumberText(retrieval_.word_count / per_set);
    TuneStep();
    display.Locate(24, 1);
    // Only the prompt is printed here; the wait for the key is left to the caller.
    PrintCentred(" (Press A Key)");
}

}  // namespace tutor
