// Worksheets: a word search, a practice sheet of a set, or a progress report, as a PDF in the
// data folder.
#include <filesystem>
#include <optional>

#include "menu/keys.h"
#include "menu/menu_program.h"
#include "menu/print_command.h"

namespace menu {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct KindChoice {
    PrintKind kind;
    const char* line;
    const char* file_part;  // in the PDF's name
    bool per_set;
};
constexpr KindChoice kKinds[] = {
    {PrintKind::WordSearch, "1  Word search of a set", "word-search", true},
    {PrintKind::Sheet, "2  Practice sheet of a set", "practice-sheet", true},
    {PrintKind::Report, "3  Progress report", "progress-report", false},
};

}  // namespace

void MenuProgram::WorksheetsScreen(const Learner& learner) {
    ListScreen kinds;
    kinds.heading = "Worksheets for " + learner.name;
    kinds.status = "ENTER=Choose  ESC=Back";
    for (const KindChoice& kind : kKinds) kinds.lines.push_back(kind.line);
    const ListChoice kind_choice = PickFromList(kit, kinds);
    if (kind_choice.key != keys::kEnter || kind_choice.index < 0) return;
    const KindChoice& kind = kKinds[kind_choice.index];

    PrintRequest request;
    request.kind = kind.kind;
    request.user = learner.user_name;
    std::string name = learner.stem + "-" + kind.file_part;
    if (kind.per_set) {
        kit.Background();
        const std::optional<std::string> set =
            kit.EnterText({"Which set of " + learner.word_list + "?"}, 4, IsDigit, false, "1");
        if (!set || set->empty()) return;
        request.set = std::stoi(*set);
        name += "-set" + std::to_string(request.set);
    }
    if (kind.kind == PrintKind::WordSearch) {
        ListScreen levels;
        levels.heading = "How hard?";
        levels.status = "ENTER=Choose  ESC=Back";
        levels.lines = {"1  Across and down", "2  And the diagonals",
                        "3  All eight ways, backwards too"};
        levels.chosen = 2;
        const ListChoice level = PickFromList(kit, levels);
        if (level.key != keys::kEnter || level.index < 0) return;
        request.level = level.index + 1;
    }
    const std::optional<std::filesystem::path> folder = pc.disk().Resolve(launch.data_directory);
    if (!folder) {
        kit.Notice({"The data folder " + launch.data_directory + " cannot be found."});
        return;
    }
    const std::filesystem::path out = *folder / (name + ".pdf");
    request.out_path = out.string();
    kit.Background();
    kit.StatusLine("Making the PDF ...");
    const std::string failure =
        PrintDocument(pc, launch.program_directory, launch.data_directory, request);
    if (!failure.empty()) {
        kit.Notice({"No PDF was made:", failure});
        return;
    }
    kit.Notice({"The PDF is ready in the data folder:", out.filename().string(), "",
                "(" + out.parent_path().string() + ")"});
}

}  // namespace menu
