// The class at a glance, gathered from each learner's record, scores and word history.
#include "menu/class_glance.h"

#include "menu/folder.h"
#include "menu/learner_history.h"
#include "menu/learners.h"
#include "menu/problem_word_tally.h"
#include "menu/score_table.h"
#include "menu/screen_kit.h"
#include "shared/learner.h"
#include "shared/mastery.h"
#include "shared/score_records.h"

namespace menu {
namespace {

// Columns of the table: name, word list, mode, last set, last Test percent, due, mastered.
constexpr size_t kNameWidth = 18, kListWidth = 13, kModeWidth = 6, kDateWidth = 12;
// The percent column is used as five places for the number and one blank after it, in the heading
// and the lines alike.
constexpr size_t kPercentWidth = 6, kDueWidth = 5;

// The width test keeps the unsigned subtraction from wrapping. Text that is too long comes back
// whole and pushes the rest of the line along; "85%" in 5 places gets two blanks before it.
std::string Right(const std::string& text, size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// A dash means not known, which keeps it apart from a true 0.
std::string Number(const std::optional<int>& value, std::string_view suffix = {}) {
    return value ? std::to_string(*value) + std::string(suffix) : "-";
}

}  // namespace

std::vector<GlanceRow> ReadClassGlance(platform::Pc& pc, const std::string& data_directory,
                                       int today) {
    std::vector<GlanceRow> rows;
    // Each learner gets a row, even when files cannot be read; the fields concerned then keep
    // their empty values.
    for (const Learner& learner : FindLearners(pc, data_directory)) {
        GlanceRow row;
        row.user_name = learner.user_name;
        row.name = learner.name;
        row.word_list = learner.word_list;
        row.problem = learner.record_problem;
        if (learner.record)
            row.mode = learner.record->Int(shared::cfg::kTestMode) != 0 ? "Test" : "Tutor";

        ScoreTable table;
        const std::string scores = shared::ScoreFileName(data_directory, learner.stem);
        // A score file that cannot be read leaves the table empty and sets no problem, so a
        // learner without one simply shows no sets.
        if (const FileResult<std::string> bytes = ReadWholeFile(pc, scores); bytes)
            table =
                ScoreTableFromBytes(*bytes, ShownFileName(learner.user_name, shared::ext::kScores));
        // The first problem found is kept: the record's, then the scores', then the history's.
        if (row.problem.empty()) row.problem = table.problem;
        const LearnerHistory history = ReadLearnerHistory(pc, data_directory, learner.user_name);
        if (history.present) {
            // The tutor sets must join the table before the rows are counted and searched below,
            // or the set count and last date would miss them.
            AddTutorSets(table, history.tutor_sets);
            if (row.problem.empty()) row.problem = history.problem;
            // A history with a problem and no attempts leaves both figures unset, so the line
            // shows dashes and not a misleading 0.
            if (history.problem.empty() || history.attempts > 0) {
                row.due = static_cast<int>(shared::DueWords(history.progress, today, -1).size());
                int mastered = 0;
                for (const shared::WordProgress& word : history.progress)
                    mastered += word.state == shared::WordState::Mastered;
                row.mastered = mastered;
            }
        }
        row.sets = static_cast<int>(table.rows.size());
        // The rows are taken as newest first: the front one gives the last date, and the loop
        // below stops at the first Test set.
        if (!table.rows.empty()) row.last_set = table.rows.front().date;
        for (const ScoreRow& set : table.rows)
            if (set.mode == shared::DrillMode::Test) {
                row.last_test_percent = set.percent;
                break;
            }
        const bool problem_words =
            !ReadProblemWords(pc, data_directory, learner.user_name).words.empty();
        row.anything_to_report = row.sets > 0 || problem_words || history.attempts > 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string GlanceHeading() {
    return Fit("Learner", kNameWidth) + Fit("Word list", kListWidth) + Fit("Mode", kModeWidth) +
           Fit("Last set", kDateWidth) + Right("Test", kPercentWidth - 1) + " " +
           Right("Due", kDueWidth) + "  Mastered";
}

std::string GlanceLine(const GlanceRow& row) {
    const std::string list = row.word_list.empty() ? "-" : row.word_list;
    const std::string last = row.last_set.empty() ? "no sets yet" : row.last_set;
    // The 10 places match the length of "  Mastered" in the heading, so the two must change
    // together.
    return Fit(row.name, kNameWidth - 1) + " " + Fit(list, kListWidth) +
           Fit(row.mode.empty() ? "?" : row.mode, kModeWidth) + Fit(last, kDateWidth) +
           Right(Number(row.last_test_percent, "%"), kPercentWidth - 1) + " " +
           Right(Number(row.due), kDueWidth) + Right(Number(row.mastered), 10);
}

}  // namespace menu
