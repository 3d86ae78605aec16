// The learner's word history as the menu program reads and uses it.
#include "menu/learner_history.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "menu/folder.h"
#include "menu/learners.h"
#include "shared/learner.h"
#include "shared/word_list_words.h"

namespace menu {
namespace {

// Would the tutor read `word` (as the history writes it) from a list line as this one word,
// and keep it under the limits?
bool Drillable(const std::string& word, int min_length, int max_length) {
    const std::vector<std::string> words = shared::LineWords(word);
    if (words.size() != 1) return false;
    const int length = static_cast<int>(words[0].size());
    return length >= min_length && length <= max_length;
}

}  // namespace

std::string DateOfDay(int day_number) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day_number))};
    char text[16];
    std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

std::string ReviewListName(const std::string& data_directory, const std::string& user_name) {
    return shared::LearnerFile(data_directory, user_name, shared::ext::kReview);
}

std::string NewestTutorSetDate(platform::Pc& pc, const std::string& data_directory,
                               const std::string& user_name) {
    // Many lines of any set, and the Test-mode lines of a set practised after it; a learner whose
    // last Tutor-mode line lies further back has a newer Test-mode set in the score records.
    constexpr std::streamoff kTailBytes = 4 << 10;
    constexpr std::string_view kTutorField = ",Tutor,";
    const std::optional<std::filesystem::path> host =
        pc.disk().Resolve(shared::HistoryFileName(data_directory, user_name));
    if (!host) return {};
    std::ifstream file(*host, std::ios::binary | std::ios::ate);
    if (!file) return {};
    const std::streamoff size = file.tellg();
    const std::streamoff start = std::max<std::streamoff>(0, size - kTailBytes);
    std::string tail(static_cast<size_t>(size - start), '\0');
    file.seekg(start);
    if (!file.read(tail.data(), static_cast<std::streamsize>(tail.size()))) return {};
    // The newest line that says Tutor (a DOS name holds no comma, and a word is cut at one), read
    // as the history reader reads every line, so that a damaged one is passed over.
    size_t before = tail.size();
    while (before > 0) {
        const size_t field = tail.rfind(kTutorField, before - 1);
        if (field == std::string::npos) break;
        const size_t line_start = tail.rfind('\n', field);
        if (line_start == std::string::npos && start > 0) break;  // its line was cut
        const size_t from = line_start == std::string::npos ? 0 : line_start + 1;
        const size_t line_end = tail.find('\n', field);
        const size_t to = line_end == std::string::npos ? tail.size() : line_end + 1;
        std::string date;
        shared::HistoryReader reader([&](shared::WordAttempt&& attempt) {
            if (attempt.mode == shared::DrillMode::Tutor) date = std::move(attempt.date);
        });
        reader.Feed(std::string_view(tail).substr(from, to - from));
        reader.Finish();
        if (!date.empty()) return date;
        before = from;
    }
    return {};
}

LearnerHistory ReadLearnerHistory(platform::Pc& pc, const std::string& data_directory,
                                  const std::string& user_name) {
    LearnerHistory result;
    const std::string name = shared::HistoryFileName(data_directory, user_name);
    const std::string shown = ShownFileName(user_name, shared::ext::kHistory);
    const std::optional<std::filesystem::path> host = pc.disk().Resolve(name);
    if (!host) return result;
    result.present = true;
    std::error_code error;
    const auto size = std::filesystem::file_size(*host, error);
    if (!error && size > kMaxHistoryBytes) {
        result.problem = shown + " is too large to read (" + std::to_string(size >> 20) +
                         " MB); a teacher can clear it.";
        return result;
    }
    shared::WordProgressTally progress;
    shared::WrongLetterTally letters;
    TutorSetTally sets;
    shared::HistoryReader reader([&](shared::WordAttempt&& attempt) {
        progress.Add(attempt);
        letters.Add(attempt);
        sets.Add(attempt);
    });
    const FileStatus read =
        ReadFileInBlocks(pc, name, [&](std::string_view bytes) { reader.Feed(bytes); });
    if (!read) {
        result.problem = shown + " cannot be read: " + read.message() + ".";
        return result;
    }
    reader.Finish();
    result.attempts = reader.attempts();
    result.progress = progress.Take();
    result.letters = letters.MostOften(SIZE_MAX);
    result.tutor_sets = sets.Take();
    if (reader.skipped() > 0)
        result.problem = shown + " is damaged: " + std::to_string(reader.skipped()) +
                         (reader.skipped() == 1 ? " line was" : " lines were") +
                         " skipped; the rest is used.";
    return result;
}

ReviewSet MakeReviewSet(const std::vector<shared::WordProgress>& progress, int today, int per_set,
                        int min_length, int max_length) {
    ReviewSet set;
    std::vector<const shared::WordProgress*> due, coming, mastered;
    const std::vector<shared::WordProgress> due_words = shared::DueWords(progress, today, -1);
    for (const shared::WordProgress& p : due_words)
        if (Drillable(p.word, min_length, max_length)) due.push_back(&p);
    set.due = static_cast<int>(due.size());
    if (set.due == 0 || per_set < 1 || per_set > shared::kMaxSetWords) return set;

    for (const shared::WordProgress& p : progress) {
        if (!Drillable(p.word, min_length, max_length)) continue;
        if (p.state == shared::WordState::Learning && p.due_day > today) coming.push_back(&p);
        if (p.state == shared::WordState::Mastered) mastered.push_back(&p);
    }
    std::stable_sort(coming.begin(), coming.end(),
                     [](const auto* a, const auto* b) { return a->due_day < b->due_day; });
    std::stable_sort(mastered.begin(), mastered.end(), [](const auto* a, const auto* b) {
        return a->mastered_day > b->mastered_day;
    });

    const size_t whole = static_cast<size_t>(per_set);
    for (const auto* p : due) {
        if (set.words.size() == whole) break;
        set.words.push_back(p->word);
    }
    set.from_due = static_cast<int>(set.words.size());
    for (const auto* group : {&coming, &mastered})
        for (const auto* p : *group) {
            if (set.words.size() == whole) break;
            set.words.push_back(p->word);
        }
    // A history of fewer words than a set: the due words once more, so that the set is whole.
    for (size_t i = 0; set.words.size() < whole; ++i) set.words.push_back(set.words[i]);
    return set;
}

}  // namespace menu
