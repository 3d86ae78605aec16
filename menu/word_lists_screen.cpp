// Choosing a learner's word list, and making a word list from a text with the processor.
#include <algorithm>

#include "machine/machine.h"
#include "menu/file_chooser.h"
#include "menu/folder.h"
#include "menu/keys.h"
#include "menu/menu_program.h"
#include "menu/word_list_words.h"
#include "platform/host_text.h"
#include "shared/word_list_words.h"

namespace menu {
namespace {

// Shows the word lists, gives one of them to a learner, and starts the processor to make a new one
// from a text. WordListFiles gathers names and titles for ChooseWordList as well as for the word
// list editor; a choice made here goes on to AssignWordList, which changes one field of the
// learner's record. MakeWordListFromText asks for the text, the name and the order in turn, and
// leaving any of these questions ends it before anything is written or started.
constexpr size_t kNameColumn = 13;
constexpr size_t kFirstWords = 5;
constexpr size_t kLineWidth = 66;
constexpr size_t kListNameLength = 8;

bool ListNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// Cuts at the last dot, so "A.B.TXT" gives "A.B". A name without a dot comes back whole, since
// rfind then returns npos.
std::string Stem(const std::string& file) {
    return file.substr(0, file.rfind('.'));
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Returns true only once the record is saved. The learner passed in may be older than the file on
// the disk, so the record is read again and the change made to a copy of that; saving the passed
// one could undo settings changed since.
bool MenuProgram::AssignWordList(const Learner& learner, const std::string& list_name) {
    if (!TeacherAllowed()) return false;
    // The record as it is now on the disk: only the word list name changes.
    const std::optional<Learner> fresh = FindLearner(pc, launch.data_directory, learner.stem);
    // Two cases end here: the learner's file is gone, or it is there but its record cannot be
    // used. The notice tells them apart by whether fresh holds anything.
    if (!fresh || !fresh->record) {
        kit.Notice({"The word list was not assigned:",
                    fresh ? fresh->record_problem + "." : learner.stem + ".CFG is missing."});
        return false;
    }
    shared::ConfigRecord record = *fresh->record;
    record.SetText(shared::cfg::kWordListName, shared::cfg::kWordListNameWidth, Upper(list_name));
    if (!SaveRecord(learner, record)) return false;
    kit.Notice({Upper(list_name) + " is now " + learner.name + "'s word list."});
    return true;
}

std::vector<WordListFile> MenuProgram::WordListFiles() {
    // Only names the record's 12 characters can hold and DOS can find again: a longer host name
    // would be cut into a name of no file.
    std::vector<std::string> names = ListFiles(pc, ListFolder(), "*.LST");
    std::erase_if(names, [](const std::string& file) {
        return machine::UpperCase(file) != platform::DosShortName(file);
    });
    std::vector<WordListFile> files;
    for (const std::string& name : names) {
        WordListFile file;
        file.file_name = name;
        // A file that cannot be read stays in the result with an empty title and is shown by its
        // name alone, so the teacher still sees that it exists.
        if (const FileResult<std::string> bytes = ReadWholeFile(pc, ListFolder() + name); bytes)
            file.title = shared::ListTitle(*bytes);
        file.shown = ShownListName(machine::UpperCase(name), file.title);
        files.push_back(std::move(file));
    }
    return files;
}

// Each file gets exactly one line, in the order of files, because the chosen line number is used
// as the index into files. That is why an unreadable file gets a line with its error and is not
// passed over.
void MenuProgram::ChooseWordList(const Learner& learner) {
    if (!learner.record) {
        kit.Notice({"No word list can be chosen: " + learner.record_problem + "."});
        return;
    }
    const std::vector<WordListFile> files = WordListFiles();
    const int min = learner.record->Int(shared::cfg::kMinWordLength);
    const int max = learner.record->Int(shared::cfg::kMaxWordLength);
    const int per_set = learner.record->Int(shared::cfg::kWordsPerSet);
    ListScreen screen;
    screen.heading = "Choose " + learner.name + "'s word list";
    screen.status = "ENTER=Choose  ESC=Back";
    for (size_t i = 0; i < files.size(); ++i) {
        const FileResult<std::string> bytes = ReadWholeFile(pc, ListFolder() + files[i].file_name);
        std::string line = Fit(files[i].file_name, kNameColumn);
        if (!bytes) {
            line += bytes.message();
        } else {
            // This count is taken without the learner's word lengths. The usable count below
            // applies them, so the two can differ.
            const std::vector<std::string> words = shared::WordListBytesWords(*bytes);
            std::string first;
            for (size_t w = 0; w < words.size() && w < kFirstWords; ++w)
                first += (w ? ", " : "") + words[w];
            line += Fit(std::to_string(words.size()) + " words", 11);
            // What the learner would not meet: the words past the last whole set.
            const size_t usable = shared::WordListBytesWords(*bytes, {min, max}).size();
            // With 47 usable words and sets of 10, 47 % 10 gives "(7 in no set)". A set size of 0
            // or less in the record would make the division invalid and counts as no words left
            // over.
            const size_t left_over = per_set > 0 ? usable % static_cast<size_t>(per_set) : 0;
            const std::string note =
                left_over > 0 ? "  (" + std::to_string(left_over) + " in no set)" : "";
            const std::string what = files[i].title.empty() ? first : files[i].title;
            // The title, or the first words when there is none, gets the room the rest leaves.
            // With 24 characters already in the line and a 15 character note, that is 66 - 24 - 15
            // = 27, which keeps room for the note at the end.
            line += Fit(what, kLineWidth - line.size() - note.size()) + note;
        }
        screen.lines.push_back(Fit(line, kLineWidth));
        // Compared in capitals because AssignWordList stores the name in capitals, while the host
        // may spell the file in small letters.
        if (machine::UpperCase(files[i].file_name) == machine::UpperCase(learner.word_list))
            screen.chosen = static_cast<int>(i);
    }
    const ListChoice choice = PickFromList(kit, screen);
    if (choice.key != keys::kEnter || choice.index < 0) return;
    AssignWordList(learner, files[static_cast<size_t>(choice.index)].file_name);
}

void MenuProgram::MakeWordListFromText(const Learner& learner) {
    if (!learner.record) {
        kit.Notice({"No word list can be made: " + learner.record_problem + "."});
        return;
    }
    FileRequest request;
    request.heading = "Make a word list from which text?";
    request.data_folder = ListFolder();
    request.patterns = {"*.TXT"};
    if (ListFiles(pc, ListFolder(), "*.TXT").empty())
        request.header_lines = {"There are no texts (.TXT files) in the data folder."};
    const std::optional<ChosenFile> chosen = ChooseFile(kit, request);
    if (!chosen) return;
    if (!chosen->bytes) {
        kit.Notice({chosen->shown + " cannot be read: " + chosen->problem + "."});
        return;
    }
    const std::string text = chosen->short_name;

    // The text's name as a list name can be: its letters and digits, at most 8.
    std::string typed;
    // Characters a list name cannot have are dropped before the count of 8 applies: "MY STORY 12"
    // becomes "MYSTORY1". If none is left the field starts empty, and the loop below insists on a
    // name.
    for (char c : Upper(Stem(text)))
        if (ListNameCharacter(c) && typed.size() < kListNameLength) typed += c;
    std::string list_name;
    for (;;) {
        kit.Background();
        kit.StatusLine("Type the name  ENTER=Done  ESC=Cancel");
        const std::optional<std::string> name = kit.EnterText(
            {"The name of the new word list:", "(up to 8 letters or digits; .LST is added)"},
            kListNameLength, ListNameCharacter, false, typed);
        if (!name) return;
        typed = *name;
        if (name->empty()) {
            kit.Notice({"Please type a name."});
            continue;
        }
        list_name = Upper(*name) + ".LST";
        break;
    }

    ListScreen order;
    order.heading = "In which order?";
    order.status = "ENTER=Make the list  ESC=Back";
    order.lines = {"1  Story order: as the words come in the text", "2  Shuffled",
                   "3  Alphabetical"};
    const ListChoice picked = PickFromList(kit, order);
    if (picked.key != keys::kEnter || picked.index < 0) return;
    // Asked after the last question and before the first write, so a refusal leaves no converted
    // copy behind.
    if (!TeacherAllowed()) return;
    // The option is the line number plus one, so the lines of the order screen have to stay in the
    // sequence of the processor's option numbers.
    std::vector<std::string> arguments = {"--output", list_name, "--option",
                                          std::to_string(picked.index + 1)};
    // The processor reads code page 437: a text in it, in the data folder, is handed over as it
    // is; any other goes through a converted copy that the list still names as the text.
    const std::string cp437 = platform::TextToCp437(*chosen->bytes);
    // Both conditions are needed: the text must have a DOS name to be handed over under, and the
    // conversion must have changed nothing, which shows that its bytes can be used as they are.
    if (!chosen->dos_name.empty() && cp437 == *chosen->bytes) {
        arguments.insert(arguments.begin(), {"--input", chosen->shown});
    } else {
        const std::string copy = ConvertedTextName();
        // The copy has to be in place before the program starts, since its name is what goes out
        // as the input. If it cannot be written, nothing is started.
        if (const FileStatus written = ReplaceFile(pc, ListFolder() + copy, cp437); !written) {
            kit.Notice({"The text could not be made ready: " + written.message() + "."});
            return;
        }
        arguments.insert(arguments.begin(), {"--input", copy, "--input-name", text});
    }
    StartProgram("LEXI001", learner.user_name, arguments);
}

}  // namespace menu
