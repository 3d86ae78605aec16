// Writing and reading the word history's lines.
#include "shared/word_history.h"

#include <charconv>
#include <cstring>
#include <optional>

#include "shared/learner.h"

namespace shared {
namespace {

constexpr size_t kFields = 9;
// No line we write comes near this; a longer one is damage, and skipping it keeps memory bounded.
constexpr size_t kMaxLineBytes = 4096;

std::string EscapeItem(std::string_view item) {
    std::string out;
    for (char c : item) {
        if (c == ';' || c == ':' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Splits at unescaped `separator` and removes the escapes; nullopt for a dangling escape. An
// empty item says nothing (an ENTER on an empty field is no answer) and is not one.
std::optional<std::vector<std::string>> SplitItems(std::string_view field, char separator) {
    std::vector<std::string> items;
    if (field.empty()) return items;
    std::string item;
    for (size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\\') {
            if (++i == field.size()) return std::nullopt;
            item += field[i];
        } else if (c == separator) {
            if (!item.empty()) items.push_back(std::move(item));
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty()) items.push_back(std::move(item));
    return items;
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The fields of one line. Lines without a quote (nearly all) are cut without copying.
bool SplitCsv(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    if (line.find('"') == std::string_view::npos) {
        size_t start = 0;
        for (;;) {
            const size_t comma = line.find(',', start);
            if (comma == std::string_view::npos) {
                fields.emplace_back(line.substr(start));
                return true;
            }
            fields.emplace_back(line.substr(start, comma - start));
            start = comma + 1;
        }
    }
    std::string field;
    size_t i = 0;
    for (;;) {
        field.clear();
        if (i < line.size() && line[i] == '"') {
            for (++i;; ++i) {
                if (i >= line.size()) return false;  // no closing quote
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    field += line[i];
                }
            }
            if (i < line.size() && line[i] != ',') return false;
        } else {
            while (i < line.size() && line[i] != ',') field += line[i++];
        }
        fields.push_back(field);
        if (i >= line.size()) return true;
        ++i;  // the comma
    }
}

bool ParseNumber(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

bool IsDigits(std::string_view text, size_t at, size_t count) {
    for (size_t i = at; i < at + count; ++i)
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    return true;
}

bool PlausibleDate(std::string_view date) {
    if (date.size() != 10 || date[2] != '-' || date[5] != '-') return false;
    if (!IsDigits(date, 0, 2) || !IsDigits(date, 3, 2) || !IsDigits(date, 6, 4)) return false;
    const int month = (date[0] - '0') * 10 + (date[1] - '0');
    const int day = (date[3] - '0') * 10 + (date[4] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool PlausibleTime(std::string_view time) {
    if (time.size() != 8 || time[2] != ':' || time[5] != ':') return false;
    if (!IsDigits(time, 0, 2) || !IsDigits(time, 3, 2) || !IsDigits(time, 6, 2)) return false;
    return (time[0] - '0') * 10 + (time[1] - '0') < 24 && time[3] < '6' && time[6] < '6';
}

bool HasControlBytes(std::string_view line) {
    for (unsigned char c : line)
        if (c < 32 || c == 127) return true;
    return false;
}

std::optional<WordAttempt> ParseLine(std::string_view line, std::vector<std::string>& f) {
    if (line.size() > kMaxLineBytes || HasControlBytes(line)) return std::nullopt;
    if (!SplitCsv(line, f) || f.size() != kFields) return std::nullopt;
    WordAttempt attempt;
    attempt.date = f[0];
    attempt.time = f[1];
    attempt.word_list = f[2];
    if (!PlausibleDate(attempt.date) || !PlausibleTime(attempt.time)) return std::nullopt;
    if (!ParseNumber(f[3], attempt.set) || attempt.set < 1) return std::nullopt;
    if (f[4] == "Tutor")
        attempt.mode = DrillMode::Tutor;
    else if (f[4] == "Test")
        attempt.mode = DrillMode::Test;
    else
        return std::nullopt;
    attempt.word = f[5];
    if (attempt.word.empty()) return std::nullopt;
    if (f[6] != "Y" && f[6] != "N") return std::nullopt;
    attempt.right_first_time = f[6] == "Y";
    const auto answers = SplitItems(f[7], ';');
    const auto refused = SplitItems(f[8], ';');
    if (!answers || !refused) return std::nullopt;
    attempt.wrong_answers = *answers;
    for (const std::string& item : *refused) {
        // Split "position:letter" at the first unescaped colon; the escapes are already gone, so
        // the position's digits end at the first colon.
        const size_t colon = item.find(':');
        RefusedLetter letter;
        if (colon == std::string::npos ||
            !ParseNumber(std::string_view(item).substr(0, colon), letter.position) ||
            letter.position < 1)
            return std::nullopt;
        letter.letter = item.substr(colon + 1);
        attempt.refused_letters.push_back(std::move(letter));
    }
    // What is read must read again once written: the colons, semicolons and backslashes of the
    // items come back escaped (and a field with a quote comes back quoted), so a long line may
    // grow past the limit and be lost at the next reading; it is refused now instead. No line
    // grows to more than twice its length and a few bytes, so the usual short ones are not
    // written out to see.
    if (line.size() > kMaxLineBytes / 4 &&
        FormatHistoryLine(attempt).size() > kMaxLineBytes + std::string_view("\r\n").size())
        return std::nullopt;
    return attempt;
}

}  // namespace

std::string HistoryFileName(std::string_view data_directory, std::string_view user_name) {
    return LearnerFile(data_directory, user_name, ext::kHistory);
}

std::string FormatHistoryLine(const WordAttempt& attempt) {
    std::string answers;
    for (const std::string& answer : attempt.wrong_answers) {
        if (answer.empty()) continue;
        if (!answers.empty()) answers += ';';
        answers += EscapeItem(answer);
    }
    std::string refused;
    for (const RefusedLetter& letter : attempt.refused_letters) {
        if (!refused.empty()) refused += ';';
        refused += std::to_string(letter.position) + ":" + EscapeItem(letter.letter);
    }
    const std::string fields[kFields] = {attempt.date,
                                         attempt.time,
                                         attempt.word_list,
                                         std::to_string(attempt.set),
                                         attempt.mode == DrillMode::Test ? "Test" : "Tutor",
                                         attempt.word,
                                         attempt.right_first_time ? "Y" : "N",
                                         answers,
                                         refused};
    std::string line;
    for (size_t i = 0; i < kFields; ++i) {
        if (i > 0) line += ',';
        line += CsvField(fields[i]);
    }
    return line + "\r\n";
}

std::string FormatHistoryBlock(const std::vector<WordAttempt>& attempts, bool file_is_new) {
    std::string block;
    if (file_is_new) block = std::string(kHistoryHeader) + "\r\n";
    for (const WordAttempt& attempt : attempts) block += FormatHistoryLine(attempt);
    return block;
}

WordHistory ParseHistory(std::string_view text) {
    WordHistory history;
    HistoryReader reader([&](WordAttempt&& attempt) { history.attempts.push_back(attempt); });
    reader.Feed(text);
    reader.Finish();
    history.skipped = reader.skipped();
    return history;
}

void HistoryReader::Line(std::string_view line, bool ended) {
    if (line.empty() || line == kHistoryHeader) return;
    // Every line is written with its line end: one without is what a kill or a full disk left
    // of the last append.
    if (!ended) {
        ++skipped_;
        return;
    }
    if (std::optional<WordAttempt> attempt = ParseLine(line, fields_)) {
        ++attempts_;
        take_(std::move(*attempt));
    } else {
        ++skipped_;
    }
}

void HistoryReader::Feed(std::string_view bytes) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    if (after_cr_ && at < end && *at == '\n') ++at;
    after_cr_ = false;
    while (at < end) {
        // A line ends at CR LF, LF or a lone CR. Two wide searches instead of one byte by byte:
        // the LF first, then a CR before it.
        const auto* lf = static_cast<const char*>(std::memchr(at, '\n', end - at));
        const char* stop = lf ? lf : end;
        const auto* cr = static_cast<const char*>(std::memchr(at, '\r', stop - at));
        const char* line_end = cr ? cr : lf;
        if (!line_end) {
            // Kept only as far as any readable line goes: a file without line ends stays small.
            if (!partial_long_) partial_.append(at, end);
            if (partial_.size() > kMaxLineBytes) {
                partial_long_ = true;
                partial_.clear();
            }
            return;
        }
        const std::string_view piece(at, static_cast<size_t>(line_end - at));
        if (partial_.empty() && !partial_long_) {
            Line(piece, true);
        } else {
            if (!partial_long_) partial_.append(piece);
            if (partial_long_ || partial_.size() > kMaxLineBytes)
                ++skipped_;
            else
                Line(partial_, true);
            partial_.clear();
            partial_long_ = false;
        }
        at = line_end + 1;
        if (*line_end == '\r') {
            if (at < end && *at == '\n')
                ++at;
            else if (at == end)
                after_cr_ = true;
        }
    }
}

void HistoryReader::Finish() {
    if (partial_long_)
        ++skipped_;
    else
        Line(partial_, false);
    partial_.clear();
    partial_long_ = false;
    after_cr_ = false;
}

}  // namespace shared
