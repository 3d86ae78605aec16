// Batch printing: gathers a learner's record, word list, score records, problem words and word
// history through the DOS disk, has the worksheets draw the document, and writes it.
#include "menu/print_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "machine/machine.h"
#include "menu/learner_history.h"
#include "menu/output_file.h"
#include "menu/practice_sets.h"
#include "platform/cp437.h"
#include "platform/options.h"
#include "platform/session.h"
#include "shared/config_record.h"
#include "shared/extra_settings.h"
#include "shared/launch_block.h"
#include "shared/learner.h"
#include "shared/mastery.h"
#include "shared/problem_words_file.h"
#include "shared/score_records.h"
#include "shared/word_history.h"
#include "shared/word_list_words.h"
#include "shared/word_search_grid.h"
#include "worksheets/documents.h"
#include "worksheets/paper.h"
#include "worksheets/progress.h"
#include "worksheets/progress_from_records.h"
#include "worksheets/word_search_from_grid.h"

namespace menu {
namespace {

constexpr int kUsageStatus = 2;
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 3;
// What marks an empty cell while the grid is built; every one is filled before printing.
constexpr char kEmptyCell = '.';

std::string Utf8(std::string_view cp437) {
    return platform::Cp437ToUtf8(cp437);
}

// A learner's name may only name files inside the data directory.
bool UsableUserName(std::string_view name) {
    if (name.empty() || name.size() > shared::kMaxNameLength) return false;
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
    list.limits = {record.Int(shared::cfg::kMinWordLength),
                   record.Int(shared::cfg::kMaxWordLength)};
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
        if (dot == std::string::npos ||
            machine::UpperCase(file.substr(dot + 1)) != shared::ext::kRecord)
            continue;
        const std::string stem = file.substr(0, dot);
        if (shared::IsDefaultUser(stem) || !UsableUserName(stem)) continue;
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

// A day of "MM-DD-YYYY" as the pages print it, with a key that sorts by day and minute.
worksheets::ScorePoint PointOfDay(const std::string& mm_dd_yyyy, int minute_of_day) {
    worksheets::ScorePoint point;
    if (std::sscanf(mm_dd_yyyy.c_str(), "%2d-%2d-%4d", &point.month, &point.day, &point.year) != 3)
        point = {};
    point.minute_of_day = minute_of_day;
    return point;
}

long WhenKey(const worksheets::ScorePoint& point) {
    return ((point.year * 13L + point.month) * 32L + point.day) * 1440L + point.minute_of_day;
}

// The class at a glance's line of the learner: their mode, the last set of either mode, the last
// Test-mode percent; and whether there is anything at all to report.
void AddGlance(worksheets::LearnerProgress& progress, platform::Pc& pc,
               const std::string& config_name, const std::vector<HistorySet>& tutor_sets,
               bool history_attempts) {
    worksheets::GlanceFigures& glance = progress.glance;
    if (pc.disk().FileExists(config_name))
        glance.mode = shared::ReadConfigRecord(pc, config_name).Int(shared::cfg::kTestMode) != 0
                          ? "Test"
                          : "Tutor";
    std::optional<worksheets::ScorePoint> newest;
    if (!progress.scores.empty()) {
        newest = progress.scores.back();
        glance.last_test_percent = std::to_string(progress.scores.back().percent) + "%";
    }
    if (!tutor_sets.empty()) {
        const worksheets::ScorePoint last =
            PointOfDay(tutor_sets.back().date, std::max(0, MinuteOfDay(tutor_sets.back().time)));
        progress.tutor_practice = {static_cast<int>(tutor_sets.size()), worksheets::ShortDate(last),
                                   tutor_sets.back().words, tutor_sets.back().right_first_time};
        if (!newest || WhenKey(last) > WhenKey(*newest)) newest = last;
    }
    if (newest) glance.last_set = worksheets::ShortDate(*newest);
    glance.nothing_to_report = progress.scores.empty() && progress.missed.empty() &&
                               !history_attempts && progress.skipped_scores == 0;
}

worksheets::LearnerProgress LoadProgress(platform::Pc& pc, const std::string& program_dir,
                                         const std::string& data_dir, const std::string& user) {
    worksheets::LearnerProgress progress;
    std::vector<HistorySet> tutor_sets;
    bool history_attempts = false;
    progress.learner = ShownName(pc, data_dir, user);
    shared::LaunchBlock block;
    block.user_name = user;
    block.program_directory = program_dir;
    block.data_directory = data_dir;
    progress.word_list = Utf8(ReadLearnerList(pc, shared::TutorConfigFileName(block)).name);
    if (auto bytes = ReadWholeFile(pc, shared::ScoreFileName(data_dir, user)))
        worksheets::AddScoreRecords(progress, shared::ParseScoreRecords(*bytes));
    if (auto bytes = ReadWholeFile(pc, shared::ProblemWordsFileName(data_dir, user)))
        worksheets::AddProblemWords(progress, shared::ParseProblemWords(*bytes));
    // The menu's limit: a history too large to read is left out of the report, and said so.
    const std::string history_name = shared::HistoryFileName(data_dir, user);
    std::error_code error;
    const auto host = pc.disk().Resolve(history_name);
    const auto size = host ? std::filesystem::file_size(*host, error) : 0;
    if (host && !error && size > kMaxWholeHistoryBytes) {
        std::fprintf(stderr, "lexi: %s is too large to read (%ju MB); the report leaves it out.\n",
                     machine::UpperCase(history_name).c_str(), static_cast<uintmax_t>(size >> 20));
    } else if (auto text = ReadWholeFile(pc, history_name)) {
        const shared::WordHistory history = shared::ParseHistory(*text);
        const int today = shared::DayNumber(pc.clock().DateText());
        worksheets::AddWordHistory(progress, history);
        worksheets::AddWordStates(progress, history, today);
        tutor_sets = TutorSetsOf(history);
        history_attempts = !history.attempts.empty();
        const std::vector<shared::WordProgress> words = shared::WordProgressOf(history);
        progress.glance.due = std::to_string(shared::DueWords(words, today, -1).size());
        progress.glance.mastered = std::to_string(
            std::count_if(words.begin(), words.end(), [](const shared::WordProgress& word) {
                return word.state == shared::WordState::Mastered;
            }));
    }
    AddGlance(progress, pc, shared::TutorConfigFileName(block), tutor_sets, history_attempts);
    return progress;
}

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
    return WriteOutputFile(path, bytes);
}

std::string Written(const std::optional<std::string>& document, const std::string& path) {
    if (!document) return "The document could not be made.";
    return WriteOutput(path, *document);
}

// Everything a printed page says about where it comes from, and the paper it is laid out for.
struct PrintContext {
    platform::Pc& pc;
    const std::string& program_dir;
    const std::string& data_dir;
    worksheets::Paper paper;
    std::string date;
};

std::string PrintClass(PrintContext& context, const std::string& out_path) {
    std::vector<worksheets::LearnerProgress> learners;
    for (const std::string& stem : LearnerStems(context.pc, context.data_dir))
        learners.push_back(LoadProgress(context.pc, context.program_dir, context.data_dir, stem));
    const worksheets::PageHeading heading{"All learners", "", 0, context.date};
    return Written(worksheets::ClassReportPdf(context.paper, heading, learners), out_path);
}

// "2026-03-14" of "03-14-2026"; the text as it is when it is no such date.
std::string IsoOfRecordDate(const std::string& mm_dd_yyyy) {
    if (mm_dd_yyyy.size() != 10) return mm_dd_yyyy;
    return mm_dd_yyyy.substr(6, 4) + "-" + mm_dd_yyyy.substr(0, 2) + "-" + mm_dd_yyyy.substr(3, 2);
}

// "09:05" of a minute of the day.
std::string ClockOfMinute(int minute) {
    if (minute < 0) return "";
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minute / 60 % 24, minute % 60);
    return text;
}

// Every set of both modes: the Test-mode score records, and the Tutor-mode sets of the word
// history, whose percent is left empty (the word is shown before it is typed).
std::string PrintScores(PrintContext& context, const std::string& out_path) {
    std::string csv = CsvLine(
        {"learner", "date", "time", "list", "set", "mode", "words", "right_first_time", "percent"});
    struct Row {
        int day = 0;
        int minute = 0;
        std::string line;
    };
    for (const std::string& stem : LearnerStems(context.pc, context.data_dir)) {
        const std::string learner = ShownName(context.pc, context.data_dir, stem);
        std::vector<Row> rows;
        if (const auto bytes =
                ReadWholeFile(context.pc, shared::ScoreFileName(context.data_dir, stem))) {
            for (const shared::ScoreRecord& record : shared::ParseScoreRecords(*bytes).records) {
                const int words = record.words_per_set;
                // The tutor scores (w - e) x (100 div w), so the words right come back exactly.
                const int per_word = words > 0 ? 100 / words : 0;
                const int right = per_word > 0 ? std::min(words, record.percent / per_word) : 0;
                const int minute = MinuteOfDay(record.time_text);
                rows.push_back(
                    {shared::DayNumber(record.date_text), minute,
                     CsvLine({learner, IsoOfRecordDate(record.date_text), ClockOfMinute(minute),
                              Utf8(record.word_list_name), std::to_string(record.set_number),
                              "Test", std::to_string(words), std::to_string(right),
                              std::to_string(record.percent)})});
            }
        }
        const std::string history_name = shared::HistoryFileName(context.data_dir, stem);
        std::error_code error;
        const auto host = context.pc.disk().Resolve(history_name);
        const bool too_large =
            host && std::filesystem::file_size(*host, error) > kMaxWholeHistoryBytes && !error;
        if (too_large)
            std::fprintf(stderr,
                         "lexi: %s is too large to read; its Tutor-mode sets are left out.\n",
                         machine::UpperCase(history_name).c_str());
        else if (const auto text = ReadWholeFile(context.pc, history_name))
            for (const HistorySet& set : TutorSetsOf(shared::ParseHistory(*text))) {
                const int minute = MinuteOfDay(set.time);
                rows.push_back({shared::DayNumber(set.date), minute,
                                CsvLine({learner, IsoOfRecordDate(set.date), ClockOfMinute(minute),
                                         Utf8(set.word_list), std::to_string(set.set), "Tutor",
                                         std::to_string(set.words),
                                         std::to_string(set.right_first_time), ""})});
            }
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return std::pair(a.day, a.minute) < std::pair(b.day, b.minute);
        });
        for (const Row& row : rows) csv += row.line;
    }
    return WriteOutput(out_path, csv);
}

std::string PrintWordSearch(const std::vector<std::string>& cp437_words, int per_set,
                            const PrintRequest& request, PrintContext& context,
                            const worksheets::PageHeading& heading,
                            const worksheets::PrintStyle& style) {
    namespace ws = shared::wordsearch;
    // Seeded from the PC's clock: each print of a set is a fresh puzzle.
    ws::SeededObserver observer(static_cast<uint64_t>(context.pc.TimeOfDay() * 1000) ^
                                (static_cast<uint64_t>(request.set) << 32));
    const ws::PlacementRules rules = ws::RulesForLevel(request.level, kEmptyCell);
    const ws::WordSearch built =
        ws::MakeWordSearch(cp437_words, ws::GridSize(per_set), rules, observer);
    if (built.build.end == ws::BuildEnd::Abandoned || built.build.hidden == 0)
        return "No word of set " + std::to_string(request.set) + " fits in a word search grid.";
    const worksheets::WordSearch puzzle =
        worksheets::WordSearchFromGrid(built.grid, built.build.placed, rules.allowed);
    return Written(worksheets::WordSearchPdf(context.paper, heading, puzzle, style),
                   request.out_path);
}

std::string PrintForLearner(PrintContext& context, const PrintRequest& request) {
    platform::Pc& pc = context.pc;
    if (!UsableUserName(request.user)) return "\"" + request.user + "\" is not a learner's name.";
    shared::LaunchBlock block;
    block.user_name = request.user;
    block.program_directory = context.program_dir;
    block.data_directory = context.data_dir;
    const std::string config_name = shared::TutorConfigFileName(block);
    if (!pc.disk().FileExists(config_name))
        return "There is no learner named " + request.user + ".";

    if (request.kind == PrintKind::Report) {
        const worksheets::LearnerProgress progress =
            LoadProgress(pc, context.program_dir, context.data_dir, request.user);
        const worksheets::PageHeading heading{progress.learner, progress.word_list, 0,
                                              context.date};
        return Written(worksheets::ProgressReportPdf(context.paper, heading, progress),
                       request.out_path);
    }

    if (request.kind == PrintKind::WordSearch &&
        (request.level < kFirstLevel || request.level > kLastLevel))
        return "The level must be 1, 2 or 3, not " + std::to_string(request.level) + ".";
    const LearnerList list = ReadLearnerList(pc, config_name);
    if (list.per_set < 1 || list.per_set > shared::kMaxSetWords)
        return "The learner's record asks for " + std::to_string(list.per_set) + " words per set.";
    const auto words = shared::ReadWordListWords(pc, list.name, list.limits, shared::kWordCapacity);
    if (!words) return "The word list " + Utf8(list.name) + " cannot be read.";
    const int sets = shared::WholeSets(words->size(), list.per_set);
    if (request.set < 1 || request.set > sets)
        return "There is no set " + std::to_string(request.set) + " in " + Utf8(list.name) +
               ": it has " + std::to_string(sets) + (sets == 1 ? " set." : " sets.");
    const std::vector<std::string> set_words = shared::SetWords(*words, list.per_set, request.set);

    const shared::ExtraSettings settings = shared::ReadExtraSettings(
        pc, shared::ExtraSettingsFileName(context.data_dir, request.user));
    const worksheets::PrintStyle style{settings.lowercase(), settings.large_print()};
    const worksheets::PageHeading heading{Utf8(settings.name(request.user)), Utf8(list.name),
                                          request.set, context.date};
    if (request.kind == PrintKind::WordSearch)
        return PrintWordSearch(set_words, list.per_set, request, context, heading, style);
    std::vector<std::string> utf8_words;
    for (const std::string& word : set_words) utf8_words.push_back(Utf8(word));
    return Written(worksheets::PracticeSheetPdf(context.paper, heading, utf8_words, style),
                   request.out_path);
}

}  // namespace

std::string PrintDocument(platform::Pc& pc, const std::string& program_dir,
                          const std::string& data_dir, const PrintRequest& request) {
    PrintContext context{pc, program_dir, data_dir,
                         worksheets::PaperDimensions(worksheets::PaperFromEnvironment()),
                         worksheets::HeadingDate(pc.DateText())};
    if (request.out_path.empty()) return "No output file was given.";
    if (request.kind == PrintKind::Class) return PrintClass(context, request.out_path);
    if (request.kind == PrintKind::Scores) return PrintScores(context, request.out_path);
    return PrintForLearner(context, request);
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
                error = "--print takes wordsearch, sheet, report, class or scores, not \"" + value +
                        "\".";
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
    if (!kind_given)
        error = "--print KIND is missing.";
    else if (command.request.out_path.empty())
        error = "--out FILE is missing.";
    const bool everyone =
        command.request.kind == PrintKind::Class || command.request.kind == PrintKind::Scores;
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
    // Headless in the platform's sense: the clock is virtual when --clock fixes it.
    options.headless = true;
    BatchHost host;
    platform::Session session(host, options);
    const std::string message =
        PrintDocument(session.pc(), command->program_dir, command->data_dir, command->request);
    if (!message.empty()) {
        std::fprintf(stderr, "lexi: %s\n", message.c_str());
        return kUsageStatus;
    }
    return 0;
}

}  // namespace menu
