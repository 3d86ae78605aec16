// Gathering what a document shows: files read whole through the DOS disk, a missing or
// unreadable one counting as empty.
#include "menu/print_gathering.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "machine/machine.h"
#include "menu/learner_history.h"
#include "menu/practice_sets.h"
#include "platform/cp437.h"
#include "shared/config_record.h"
#include "shared/extra_settings.h"
#include "shared/launch_block.h"
#include "shared/learner.h"
#include "shared/mastery.h"
#include "shared/problem_words_file.h"
#include "shared/word_history.h"
#include "shared/word_list_words.h"
#include "worksheets/progress_from_records.h"

namespace menu {
namespace {

// Reads the learners' files and turns them into the structures the documents are drawn from.
// LearnerStems finds the learners, LoadProgress builds one learner's figures for the reports,
// GatherSet picks one set of words using the record name that LearnerRecordFile has checked, and
// GatherClassSets lists the practised sets of the whole class. A word list's name stays in code
// page 437 while it is used to open the list and is converted by Utf8 for text that people read.
std::string Utf8(std::string_view cp437) {
    return platform::Cp437ToUtf8(cp437);
}

// A learner's name may only name files inside the data directory.
bool UsableUserName(std::string_view name) {
    if (name.empty() || name.size() > shared::kMaxNameLength) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, letters above 127 would be negative where char is signed and would be
        // refused as control characters. The dot is in the refused list, so neither ".." nor a
        // second extension can become part of a file name.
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

// Copies the list's name, word length limits and set size out of the record without judging them;
// GatherSet checks the set size before using it.
LearnerList ReadLearnerList(platform::Pc& pc, const std::string& config_name) {
    const shared::ConfigRecord record = shared::ReadConfigRecord(pc, config_name);
    LearnerList list;
    list.name = machine::TrimBlanks(
        record.Text(shared::cfg::kWordListName, shared::cfg::kWordListNameWidth));
    // Drops everything from the first NUL of the fixed-width field onwards. When there is none,
    // find returns end() and the erase does nothing.
    list.name.erase(std::find(list.name.begin(), list.name.end(), '\0'), list.name.end());
    list.limits = {record.Int(shared::cfg::kMinWordLength),
                   record.Int(shared::cfg::kMaxWordLength)};
    list.per_set = record.Int(shared::cfg::kWordsPerSet);
    return list;
}

// Gives the name for people to read. File names are built from the stem in `user`, so the result
// must not be used to find a learner's files.
std::string ShownName(platform::Pc& pc, const std::string& data_dir, const std::string& user) {
    const shared::ExtraSettings settings =
        shared::ReadExtraSettings(pc, shared::ExtraSettingsFileName(data_dir, user));
    return Utf8(settings.name(user));
}

// Fills in the user and the two directories and leaves the rest of the launch block at its
// defaults. LearnerRecordFile and LoadProgress both get the record's name here, so the file whose
// existence was checked is the one read later.
std::string TutorRecordFile(const PrintContext& context, const std::string& user) {
    shared::LaunchBlock block;
    block.user_name = user;
    block.program_directory = context.program_dir;
    block.data_directory = context.data_dir;
    return shared::TutorConfigFileName(block);
}

// A day of "MM-DD-YYYY" as the pages print it, with a key that sorts by day and minute.
worksheets::ScorePoint PointOfDay(const std::string& mm_dd_yyyy, int minute_of_day) {
    worksheets::ScorePoint point;
    // A text that matches only in part would leave some of the fields filled, so the whole point
    // is reset unless all three numbers were read.
    if (std::sscanf(mm_dd_yyyy.c_str(), "%2d-%2d-%4d", &point.month, &point.day, &point.year) != 3)
        point = {};
    point.minute_of_day = minute_of_day;
    return point;
}

// Each multiplier is larger than the highest value of the part below it, so a later day outranks
// any minute. Within a month, day 14 at 23:59 counts 14 * 1440 + 1439 = 21599 and day 15 at
// midnight 21600.
long WhenKey(const worksheets::ScorePoint& point) {
    return ((point.year * 13L + point.month) * 32L + point.day) * 1440L + point.minute_of_day;
}

// The class at a glance's line of the learner: their mode, the last set of either mode, the last
// Test-mode percent; and whether there is anything at all to report.
void AddGlance(worksheets::LearnerProgress& progress, platform::Pc& pc,
               const std::string& config_name, const std::vector<HistorySet>& tutor_sets,
               bool history_attempts) {
    worksheets::GlanceFigures& glance = progress.glance;
    // The mode is set only when the record file exists; otherwise it keeps its default.
    if (pc.disk().FileExists(config_name))
        glance.mode = shared::ReadConfigRecord(pc, config_name).Int(shared::cfg::kTestMode) != 0
                          ? "Test"
                          : "Tutor";
    std::optional<worksheets::ScorePoint> newest;
    if (!progress.scores.empty()) {
        // The last score record is taken as the newest without comparing dates, so this relies on
        // the order of progress.scores.
        newest = progress.scores.back();
        glance.last_test_percent = std::to_string(progress.scores.back().percent) + "%";
    }
    if (!tutor_sets.empty()) {
        // An unreadable time comes back as -1 and is raised to 0, which places the set at the
        // start of its day.
        const worksheets::ScorePoint last =
            PointOfDay(tutor_sets.back().date, std::max(0, MinuteOfDay(tutor_sets.back().time)));
        progress.tutor_practice = {static_cast<int>(tutor_sets.size()), worksheets::ShortDate(last),
                                   tutor_sets.back().words, tutor_sets.back().right_first_time};
        // The comparison is strict: when both modes have a set in the same minute, the Test-mode
        // one stays.
        if (!newest || WhenKey(last) > WhenKey(*newest)) newest = last;
    }
    if (newest) glance.last_set = worksheets::ShortDate(*newest);
    // Skipped score records count as something to report. The history is judged by its attempts
    // and not by tutor_sets, because one with Test-mode lines only yields no Tutor-mode set.
    glance.nothing_to_report = progress.scores.empty() && progress.missed.empty() &&
                               !history_attempts && progress.skipped_scores == 0;
}

}  // namespace

std::vector<std::string> LearnerStems(platform::Pc& pc, const std::string& data_dir) {
    std::vector<std::string> stems;
    // An empty data directory means the current one. If the name does not resolve to a directory,
    // the list of learners is simply empty.
    const auto folder = pc.disk().Resolve(data_dir.empty() ? "." : data_dir);
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(*folder, error)) return stems;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::string file = entry.path().filename().string();
        const size_t dot = file.rfind('.');
        // The extension is compared in upper case, so the case of the host's file name makes no
        // difference.
        if (dot == std::string::npos ||
            machine::UpperCase(file.substr(dot + 1)) != shared::ext::kRecord)
            continue;
        const std::string stem = file.substr(0, dot);
        // The stem is cut at the last dot, so a file with two dots leaves a stem that still holds
        // one, and UsableUserName refuses it.
        if (shared::IsDefaultUser(stem) || !UsableUserName(stem)) continue;
        stems.push_back(stem);
    }
    // In the picker's order: by the names shown, as people read them.
    std::vector<std::pair<std::string, std::string>> named;
    // Each shown name is read once and kept beside its stem; looking it up inside the comparison
    // would read the settings file again and again during the sort.
    for (const std::string& stem : stems) named.emplace_back(ShownName(pc, data_dir, stem), stem);
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        if (const int order = shared::CompareLearnerNames(a.first, b.first); order != 0)
            return order < 0;
        // Learners who show the same name are ordered by stem, so their order does not hang on how
        // the directory happens to be listed.
        return machine::UpperCase(a.second) < machine::UpperCase(b.second);
    });
    // named has one entry for each stem, so the sorted stems can overwrite the unsorted ones in
    // place.
    for (size_t i = 0; i < named.size(); ++i) stems[i] = named[i].second;
    return stems;
}

PrintResult<std::string> LearnerRecordFile(const PrintContext& context, const std::string& user) {
    // The name is checked before it goes into a path, so a separator or wildcard in the request
    // never reaches the disk lookup.
    if (!UsableUserName(user))
        return {PrintError::kNoLearner, "\"" + user + "\" is not a learner's name."};
    std::string record_file = TutorRecordFile(context, user);
    if (!context.pc.disk().FileExists(record_file))
        return {PrintError::kNoLearner, "There is no learner named " + user + "."};
    return record_file;
}

// Adds up a learner's progress file by file. A file that cannot be read leaves its part at the
// defaults and the rest still loads, so this has no failure to return.
worksheets::LearnerProgress LoadProgress(const PrintContext& context, const std::string& user) {
    platform::Pc& pc = context.pc;
    const std::string& data_dir = context.data_dir;
    worksheets::LearnerProgress progress;
    std::vector<HistorySet> tutor_sets;
    bool history_attempts = false;
    progress.learner = ShownName(pc, data_dir, user);
    progress.word_list = Utf8(ReadLearnerList(pc, TutorRecordFile(context, user)).name);
    if (auto bytes = ReadWholeFile(pc, shared::ScoreFileName(data_dir, user)))
        worksheets::AddScoreRecords(progress, shared::ParseScoreRecords(*bytes));
    if (auto bytes = ReadWholeFile(pc, shared::ProblemWordsFileName(data_dir, user)))
        worksheets::AddProblemWords(progress, shared::ParseProblemWords(*bytes));
    // The menu's limit: a history too large to read is left out of the report, and said so.
    const std::string history_name = shared::HistoryFileName(data_dir, user);
    std::error_code error;
    const auto host = pc.disk().Resolve(history_name);
    // The overload with an error code does not throw. For a missing history it sets the error, the
    // size test below is passed over, and ReadWholeFile then returns nothing, so no history
    // figures are added.
    const auto size = host ? std::filesystem::file_size(*host, error) : 0;
    if (host && !error && size > kMaxWholeHistoryBytes) {
        // Shifting by 20 bits gives whole units of 1,048,576 bytes, rounded down: 5,000,000 bytes
        // are shown as 4 MB.
        std::fprintf(stderr, "lexi: %s is too large to read (%ju MB); the report leaves it out.\n",
                     machine::UpperCase(history_name).c_str(), static_cast<uintmax_t>(size >> 20));
    } else if (auto text = ReadWholeFile(pc, history_name)) {
        const shared::WordHistory history = shared::ParseHistory(*text);
        // Today comes from the PC's clock and not the host's, so a run with a fixed clock counts
        // the same words as due each time.
        const int today = shared::DayNumber(pc.clock().DateText());
        worksheets::AddWordHistory(progress, history);
        worksheets::AddWordStates(progress, history, today);
        tutor_sets = TutorSetsOf(history);
        history_attempts = !history.attempts.empty();
        // Both counts below come from this one list. When the history is missing or too large they
        // keep their defaults.
        const std::vector<shared::WordProgress> words = shared::WordProgressOf(history);
        progress.glance.due = std::to_string(shared::DueWords(words, today, -1).size());
        progress.glance.mastered = std::to_string(
            std::count_if(words.begin(), words.end(), [](const shared::WordProgress& word) {
                return word.state == shared::WordState::Mastered;
            }));
    }
    // This has to come last: it reads the scores, the missed words and the skipped count that the
    // steps above put into progress.
    AddGlance(progress, pc, TutorRecordFile(context, user), tutor_sets, history_attempts);
    return progress;
}

// The checks build on one another: the set size must be usable before the sets can be counted, and
// the list must be read before the requested number can be compared with that count.
PrintResult<LearnerSet> GatherSet(const PrintContext& context, const PrintRequest& request,
                                  const std::string& record_file) {
    platform::Pc& pc = context.pc;
    const LearnerList list = ReadLearnerList(pc, record_file);
    // Stops a zero or negative size from reaching WholeSets and SetWords, and one above the limit
    // from being printed.
    if (list.per_set < 1 || list.per_set > shared::kMaxSetWords)
        return {PrintError::kBadRecord, "The learner's record asks for " +
                                            std::to_string(list.per_set) + " words per set."};
    const auto words = shared::ReadWordListWords(pc, list.name, list.limits, shared::kWordCapacity);
    if (!words)
        return {PrintError::kNoWordList, "The word list " + Utf8(list.name) + " cannot be read."};
    const int sets = shared::WholeSets(words->size(), list.per_set);
    // With no sets at all every number is refused here, and the message then says the list has 0
    // sets.
    if (request.set < 1 || request.set > sets)
        return {PrintError::kNoSuchSet, "There is no set " + std::to_string(request.set) + " in " +
                                            Utf8(list.name) + ": it has " + std::to_string(sets) +
                                            (sets == 1 ? " set." : " sets.")};
    const shared::ExtraSettings settings = shared::ReadExtraSettings(
        pc, shared::ExtraSettingsFileName(context.data_dir, request.user));
    LearnerSet set;
    // The words stay in code page 437, while the heading's names are converted to UTF-8;
    // PracticeSheetDocument converts the words when it needs them.
    set.words = shared::SetWords(*words, list.per_set, request.set);
    set.per_set = list.per_set;
    set.style = {settings.lowercase(), settings.large_print()};
    set.heading = {Utf8(settings.name(request.user)), Utf8(list.name), request.set, context.date};
    return set;
}

// Each learner's sets are collected and sorted on their own before being appended, which keeps the
// learners in the order of LearnerStems whatever the dates are.
std::vector<ClassSet> GatherClassSets(const PrintContext& context) {
    std::vector<ClassSet> sets;
    for (const std::string& stem : LearnerStems(context.pc, context.data_dir)) {
        const std::string learner = ShownName(context.pc, context.data_dir, stem);
        std::vector<ClassSet> learner_sets;
        if (const auto bytes =
                ReadWholeFile(context.pc, shared::ScoreFileName(context.data_dir, stem))) {
            // The loop's reference to the records member keeps the whole temporary parse result
            // alive until the loop ends.
            for (const shared::ScoreRecord& record : shared::ParseScoreRecords(*bytes).records)
                learner_sets.push_back(
                    {learner, record.date_text, MinuteOfDay(record.time_text),
                     Utf8(record.word_list_name), record.set_number, "Test", record.words_per_set,
                     shared::WordsRight(record.words_per_set, record.percent), record.percent});
        }
        const std::string history_name = shared::HistoryFileName(context.data_dir, stem);
        std::error_code error;
        const auto host = context.pc.disk().Resolve(history_name);
        // On failure file_size returns the largest possible value, which would pass for too large;
        // the error test turns that into false. It must stay behind the call, since the call is
        // what sets the error.
        const bool too_large =
            host && std::filesystem::file_size(*host, error) > kMaxWholeHistoryBytes && !error;
        if (too_large)
            std::fprintf(stderr,
                         "lexi: %s is too large to read; its Tutor-mode sets are left out.\n",
                         machine::UpperCase(history_name).c_str());
        else if (const auto text = ReadWholeFile(context.pc, history_name))
            for (const HistorySet& set : TutorSetsOf(shared::ParseHistory(*text)))
                learner_sets.push_back({learner, set.date, MinuteOfDay(set.time),
                                        Utf8(set.word_list), set.set, "Tutor", set.words,
                                        set.right_first_time, std::nullopt});
        // Test-mode sets were added before Tutor-mode ones, and the stable sort keeps that order,
        // and each file's own order, for sets that share a day and minute.
        std::stable_sort(learner_sets.begin(), learner_sets.end(),
                         [](const ClassSet& a, const ClassSet& b) {
                             // The pair compares the day first and the minute second. "10:42 A.M."
                             // from a score record is 642 and "14:05:10" from the history is 845,
                             // so both modes sort on one scale. A set with an unreadable time has
                             // -1 and comes first in its day.
                             return std::pair(shared::DayNumber(a.date), a.minute) <
                                    std::pair(shared::DayNumber(b.date), b.minute);
                         });
        sets.insert(sets.end(), learner_sets.begin(), learner_sets.end());
    }
    return sets;
}

}  // namespace menu
