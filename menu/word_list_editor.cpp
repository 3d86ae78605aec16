// The teacher's word list editor: a new list typed or pasted in, or a list of the list folder
// opened, its words removed, added, reordered, or trimmed to the ones marked, and each word's
// sentence in the .SEN beside it changed. Nothing is written before "Save the changes? Y/N".
#include <algorithm>
#include <cctype>
#include <limits>

#include "machine/machine.h"
#include "menu/folder.h"
#include "menu/keys.h"
#include "menu/learners.h"
#include "menu/menu_program.h"
#include "menu/word_list_words.h"
#include "platform/keyboard.h"
#include "shared/learner.h"
#include "shared/sentence_file.h"
#include "shared/word_list_file.h"
#include "shared/word_list_words.h"

namespace menu {
namespace {

// Keeps one word list in memory as a ListDraft while the teacher changes it on a list screen that
// is drawn again after each key. EditWordLists fills the draft, from typed lines or from the files
// on the disk, and hands it to EditList, which edits it in place and at ESC passes it to
// SaveDraft. Words and sentences are parallel vectors, and EditList keeps a third vector of marks
// beside them, so the three have to stay in step by position. The draft's changed flag decides
// whether ESC asks about saving at all.
constexpr size_t kListNameLength = 8;
constexpr size_t kTitleLength = 60;
constexpr size_t kTypedLineLength = 60;
constexpr size_t kSentenceFieldLength = 70;
constexpr size_t kWordWidth = 22;
constexpr size_t kLineWidth = 70;
// The jump letter is read at this offset, so it has to stay the length of the mark text that
// EditList puts before each word.
constexpr size_t kMarkWidth = 4;  // "[x] "

const std::string kF4 = platform::ExtendedKey(62);
const std::string kF7 = platform::ExtendedKey(65);
const std::string kF8 = platform::ExtendedKey(66);

// Keeps dots, blanks and path separators out of the name to which ".LST" is added. The cast
// matters: a char above 127 may be negative, and std::isalnum is undefined for negative values
// other than EOF.
bool ListNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

bool AnyCharacter(char) {
    return true;
}

// A list as it is being edited.
struct ListDraft {
    std::string file_name;  // "ANIMALS.LST", as the host spells it when it is there
    std::string title;
    std::vector<std::string> words;      // a blank inside an entry is a blank
    std::vector<std::string> sentences;  // beside each word; empty for none
    bool sentence_file = false;          // a .SEN lies beside the list
    int skipped_sentences = 0;           // its lines that could not be read
    // Set by each edit of words or sentences, and from the start for a new list. Marking a word
    // does not set it, since marks are not saved.
    bool changed = false;
    int words_per_set = shared::kUsualWordsPerSet;  // as the file numbers its sets
};

// Laid out as the processor lays out its lists, headed by the title and numbered in the sets the
// list was numbered in when it was opened (else a new learner's), so that a printed copy reads
// as the processor's do.
std::string ListBytes(const ListDraft& draft) {
    return shared::PagedWordListText(draft.title, draft.words, draft.words_per_set);
}

// Goes through the words in list order and leaves out those without a sentence, so empty text
// means that no word has one. Blanks inside an entry are replaced in a copy: "ice cream" goes out
// as "ice^cream" while the draft keeps its blank.
std::string SentenceBytes(const ListDraft& draft) {
    std::string text;
    for (size_t i = 0; i < draft.words.size(); ++i) {
        if (draft.sentences[i].empty()) continue;
        std::string word = draft.words[i];
        std::replace(word.begin(), word.end(), ' ', '^');
        shared::AppendSentenceLine(text, word, draft.sentences[i]);
    }
    return text;
}

// Inserts the words of one line at position at, which may be at most the number of words. Stepping
// at forward after each word keeps their order: "cat" and "dog" put at 1 between "ant" and "fox"
// give ant, cat, dog, fox. Each word gets an empty sentence at the same position. Marks are not
// known here, and a line that yields no word leaves the draft unchanged.
void AddWords(ListDraft& draft, std::string_view line, size_t at) {
    for (std::string& word : shared::LineWords(line)) {
        if (word.empty()) continue;
        draft.words.insert(draft.words.begin() + static_cast<std::ptrdiff_t>(at), word);
        draft.sentences.insert(draft.sentences.begin() + static_cast<std::ptrdiff_t>(at), "");
        ++at;
        draft.changed = true;
    }
}

// One loop serves both DEL and F4: an entry goes when its mark equals remove_marked. With marks
// yes, no, yes, passing true leaves the second word, passing false the first and third. There must
// be a mark for each word on entry.
void RemoveWhere(ListDraft& draft, std::vector<bool>& marked, bool remove_marked) {
    std::vector<std::string> words, sentences;
    for (size_t i = 0; i < draft.words.size(); ++i) {
        if (marked[i] == remove_marked) continue;
        words.push_back(draft.words[i]);
        sentences.push_back(draft.sentences[i]);
    }
    draft.words = std::move(words);
    draft.sentences = std::move(sentences);
    // The old marks belong to positions that no longer exist. This clears them and also gives the
    // vector the new length, which EditList relies on when it looks up marks by word.
    marked.assign(draft.words.size(), false);
    draft.changed = true;
}

// A new list is numbered in the sets a new learner gets, as the processor numbers a list in the
// sets of the learner it is made for.
int NewListSetSize(MenuProgram& program) {
    std::string note;
    const int per_set = NewLearnerRecord(program.pc, program.launch.program_directory, note)
                            .Int(shared::cfg::kWordsPerSet);
    // A setting below 1 or above kMaxSetWords gives way to the usual size, so an odd value in the
    // record does not reach the numbering of the list.
    return per_set >= 1 && per_set <= shared::kMaxSetWords ? per_set : shared::kUsualWordsPerSet;
}

// Writes the list, then its sentences; what went wrong, or empty text.
std::string SaveDraft(MenuProgram& program, const ListDraft& draft) {
    platform::Pc& pc = program.pc;
    const std::string list = program.ListFolder() + draft.file_name;
    // The list goes first, and a failure returns before the .SEN is touched.
    if (const FileStatus written = ReplaceFile(pc, list, ListBytes(draft)); !written)
        return draft.file_name + " could not be written: " + written.message() + ".";
    const std::string sentences = SentenceBytes(draft);
    // Without a .SEN beside the list and without sentences there is nothing to write. If there was
    // a .SEN, it is written even when the text is empty; otherwise sentences the teacher took out
    // would still be in it.
    if (!draft.sentence_file && sentences.empty()) return {};
    const std::string sentence_name = shared::SentenceFileName(list);
    // The list is already written at this point, so the message says so. EditList keeps the draft
    // open after it, and saving again writes both files anew.
    if (const FileStatus written = ReplaceFile(pc, sentence_name, sentences); !written)
        return draft.file_name + " is saved, but its sentences could not be: " + written.message() +
               ".";
    return {};
}

// Asks for the sentence of the word at index, which must be a valid position. ESC leaves the draft
// as it was; an empty answer in place of a sentence takes the sentence away.
void EditSentence(MenuProgram& program, ListDraft& draft, size_t index) {
    const std::string& old = draft.sentences[index];
    // Of a 90 character sentence the first 70 are offered. Confirming them as they are keeps all
    // 90, while any change replaces the whole sentence, the 20 unseen characters included. The cut
    // can fall just after a blank, so the comparison below uses the trimmed text.
    const std::string shown_old = old.substr(0, kSentenceFieldLength);
    program.kit.Background();
    program.kit.StatusLine("Type the sentence  ENTER=Done  ESC=Cancel");
    const std::optional<std::string> typed =
        program.kit.EnterText({"The sentence for \"" + draft.words[index] + "\":",
                               "(said after the word when sentences are on; empty: none)"},
                              kSentenceFieldLength, AnyCharacter, false, shown_old);
    // A longer sentence than the field shows stays whole unless it was changed.
    if (!typed || *typed == machine::TrimBlanks(shown_old)) return;
    draft.sentences[index] = *typed;
    draft.changed = true;
}

// Runs until ESC ends it: at once if nothing changed, on a No with the edits left unsaved, or
// after a save that worked. The screen is rebuilt from the draft on each turn, so only the marks
// and the chosen line carry over besides the draft itself.
void EditList(MenuProgram& program, ListDraft& draft) {
    ScreenKit& kit = program.kit;
    std::vector<bool> marked(draft.words.size(), false);
    int chosen = 0;
    for (;;) {
        // Counted afresh each turn, before the key is read, so the branches below can use it as
        // the number of marks the teacher saw.
        const auto marks = std::count(marked.begin(), marked.end(), true);
        ListScreen screen;
        screen.heading = draft.file_name + (draft.changed ? " (changed)" : "");
        screen.header_lines = {draft.title.empty() ? "No title" : "Title: " + draft.title,
                               std::to_string(draft.words.size()) + " words, " +
                                   std::to_string(marks) +
                                   " marked. F4 keeps only the marked words, DEL removes them."};
        if (draft.skipped_sentences > 0)
            screen.header_lines.push_back(std::to_string(draft.skipped_sentences) +
                                          " lines of its .SEN cannot be read; saving drops them.");
        screen.status = "INS=Add DEL=Remove F7/F8=Move SPACE=Mark F4=Keep ENTER=Sentence ESC=Done";
        screen.extra_keys = {keys::kInsert, keys::kDelete, keys::kBlank, kF4, kF7, kF8};
        for (size_t i = 0; i < draft.words.size(); ++i)
            screen.lines.push_back(Fit(std::string(marked[i] ? "[x] " : "[ ] ") +
                                           Fit(draft.words[i], kWordWidth) + draft.sentences[i],
                                       kLineWidth));
        // Skips the mark so that a letter key finds the word: in "[x] cat" position 4 is the "c".
        screen.jump_letter = [](const std::string& line) {
            return line.size() > kMarkWidth ? line[kMarkWidth] : '\0';
        };
        screen.chosen = chosen;
        const ListChoice choice = PickFromList(kit, screen);
        // A negative index means no word was chosen. It becomes 0 here only so that at has a
        // value; the check further down keeps it from being used as a word's position.
        const size_t at = choice.index < 0 ? 0 : static_cast<size_t>(choice.index);
        chosen = std::max(0, choice.index);
        if (choice.key == keys::kEsc) {
            if (!draft.changed) return;
            if (!kit.AskYesNo({"Save the changes to " + draft.file_name + "? Y/N"})) return;
            const std::string failure = SaveDraft(program, draft);
            if (failure.empty()) {
                std::vector<std::string> lines = {
                    draft.file_name + " is saved: " + std::to_string(draft.words.size()) +
                    (draft.words.size() == 1 ? " word." : " words.")};
                // The tutor offers whole sets only: a list cut down to a few target words
                // may hold none, and the teacher should know before a learner meets it.
                const size_t per_set = static_cast<size_t>(std::max(1, draft.words_per_set));
                // With 23 words in sets of 10, 23 / 10 gives 2 sets and 23 % 10 leaves 3, shown as
                // "In sets of 10: 2 sets, 3 in no set." The max above keeps the divisor from being
                // 0. Nothing is added when the sets come out even.
                if (const size_t left_over = draft.words.size() % per_set; left_over > 0) {
                    const size_t sets = draft.words.size() / per_set;
                    lines.push_back("In sets of " + std::to_string(per_set) + ": " +
                                    std::to_string(sets) + (sets == 1 ? " set, " : " sets, ") +
                                    std::to_string(left_over) + " in no set.");
                }
                kit.Notice(lines);
                return;
            }
            // The changed flag is still set after a failure, so the next ESC asks again and can
            // repeat the save.
            kit.Notice({failure, "The list is still open; nothing of it is lost."});
            continue;
        }
        if (choice.key == keys::kInsert) {
            const std::optional<std::vector<std::string>> lines = kit.EnterLines(
                {"The words to add after the one chosen,", "with blanks between them:"},
                kTypedLineLength, AnyCharacter, "ENTER=Add  ESC=Cancel");
            if (!lines) continue;
            const size_t before = draft.words.size();
            size_t add_at = draft.words.empty() ? 0 : at + 1;
            for (const std::string& line : *lines) {
                const size_t words_before = draft.words.size();
                AddWords(draft, line, add_at);
                // AddWords takes its position by value, so the growth of the list tells how far to
                // move on. If word 2 is chosen, the first line goes in at 3; if it held two words,
                // the next line goes in at 5.
                add_at += draft.words.size() - words_before;
            }
            marked.insert(
                marked.begin() + static_cast<std::ptrdiff_t>(draft.words.empty() ? 0 : at + 1),
                draft.words.size() - before, false);
            if (draft.words.size() > before && before > 0) chosen = static_cast<int>(at) + 1;
            continue;
        }
        // The keys below act on a chosen word and stop here without one. ESC and INS were dealt
        // with above.
        if (choice.index < 0) continue;
        if (choice.key == keys::kEnter) {
            EditSentence(program, draft, at);
        } else if (choice.key == keys::kBlank) {
            marked[at] = !marked[at];
            // Moves on to the next word, so that pressing SPACE repeatedly marks a run of words;
            // it stops at the last one.
            chosen = std::min(chosen + 1, static_cast<int>(draft.words.size()) - 1);
        } else if (choice.key == keys::kDelete) {
            // Without marks DEL takes the chosen word and asks nothing: the word is marked for a
            // moment so that RemoveWhere can do the work. Only the removal of marked words is
            // asked about first.
            if (marks == 0) {
                marked[at] = true;
                RemoveWhere(draft, marked, true);
                // The position stays, which chooses the word that moved up. After removing the
                // last of five words it goes from 4 to 3, and in an emptied list it is 0.
                chosen = std::min(chosen, std::max(0, static_cast<int>(draft.words.size()) - 1));
            } else if (kit.AskYesNo({"Remove the " + std::to_string(marks) + " marked " +
                                     (marks == 1 ? "word? Y/N" : "words? Y/N")})) {
                RemoveWhere(draft, marked, true);
                chosen = 0;
            }
        } else if (choice.key == kF4) {
            // Keeping the marked words when none is marked would empty the list, so this case ends
            // in a notice.
            if (marks == 0) {
                kit.Notice({"No word is marked: SPACE marks the words to keep."});
            } else if (kit.AskYesNo({"Keep only the " + std::to_string(marks) + " marked " +
                                     (marks == 1 ? "word? Y/N" : "words? Y/N")})) {
                RemoveWhere(draft, marked, false);
                chosen = 0;
            }
        } else if (choice.key == kF7 || choice.key == kF8) {
            // For the first word at - 1 wraps round to a huge unsigned value, and for the last
            // word at + 1 is past the end. The next line drops both before other is used as an
            // index.
            const size_t other = choice.key == kF7 ? at - 1 : at + 1;
            if ((choice.key == kF7 && at == 0) || other >= draft.words.size()) continue;
            std::swap(draft.words[at], draft.words[other]);
            std::swap(draft.sentences[at], draft.sentences[other]);
            // The elements of a vector of bool are proxy objects, which std::swap does not take as
            // it does the strings above; the class's own static swap does.
            std::vector<bool>::swap(marked[at], marked[other]);
            // The choice follows the word, so holding F7 or F8 carries the same word further.
            chosen = static_cast<int>(other);
            draft.changed = true;
        }
    }
}

}  // namespace

void MenuProgram::EditWordLists() {
    int chosen = 0;
    for (;;) {
        const std::vector<WordListFile> files = WordListFiles();
        ListScreen screen;
        screen.heading = "Edit word lists";
        screen.status = "ENTER=Open  ESC=Back";
        screen.lines.push_back(Fit("  A new word list: type or paste its words", 64));
        for (const WordListFile& file : files) screen.lines.push_back(Fit(file.shown, 64));
        screen.chosen = chosen;
        const ListChoice choice = PickFromList(kit, screen);
        if (choice.key != keys::kEnter || choice.index < 0) return;
        chosen = choice.index;

        ListDraft draft;
        if (choice.index == 0) {
            kit.Background();
            kit.StatusLine("Type the name  ENTER=Done  ESC=Cancel");
            const std::optional<std::string> name = kit.EnterText(
                {"The name of the new word list:", "(up to 8 letters or digits; .LST is added)"},
                kListNameLength, ListNameCharacter);
            if (!name || name->empty()) continue;
            draft.file_name = machine::UpperCase(*name) + ".LST";
            // A name already on the disk is refused here, because SaveDraft replaces the file of
            // that name without asking.
            if (pc.disk().Resolve(ListFolder() + draft.file_name)) {
                kit.Notice({draft.file_name + " is there already: open it from the list."});
                continue;
            }
            kit.Background();
            kit.StatusLine("Type the title  ENTER=Done  ESC=Cancel");
            const std::optional<std::string> title =
                kit.EnterText({"The list's title (at the top of the list; may be empty):"},
                              kTitleLength, AnyCharacter);
            if (!title) continue;
            draft.title = *title;
            draft.words_per_set = NewListSetSize(*this);
            // Set before any word is typed, so that leaving EditList asks about saving even if the
            // teacher adds nothing there.
            draft.changed = true;
            for (;;) {
                // ESC keeps the words so far, as an empty line does: it is no cancel here.
                const std::optional<std::vector<std::string>> lines =
                    kit.EnterLines({"Type or paste (Ctrl+V) the words of " + draft.file_name + ",",
                                    "one a line or with blanks between them.",
                                    std::to_string(draft.words.size()) +
                                        " words so far; ENTER on an empty line goes on."},
                                   kTypedLineLength, AnyCharacter, "ENTER=Add the words  ESC=Done");
                if (!lines || lines->front().empty()) break;
                // The size is taken anew for each line, so every line goes in at the end, in the
                // order typed.
                for (const std::string& line : *lines) AddWords(draft, line, draft.words.size());
            }
        } else {
            const WordListFile& file = files[static_cast<size_t>(choice.index - 1)];
            const FileResult<std::string> bytes = ReadWholeFile(pc, ListFolder() + file.file_name);
            if (!bytes) {
                kit.Notice({file.file_name + " cannot be read: " + bytes.message() + "."});
                continue;
            }
            draft.file_name = file.file_name;
            draft.title = file.title;
            // Every word the file holds, however long: saving must not drop any.
            draft.words = shared::WordListBytesWords(*bytes, {1, std::numeric_limits<int>::max()});
            // Sets larger than the tutor takes are no numbering to keep.
            const std::optional<int> numbered = shared::ListSetSize(*bytes);
            draft.words_per_set =
                numbered && *numbered <= shared::kMaxSetWords ? *numbered : NewListSetSize(*this);
            const std::string sentence_name =
                shared::SentenceFileName(ListFolder() + file.file_name);
            const FileResult<std::string> sentences = ReadWholeFile(pc, sentence_name);
            shared::SentenceFile parsed;
            // If the .SEN is missing or cannot be read, parsed stays empty and the flag stays
            // false, and a save without sentences then writes no .SEN.
            if (sentences) {
                draft.sentence_file = true;
                parsed = shared::ParseSentenceFile(*sentences);
                draft.skipped_sentences = parsed.skipped;
            }
            // Adds exactly one entry for each word, empty if no sentence is found, because the
            // rest of the editor looks up sentences by the word's position. A sentence whose word
            // is not in the list gets no place in the draft, so saving leaves it out.
            for (const std::string& word : draft.words) {
                const std::string* sentence = shared::FindSentence(parsed, word);
                draft.sentences.push_back(sentence ? *sentence : "");
            }
        }
        // EditList does its own saving. The draft ends with this turn of the loop, and that is how
        // edits answered with No are dropped.
        EditList(*this, draft);
    }
}

}  // namespace menu
