// The scores CSV.
#include "menu/print_csv.h"

#include <cstdio>
#include <initializer_list>

namespace menu {
namespace {

// Builds the scores table as one string in memory. ScoresCsv writes a header row and then a row
// for each set, joining the fields through CsvLine, which passes each of them through CsvField for
// quoting. Dates and minutes are reshaped by the two small helpers before they become fields.
std::string CsvLine(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) line += ',';
        line += CsvField(field);
    }
    return line + "\r\n";
}

// "2026-03-14" of "03-14-2026"; the text as it is when it is no such date.
std::string IsoOfRecordDate(const std::string& mm_dd_yyyy) {
    // The length check keeps the three substr calls below inside the text.
    if (mm_dd_yyyy.size() != 10) return mm_dd_yyyy;
    return mm_dd_yyyy.substr(6, 4) + "-" + mm_dd_yyyy.substr(0, 2) + "-" + mm_dd_yyyy.substr(3, 2);
}

// "09:05" of a minute of the day.
std::string ClockOfMinute(int minute) {
    // The -1 that MinuteOfDay gives for an unreadable time becomes an empty field.
    if (minute < 0) return "";
    char text[8];
    // Minute 845 gives "14:05". The remainder by 24 holds the hour to two digits, so the text fits
    // the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", minute / 60 % 24, minute % 60);
    return text;
}

}  // namespace

std::string CsvField(const std::string& text) {
    // Most plain values leave here unchanged; otherwise say "hi" becomes "say ""hi""", with the
    // outer quotes added.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string ScoresCsv(const std::vector<ClassSet>& sets) {
    // Names and values are matched by position alone, so a column added here needs its value at
    // the same place in the rows below.
    std::string csv = CsvLine(
        {"learner", "date", "time", "list", "set", "mode", "words", "right_first_time", "percent"});
    for (const ClassSet& set : sets)
        csv += CsvLine({set.learner, IsoOfRecordDate(set.date), ClockOfMinute(set.minute),
                        set.word_list, std::to_string(set.set), set.mode, std::to_string(set.words),
                        std::to_string(set.right_first_time),
                        set.percent ? std::to_string(*set.percent) : ""});
    return csv;
}

}  // namespace menu
