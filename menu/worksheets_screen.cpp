// Worksheets: a word search, a practice sheet of a set, or a progress report, as a PDF in the
// data folder, which the desktop may then open or print. The screen stays for the next sheet.
#include <filesystem>
#include <optional>

#include "menu/desktop_open.h"
#include "menu/keys.h"
#include "menu/menu_program.h"
#include "menu/print_command.h"
#include "shared/learner.h"
#include "shared/word_list_words.h"

namespace menu {
namespace {

// Asks what kind of worksheet is wanted, collects the details and has it drawn as a PDF.
// WorksheetsScreen loops over the kinds, and MakeWorksheet fills a PrintRequest with the set, the
// level and the output path as far as the kind needs them, then calls PrintDocument. Only a
// finished PDF reaches OfferDocument, which can start xdg-open or lp on it. Leaving a question or
// meeting a failure leads back to the choice of kind.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct KindChoice {
    PrintKind kind;
    const char* line;
    const char* file_part;  // in the PDF's name
    bool per_set;
};
// The order matters: the screen takes its lines from this table, and the keys 1 to 3 are turned
// into its indexes. A further kind also needs its key in the extra keys and the status line of
// WorksheetsScreen.
constexpr KindChoice kKinds[] = {
    {PrintKind::WordSearch, "1  Word search of a set", "word-search", true},
    {PrintKind::Sheet, "2  Practice sheet of a set", "practice-sheet", true},
    {PrintKind::Report, "3  Progress report", "progress-report", false},
};

}  // namespace

void MenuProgram::WorksheetsScreen(const Learner& learner) {
#ifdef __EMSCRIPTEN__
    // cairo and Pango, which draw the PDFs, are not built for the browser.
    (void)learner;
    kit.Notice({"Worksheets are not made in the browser edition.",
                "Download drive C from the page and print them with", "LEXIVANT! on a computer."});
    return;
#endif
    int chosen = 0;
    for (;;) {
        ListScreen kinds;
        kinds.heading = "Worksheets for " + learner.name;
        kinds.status = "1-3=Choose  ENTER=Choose  ESC=Back";
        kinds.extra_keys = {"1", "2", "3"};
        kinds.chosen = chosen;
        for (const KindChoice& kind : kKinds) kinds.lines.push_back(kind.line);
        const ListChoice kind_choice = PickFromList(kit, kinds);
        if (kind_choice.key == keys::kEsc || kind_choice.index < 0) return;
        // ENTER takes the highlighted line, a digit its own: "3" gives index 2. This counts on the
        // picker returning no keys but ESC, ENTER and the extra keys, as another character would
        // index outside the table.
        chosen = kind_choice.key == keys::kEnter ? kind_choice.index : kind_choice.key[0] - '1';
        const KindChoice& kind = kKinds[chosen];
        if (!MakeWorksheet(learner, kind.kind, kind.file_part, kind.per_set)) continue;
    }
}

// Returns true once the PDF is made, whether or not it is then opened or printed. The file name is
// built up on the way, from the learner's stem, the kind and, where there is one, the set, as in
// "-word-search-set3.pdf" after the stem. The same choices therefore lead to the same file name
// again.
bool MenuProgram::MakeWorksheet(const Learner& learner, PrintKind kind, const char* file_part,
                                bool per_set) {
    PrintRequest request;
    request.kind = kind;
    request.user = learner.user_name;
    std::string name = learner.stem + "-" + file_part;
    if (per_set) {
        if (!learner.record) {
            kit.Notice({"No sheet can be made: " + learner.record_problem + "."});
            return false;
        }
        const int words_per_set = learner.record->Int(shared::cfg::kWordsPerSet);
        const auto words =
            shared::ReadWordListWords(pc, learner.word_list,
                                      {learner.record->Int(shared::cfg::kMinWordLength),
                                       learner.record->Int(shared::cfg::kMaxWordLength)},
                                      shared::kWordCapacity);
        // An unreadable list counts as 0 sets, so one test catches every case without a sheet. The
        // notice then tells them apart, and the missing list name has to be asked about first,
        // because a list without a name cannot be read either.
        const int sets = words ? shared::WholeSets(words->size(), words_per_set) : 0;
        if (sets < 1) {
            kit.Notice({learner.word_list.empty() ? learner.name + " has no word list yet."
                        : !words                  ? learner.word_list + " cannot be read."
                                                  : learner.word_list + " has no whole set of " +
                                       std::to_string(words_per_set) + " words."});
            return false;
        }
        std::string typed = "1";
        for (;;) {
            kit.Background();
            kit.StatusLine("Type the set  ENTER=Done  ESC=Cancel");
            const std::string question = sets == 1
                                             ? "Which set? There is only set 1."
                                             : "Which set, 1 to " + std::to_string(sets) + "?";
            const std::optional<std::string> set =
                kit.EnterText({question, "(" + learner.word_list + ")"}, 4, IsDigit, false, typed);
            if (!set) return false;
            // The empty text is ruled out first because std::stoi throws on it. With a field of
            // four digits the number is at most 9999, which cannot overflow an int.
            if (!set->empty() && std::stoi(*set) >= 1 && std::stoi(*set) <= sets) {
                request.set = std::stoi(*set);
                break;
            }
            pc.Beep();
            // The refused number is put back in the field, so the teacher can correct it.
            typed = *set;
        }
        name += "-set" + std::to_string(request.set);
    }
    if (kind == PrintKind::WordSearch) {
        ListScreen levels;
        levels.heading = "How hard?";
        levels.status = "1-3=Choose  ENTER=Choose  ESC=Back";
        levels.extra_keys = {"1", "2", "3"};
        levels.lines = {"1  Across and down", "2  And the diagonals",
                        "3  All eight ways, backwards too"};
        levels.chosen = 2;
        const ListChoice level = PickFromList(kit, levels);
        if (level.key == keys::kEsc || level.index < 0) return false;
        request.level = level.key == keys::kEnter ? level.index + 1 : level.key[0] - '0';
    }
    // The request needs a path of the host, so the data folder's name is resolved to one first.
    // Without it there is nowhere to put the PDF.
    const std::optional<std::filesystem::path> folder = pc.disk().Resolve(launch.data_directory);
    if (!folder) {
        kit.Notice({"The data folder " + launch.data_directory + " cannot be found."});
        return false;
    }
    const std::filesystem::path out = *folder / (name + ".pdf");
    request.out_path = out.string();
    kit.Background();
    kit.StatusLine("Making the PDF ...");
    const PrintStatus printed =
        PrintDocument(pc, launch.program_directory, launch.data_directory, request);
    if (!printed) {
        kit.Notice({"No PDF was made:", printed.message()});
        return false;
    }
    OfferDocument(out.string());
    return true;
}

// Tells where the PDF lies and offers only the actions available on this computer. host_path is
// passed on unchanged to the program started.
void MenuProgram::OfferDocument(const std::string& host_path) {
    const std::filesystem::path out(host_path);
    const DesktopActions actions = AvailableDesktopActions();
    std::vector<std::string> lines = {
        "The PDF is ready in the data folder:", out.filename().string(), "",
        "(" + out.parent_path().string() + ")", ""};
    // Doubles as the sign that neither action is available: while it is empty, the box explains
    // what to do by hand.
    std::string keys;
    if (actions.open) keys += "O=Open it  ";
    if (actions.print) keys += "P=Print it  ";
    if (keys.empty())
        lines.push_back("No PDF viewer (xdg-open) or printer (lp) is set up here: open the file");
    if (keys.empty()) lines.push_back("from the folder above with any PDF program.");
    lines.push_back(keys + (keys.empty() ? "(Press A Key)" : "Any other key=Back"));
    kit.Background();
    kit.Box(9, lines);
    const std::string key = kit.WaitKey();
    std::vector<std::string> command;
    // O and P count only if their action was offered. Any other key leaves the command empty,
    // which the check below takes as going back.
    if (actions.open && (key == "o" || key == "O")) command = {"xdg-open", host_path};
    if (actions.print && (key == "p" || key == "P")) command = {"lp", host_path};
    if (command.empty()) return;
    // Empty text means the program was started. Only lp is then confirmed with a notice.
    const std::string failure = StartDetached(command);
    if (!failure.empty())
        kit.Notice({"The PDF is made, but " + failure + "."});
    else if (command[0] == "lp")
        kit.Notice({out.filename().string() + " is sent to the printer."});
}

}  // namespace menu
