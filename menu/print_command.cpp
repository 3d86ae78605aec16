// Batch printing: gathers a learner's record, word list, score records, problem words and word
// history through the DOS disk, has the worksheets draw the document, and writes it.
#include "menu/print_command.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "machine/machine.h"
#include "platform/cp437.h"
#include "platform/options.h"
#include "platform/session.h"
#include "shared/config_record.h"
#include "shared/extra_settings.h"
#include "shared/launch_block.h"
#include "shared/learner_files.h"
#include "shared/problem_words_file.h"
#include "shared/score_records.h"
#include "shared/word_history.h"
#include "shared/word_list_words.h"
#include "worksheets/documents.h"
#include "worksheets/page_frame.h"
#include "worksheets/paper.h"
#include "worksheets/progress.h"
#include "worksheets/word_search_from_grid.h"
#include "shared/word_search_grid.h"

namespace menu {
namespace {

constexpr int kUsageStatus = 2;
constexpr size_t kWordCapacity = 4000;  // the tutor's own
constexpr int kMaxSetWords = 20;
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 3;
constexpr const char* kDefaultUser = "DEFAULT";
constexpr size_t kPositionsShown = 5;
// What marks an empty cell while the grid is built; every one is filled before printing.
constexpr char kEmptyCell = '.';

std::string Utf8(std::string_view cp437) { return platform::Cp437ToUtf8(cp437); }

// A learner's name may only name files inside the data directory.
bool UsableUserName(std::string_view name) {
    if (name.empty() || name.size() > 25) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u < 32 || std::string_view("\\/:*?\"<>|.").find(c) != std::string_view::npos;
    });
}

// A file that is missing or cannot be read counts as empty: a learner who never finished a
// Test-mode set has no score records, and that is what the report says.
std::optional<std::string> ReadWholeFile(platform::Pc& pc, const std::string& dos_name) {
    platform::DiskResult<std::string> bytes = pc.disk().ReadWhole(dos_name);
    if (!bytes) return std::nullopt;
    return std::move(*bytes);
}

// What the learner's record says about their word list.
struct LearnerList {
    std::string name;  // as the record holds it, code page 437
    shared::WordLimits limits;
    int per_set = 0;
};

LearnerList ReadLearnerList(platform::Pc& pc, const std::string& config_name) {
    const shared::ConfigRecord record = shared::ReadConfigRecord(pc, config_name);
    LearnerList list;
    list.name = machine::TrimBlanks(
        record.Text(shared::cfg::kWordListName, shared::cfg::kWordListNameWidth));
    list.name.erase(std::find(list.name.begin(), list.name.end(), '\0'), list.name.end());
    list.limits = {record.Int(shared::cfg::kMinWordLength), record.Int(shared::cfg::kMaxWordLength)};
    list.per_set = record.Int(shared::cfg::kWordsPerSet);
    return list;
}

// Every learner with a record in the data directory, by the stem of their files, DEFAULT left
// out (it is the template new learners are made from, not a learner).
std::vector<std::string> LearnerStems(platform::Pc& pc, const std::string& data_dir) {
    std::vector<std::string> stems;
    const auto folder = pc.disk().Resolve(data_dir.empty() ? "." : data_dir);
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(*folder, error)) return stems;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::string file = entry.path().filename().string();
        const size_t dot = file.rfind('.');
        if (dot == std::string::npos || machine::UpperCase(file.substr(dot)) != ".CFG") continue;
        const std::string stem = file.substr(0, dot);
        if (machine::UpperCase(stem) == kDefaultUser || !UsableUserName(stem)) continue;
        stems.push_back(stem);
    }
    std::sort(stems.begin(), stems.end(), [](const std::string& a, const std::string& b) {
        return machine::UpperCase(a) < machine::UpperCase(b);
    });
    return stems;
}

std::string ShownName(platform::Pc& pc, const std::string& data_dir, const std::string& user) {
    const shared::ExtraSettings settings =
        shared::ReadExtraSettings(pc, shared::ExtraSettingsFileName(data_dir, user));
    return Utf8(settings.name(user));
}

// The letter position where an answer first parts from the word (from 1).
int FirstWrongPosition(std::string_view word, std::string_view answer) {
    size_t i = 0;
    while (i < word.size() && i < answer.size() && word[i] == answer[i]) ++i;
    return static_cast<int>(i) + 1;
}

std::vector<worksheets::PositionCount> WrongPositions(const shared::WordHistory& history) {
    std::map<int, int> counts;
    for (const shared::WordAttempt& attempt : history.attempts) {
        for (const std::string& answer : attempt.wrong_answers)
            ++counts[FirstWrongPosition(attempt.word, answer)];
        for (const shared::RefusedLetter& refused : attempt.refused_letters) ++counts[refused.position];
    }
    std::vector<worksheets::PositionCount> positions;
    for (const auto& [position, count] : counts) positions.push_back({position, count});
    std::stable_sort(positions.begin(), positions.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    if (positions.size() > kPositionsShown) positions.resize(kPositionsShown);
    return positions;
}

// " 9:30 A.M." -> 570
int MinuteOfDay(const std::string& time_text) {
    int hour = 0, minute = 0;
    char half = 'A';
    if (std::sscanf(time_text.c_str(), " %d:%d %c", &hour, &minute, &half) != 3) return 0;
    hour %= 12;
    if (half == 'P' || half == 'p') hour += 12;
    return hour * 60 + minute;
}

worksheets::ScorePoint ToScorePoint(const shared::ScoreRecord& record) {
    worksheets::ScorePoint point;
    std::sscanf(record.date_text.c_str(), "%d-%d-%d", &point.month, &point.day, &point.year);
    point.minute_of_day = MinuteOfDay(record.time_text);
    point.word_list = Utf8(record.word_list_name);
    point.set = record.set_number;
    point.words_per_set = record.words_per_set;
    point.percent = record.percent;
    point.grade = record.grade_letters;
    return point;
}

std::vector<worksheets::WordCount> MostMissed(const shared::ProblemWordsFile& file) {
    std::map<std::string, int> counts;
    for (const shared::ProblemWord& word : file.words) ++counts[word.word];
    std::vector<worksheets::WordCount> missed;
    for (const auto& [word, count] : counts) missed.push_back({Utf8(word), count});
    std::stable_sort(missed.begin(), missed.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    return missed;
}

worksheets::LearnerProgress LoadProgress(platform::Pc& pc, const std::string& program_dir,
                                         const std::string& data_dir, const std::string& user) {
    worksheets::LearnerProgress progress;
    progress.learner = ShownName(pc, data_dir, user);
    shared::LaunchBlock block;
    block.user_name = user;
    block.program_directory = program_dir;
    block.data_directory = data_dir;
    progress.word_list = Utf8(ReadLearnerList(pc, shared::TutorConfigFileName(block)).name);
    if (auto bytes = ReadWholeFile(pc, shared::ScoreFileName(data_dir, user))) {
        const shared::ScoreRecords records = shared::ParseScoreRecords(*bytes);
        for (const shared::ScoreRecord& record : records.records)
            progress.scores.push_back(ToScorePoint(record));
        progress.skipped_scores = records.skipped;
    }
    if (auto bytes = ReadWholeFile(pc, shared::ProblemWordsFileName(data_dir, user))) {
        const shared::ProblemWordsFile file = shared::ParseProblemWords(*bytes);
        progress.missed = MostMissed(file);
        progress.skipped_problem_lines = file.skipped;
    }
    if (auto text = ReadWholeFile(pc, shared::HistoryFileName(data_dir, user)))
        progress.wrong_positions = WrongPositions(shared::ParseHistory(*text));
    return progress;
}

std::string PageDate(platform::Pc& pc) { return worksheets::HeadingDate(pc.DateText()); }

// RFC 4180: a field with a comma, a quote or a line end goes in quotes, its quotes doubled.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CsvLine(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) line += ',';
        line += CsvField(field);
    }
    return line + "\r\n";
}

// The document is made in full before anything is written; the file then appears whole under
// its name or not at all.
std::string WriteOutput(const std::string& path, const std::string& bytes) {
    if (path.empty()) return "No output file was given.";
    const std::filesystem::path target(path);
    std::error_code error;
    if (std::filesystem::is_directory(target, error)) return "Cannot write " + path + ": it is a folder.";
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return "Cannot write " + path + ": the folder cannot take a new file.";
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (ok) {
        // mkstemp makes the file for its owner only; a document is an ordinary file.
        std::filesystem::permissions(temp, std::filesystem::perms(0644), error);
        std::filesystem::rename(temp, target, error);
        ok = !error;
    }
    if (!ok) {
        std::filesystem::remove(temp, error);
        return "Cannot write " + path + ": the disk refused it.";
    }
    return "";
}

std::string Written(const std::optional<std::string>& document, const std::string& path) {
    if (!document) return "The document could not be made.";
    return WriteOutput(path, *document);
}

}  // namespace

std::string PrintDocument(platform::Pc& pc, const std::string& program_dir, const std::string& data_dir,
                          const PrintRequest& request) {
    const worksheets::Paper paper = worksheets::PaperDimensions(worksheets::PaperFromEnvironment());
    const std::string date = PageDate(pc);

    if (request.kind == PrintKind::Class) {
        std::vector<worksheets::LearnerProgress> learners;
        for (const std::string& stem : LearnerStems(pc, data_dir))
            learners.push_back(LoadProgress(pc, program_dir, data_dir, stem));
        const worksheets::PageHeading heading{"All learners", "", 0, date};
        return Written(worksheets::ClassReportPdf(paper, heading, learners), request.out_path);
    }
    if (request.kind == PrintKind::Scores) {
        std::string csv = CsvLine({"learner", "word_list", "word_lengths", "set", "date", "time",
                                   "percent", "grade", "words_per_set"});
        for (const std::string& stem : LearnerStems(pc, data_dir)) {
            const auto bytes = ReadWholeFile(pc, shared::ScoreFileName(data_dir, stem));
            if (!bytes) continue;
            const std::string learner = ShownName(pc, data_dir, stem);
            for (const shared::ScoreRecord& record : shared::ParseScoreRecords(*bytes).records) {
                const worksheets::ScorePoint point = ToScorePoint(record);
                csv += CsvLine({learner, point.word_list,
                                std::to_string(record.min_length) + "-" + std::to_string(record.max_length),
                                std::to_string(point.set), worksheets::IsoDate(point), worksheets::ClockTime(point),
                                std::to_string(point.percent),
                                point.grade, std::to_string(point.words_per_set)});
            }
        }
        return WriteOutput(request.out_path, csv);
    }

    if (!UsableUserName(request.user)) return "\"" + request.user + "\" is not a learner's name.";
    shared::LaunchBlock block;
    block.user_name = request.user;
    block.program_directory = program_dir;
    block.data_directory = data_dir;
    const std::string config_name = shared::TutorConfigFileName(block);
    if (!pc.disk().FileExists(config_name)) return "There is no learner named " + request.user + ".";

    if (request.kind == PrintKind::Report) {
        const worksheets::LearnerProgress progress = LoadProgress(pc, program_dir, data_dir, request.user);
        const worksheets::PageHeading heading{progress.learner, progress.word_list, 0, date};
        return Written(worksheets::ProgressReportPdf(paper, heading, progress), request.out_path);
    }

    if (request.kind == PrintKind::WordSearch && (request.level < kFirstLevel || request.level > kLastLevel))
        return "The level must be 1, 2 or 3, not " + std::to_string(request.level) + ".";
    const LearnerList list = ReadLearnerList(pc, config_name);
    if (list.per_set < 1 || list.per_set > kMaxSetWords)
        return "The learner's record asks for " + std::to_string(list.per_set) + " words per set.";
    const auto words = shared::ReadWordListWords(pc, list.name, list.limits, kWordCapacity);
    if (!words) return "The word list " + Utf8(list.name) + " cannot be read.";
    const int sets = shared::WholeSets(words->size(), list.per_set);
    if (request.set < 1 || request.set > sets)
        return "There is no set " + std::to_string(request.set) + " in " + Utf8(list.name) + ": it has " +
               std::to_string(sets) + (sets == 1 ? " set." : " sets.");
    std::vector<std::string> set_words;
    for (const std::string& word : shared::SetWords(*words, list.per_set, request.set))
        set_words.push_back(Utf8(word));

    const shared::ExtraSettings settings =
        shared::ReadExtraSettings(pc, shared::ExtraSettingsFileName(data_dir, request.user));
    const worksheets::PrintStyle style{settings.lowercase(), settings.large_print()};
    const worksheets::PageHeading heading{Utf8(settings.name(request.user)), Utf8(list.name), request.set,
                                          date};
    if (request.kind == PrintKind::Sheet)
        return Written(worksheets::PracticeSheetPdf(paper, heading, set_words, style), request.out_path);
    std::vector<std::string> cp437_words = shared::SetWords(*words, list.per_set, request.set);
    // Seeded from the PC's clock: each print of a set is a fresh puzzle.
    shared::wordsearch::SeededObserver observer(static_cast<uint64_t>(pc.TimeOfDay() * 1000) ^
                                                (static_cast<uint64_t>(request.set) << 32));
    const shared::wordsearch::PlacementRules rules = shared::wordsearch::RulesForLevel(request.level, kEmptyCell);
    const shared::wordsearch::WordSearch built = shared::wordsearch::MakeWordSearch(
        cp437_words, shared::wordsearch::GridSize(list.per_set), rules, observer);
    if (built.build.end == shared::wordsearch::BuildEnd::Abandoned || built.build.hidden == 0)
        return "No word of set " + std::to_string(request.set) + " fits in a word search grid.";
    const worksheets::WordSearch puzzle =
        worksheets::WordSearchFromGrid(built.grid, built.build.placed, rules.allowed);
    return Written(worksheets::WordSearchPdf(paper, heading, puzzle, style), request.out_path);
}

namespace {

std::optional<PrintKind> KindNamed(std::string_view name) {
    if (name == "wordsearch") return PrintKind::WordSearch;
    if (name == "sheet") return PrintKind::Sheet;
    if (name == "report") return PrintKind::Report;
    if (name == "class") return PrintKind::Class;
    if (name == "scores") return PrintKind::Scores;
    return std::nullopt;
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The user's data folder, the default drive C of the menu program.
std::optional<std::filesystem::path> UserDataFolder() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (data_home != nullptr && *data_home == '/') {
        base = data_home;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return base / "lexivant";
}

// Printing reads files and draws; it never waits for keys or time, so its host has nothing to do.
class BatchHost : public platform::Host {
public:
    void Poll(platform::Pc&, platform::PollKind) override {}
    void Idle(platform::Pc&) override {}
    void Wait(platform::Pc&, double) override {}
    void OnSound(platform::Pc&, const std::string&) override {}
    void SessionEnded(platform::Pc&, int) override {}
};

struct PrintCommand {
    PrintRequest request;
    std::string program_dir = "C:\\";
    std::string data_dir = "C:\\";
    bool user_given = false;
};

std::optional<PrintCommand> ParsePrintArguments(const std::vector<std::string>& arguments,
                                                std::string& error) {
    PrintCommand command;
    bool kind_given = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size()) {
            error = option + " needs a value.";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (option == "--print") {
            const auto kind = KindNamed(value);
            if (!kind) {
                error = "--print takes wordsearch, sheet, report, class or scores, not \"" + value + "\".";
                return std::nullopt;
            }
            command.request.kind = *kind;
            kind_given = true;
        } else if (option == "--user") {
            command.request.user = value;
            command.user_given = true;
        } else if (option == "--set" || option == "--level") {
            const auto number = Number(value);
            if (!number) {
                error = option + " takes a number, not \"" + value + "\".";
                return std::nullopt;
            }
            (option == "--set" ? command.request.set : command.request.level) = *number;
        } else if (option == "--out") {
            command.request.out_path = value;
        } else if (option == "--data-dir") {
            command.data_dir = value;
        } else if (option == "--program-dir") {
            command.program_dir = value;
        } else {
            error = "unknown option " + option + ".";
            return std::nullopt;
        }
    }
    if (!kind_given) error = "--print KIND is missing.";
    else if (command.request.out_path.empty()) error = "--out FILE is missing.";
    const bool everyone = command.request.kind == PrintKind::Class || command.request.kind == PrintKind::Scores;
    if (error.empty() && everyone && command.user_given)
        error = "--print class and --print scores cover every learner and take no --user.";
    if (error.empty() && !everyone && !command.user_given) error = "--user NAME is missing.";
    if (!error.empty()) return std::nullopt;
    return command;
}

}  // namespace

int RunPrintCommand(const std::vector<std::string>& arguments) {
    platform::ParsedCommandLine parsed = platform::ParseCommandLine(arguments);
    std::string error = parsed.error;
    std::optional<PrintCommand> command;
    if (error.empty()) command = ParsePrintArguments(parsed.program_arguments, error);
    if (!command) {
        std::fprintf(stderr, "lexi: %s\n", error.c_str());
        return kUsageStatus;
    }
    platform::PlatformOptions& options = parsed.platform;
    const bool drive_c_given = std::any_of(options.drives.begin(), options.drives.end(),
                                           [](const auto& d) { return (d.first | 0x20) == 'c'; });
    if (!drive_c_given) {
        const auto folder = UserDataFolder();
        std::error_code fs_error;
        if (!folder || !std::filesystem::is_directory(*folder, fs_error)) {
            std::fprintf(stderr, "lexi: there is no data folder yet; start lexi once, or give --drive C=DIR.\n");
            return kUsageStatus;
        }
        options.drives.emplace_back('C', folder->string());
    }
    // Headless in the platform's sense: the clock is virtual when --clock fixes it.
    options.headless = true;
    BatchHost host;
    platform::Session session(host, options);
    const std::string message = PrintDocument(session.pc(), command->program_dir, command->data_dir, command->request);
    if (!message.empty()) {
        std::fprintf(stderr, "lexi: %s\n", message.c_str());
        return kUsageStatus;
    }
    return 0;
}

}  // namespace menu
