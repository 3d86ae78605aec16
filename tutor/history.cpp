// The word history: with the learner's history setting on, every word attempt of a set goes to
// <user>.HIS when the set's drill ends, so that the menu program can tell which words are learnt
// and which are due again. With the setting off nothing here reads the clock, the disk or the
// keyboard, and the tutor runs exactly as it always has.
#include <algorithm>
#include <filesystem>

#include "machine/machine.h"
#include "shared/extra_settings.h"
#include "shared/learner.h"
#include "shared/word_history.h"
#include "tutor/tutor.h"

namespace tutor {

void Tutor::SetUpHistory() {
    history_.history_on = false;
    // The DEFAULT user is the installation's template, not a learner: no problem words file
    // either.
    if (launch.data_directory.empty() || launch.user_name.empty() ||
        shared::IsDefaultUser(launch.user_name))
        return;
    history_.history_on = extra.history();
}

void Tutor::BeginWordAttempt(const std::string& word) {
    if (!history_.history_on) return;
    history_.attempt = {};
    history_.attempt.word_list = word_list_name;
    history_.attempt.set = set_number();
    history_.attempt.mode = test_mode() ? shared::DrillMode::Test : shared::DrillMode::Tutor;
    // As word lists and the problem words file write it, so that a review list can take it.
    history_.attempt.word = word;
    std::replace(history_.attempt.word.begin(), history_.attempt.word.end(), ' ', '^');
}

void Tutor::NoteWrongAnswer(const std::string& answer) {
    if (!history_.history_on) return;
    // What was typed: the field hands back its untyped rest as fill dots.
    const size_t typed = answer.find_last_not_of('.');
    // ENTER on an empty field is no answer to keep.
    if (typed != std::string::npos)
        history_.attempt.wrong_answers.push_back(answer.substr(0, typed + 1));
}

void Tutor::NoteRefusedLetter(int position, char letter) {
    if (history_.history_on)
        history_.attempt.refused_letters.push_back({position, std::string(1, letter)});
}

void Tutor::EndWordAttempt(bool right_first_time) {
    if (!history_.history_on) return;
    // The clock itself, not the PC's clock statements: reading the time here must not count as
    // the program polling.
    history_.attempt.date = pc.clock().DateText();
    history_.attempt.time = pc.clock().TimeText();
    history_.attempt.right_first_time = right_first_time;
    history_.set_attempts.push_back(std::move(history_.attempt));
    history_.attempt = {};
}

void Tutor::AppendHistory() {
    if (!history_.history_on || history_.set_attempts.empty()) return;
    const std::string file_name = shared::HistoryFileName(launch.data_directory, launch.user_name);
    std::error_code error;
    const auto host_path = pc.disk().Resolve(file_name);
    const bool file_is_new =
        !host_path || std::filesystem::file_size(*host_path, error) == 0 || error;
    const platform::DiskStatus written = pc.disk().AppendWhole(
        file_name, shared::FormatHistoryBlock(history_.set_attempts, file_is_new), /*sync=*/true);
    history_.set_attempts.clear();
    if (written) return;
    // The set is scored all the same; only its history is lost, and the file stays whole.
    GraphicsPopup(true);
    PopupText("The word history",
              "could not be saved:", std::string(platform::DiskErrorText(written.error())),
              "(Press A Key)");
    WaitForKey(0);
    GraphicsPopup(false);
}

}  // namespace tutor
