// Reading `lexi --print`'s options.
#include "menu/print_request.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace menu {
namespace {

// Matches the exact lower-case word, so "Sheet" is not known; nullopt leaves the wording of the
// refusal to the caller, which quotes the value.
std::optional<PrintKind> KindNamed(std::string_view name) {
    if (name == "wordsearch") return PrintKind::WordSearch;
    if (name == "sheet") return PrintKind::Sheet;
    if (name == "report") return PrintKind::Report;
    if (name == "class") return PrintKind::Class;
    if (name == "scores") return PrintKind::Scores;
    return std::nullopt;
}

// Takes the whole text or nothing. from_chars stops at the first character it cannot use, so "12x"
// ends early and is refused by the end check, while "" and a number too big for int come back as
// errors. "-3" passes, since no range is checked here.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

PrintResult<PrintCommand> Usage(std::string message) {
    return {PrintError::kUsage, std::move(message)};
}

}  // namespace

PrintResult<PrintCommand> ParsePrintArguments(const std::vector<std::string>& arguments) {
    PrintCommand command;
    bool kind_given = false;
    bool user_given = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Each option takes one value, so a last argument standing alone is refused before its
        // name is even looked at.
        if (i + 1 >= arguments.size()) return Usage(option + " needs a value.");
        // Steps over the value, so that the loop's own ++i lands on the next option. When an
        // option is repeated, the later value wins.
        const std::string& value = arguments[++i];
        if (option == "--print") {
            const auto kind = KindNamed(value);
            if (!kind)
                return Usage("--print takes wordsearch, sheet, report, class or scores, not \"" +
                             value + "\".");
            command.request.kind = *kind;
            kind_given = true;
        } else if (option == "--user") {
            command.request.user = value;
            user_given = true;
        } else if (option == "--set" || option == "--level") {
            const auto number = Number(value);
            if (!number) return Usage(option + " takes a number, not \"" + value + "\".");
            (option == "--set" ? command.request.set : command.request.level) = *number;
        } else if (option == "--out") {
            command.request.out_path = value;
        } else if (option == "--data-dir") {
            command.data_dir = value;
        } else if (option == "--program-dir") {
            command.program_dir = value;
        } else {
            return Usage("unknown option " + option + ".");
        }
    }
    // The request starts out as a word search, so only the flag can tell that no kind was asked
    // for.
    if (!kind_given) return Usage("--print KIND is missing.");
    if (command.request.out_path.empty()) return Usage("--out FILE is missing.");
    // Checked after the loop because --user may come before or after --print.
    const bool everyone =
        command.request.kind == PrintKind::Class || command.request.kind == PrintKind::Scores;
    if (everyone && user_given)
        return Usage("--print class and --print scores cover every learner and take no --user.");
    if (!everyone && !user_given) return Usage("--user NAME is missing.");
    return command;
}

}  // namespace menu
