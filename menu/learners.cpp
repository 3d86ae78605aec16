// Learners, their names and their files.
#include "menu/learners.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "machine/machine.h"
#include "menu/folder.h"
#include "menu/learner_history.h"
#include "shared/extra_settings.h"
#include "shared/learner.h"
#include "shared/mastery.h"
#include "shared/score_records.h"

namespace menu {
namespace {

constexpr std::string_view kRecordExtension = shared::ext::kRecord;

// The values of a record made without a DEFAULT user to copy; see BuiltInRecord.
constexpr int16_t kOn = -1, kOff = 0;
constexpr int16_t kFaceShown = 0;
constexpr int16_t kAllDirections = 2;
constexpr int16_t kShortestWord = 2, kLongestWord = 12;
constexpr int16_t kFlashTicks = 18;               // about a second
constexpr int16_t kPalette = 1, kBackground = 1;  // cyan, magenta and white on blue
constexpr int16_t kWordsPerSet = 10;
constexpr int16_t kMediumShade = 177;
constexpr char kSearchDot = static_cast<char>(249);

// A stem as DOS compares names: without regard to letter case.
std::string StemKey(std::string_view stem) {
    std::string key(stem);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

std::string Stem(const std::string& file_name) {
    const size_t dot = file_name.rfind('.');
    return dot == std::string::npos ? file_name : file_name.substr(0, dot);
}

Learner ReadLearner(platform::Pc& pc, const std::string& data_directory, const std::string& stem) {
    Learner learner;
    learner.stem = stem;
    const shared::ExtraSettings extra =
        shared::ReadExtraSettings(pc, shared::ExtraSettingsFileName(data_directory, stem));
    const std::optional<std::string> full_name = extra.Get(shared::ini::kName);
    // The programs name the files by the first 8 characters of the user name they are handed:
    // the full name when its first 8 are this learner's stem (as for every learner made before
    // stems were folded), else the stem itself, and the tutor shows the name from the settings.
    if (full_name && !full_name->empty()) {
        const bool names_the_files = shared::SameLearnerFiles(*full_name, stem) &&
                                     shared::LearnerFileStem(*full_name).size() == stem.size();
        learner.user_name = names_the_files ? *full_name : stem;
        learner.name = *full_name;
    } else {
        learner.user_name = stem;
        learner.name = shared::Capitalised(stem);
    }

    const std::string record_name = shared::LearnerFile(data_directory, stem, kRecordExtension);
    const FileResult<std::string> record = ReadWholeFile(pc, record_name);
    if (!record) {
        learner.record_problem = ShownFileName(stem, shared::ext::kRecord) + " " + record.message();
    } else {
        learner.record = RecordFromBytes(*record, ShownFileName(stem, shared::ext::kRecord),
                                         learner.record_problem);
        if (learner.record)
            learner.word_list = machine::TrimBlanks(
                learner.record->Text(shared::cfg::kWordListName, shared::cfg::kWordListNameWidth));
    }

    const FileResult<std::string> scores =
        ReadWholeFile(pc, shared::ScoreFileName(data_directory, stem));
    if (scores) {
        const shared::ScoreRecords records = shared::ParseScoreRecords(*scores);
        if (records.skipped > 0)
            learner.scores_problem = ShownFileName(stem, shared::ext::kScores) + " is damaged";
        if (!records.records.empty()) learner.last_set = records.records.back().date_text;
    }
    // A Tutor-mode set writes no score record; with history on, the word history knows it.
    const std::string tutor_set = NewestTutorSetDate(pc, data_directory, stem);
    if (!tutor_set.empty() && (learner.last_set.empty() ||
                               shared::DayNumber(tutor_set) > shared::DayNumber(learner.last_set)))
        learner.last_set = tutor_set;
    return learner;
}

// The record's last puzzle file when it is a plain name in the data folder, else empty.
std::string LastPuzzlePage(const Learner& learner) {
    if (!learner.record) return {};
    const std::string page = machine::TrimBlanks(
        learner.record->Text(shared::cfg::kLastPuzzleFile, shared::cfg::kLastPuzzleFileWidth));
    return page.find_first_of("\\/:") == std::string::npos ? page : std::string();
}

}  // namespace

std::string ShownFileName(std::string_view user_name, std::string_view extension) {
    return machine::UpperCase(shared::LearnerFileStem(user_name)) + "." + std::string(extension);
}

std::optional<shared::ConfigRecord> RecordFromBytes(const std::string& bytes,
                                                    const std::string& file_name,
                                                    std::string& problem) {
    if (bytes.size() != static_cast<size_t>(shared::ConfigRecord::kSize)) {
        problem = file_name + " is damaged: " + std::to_string(bytes.size()) +
                  " bytes instead of " + std::to_string(shared::ConfigRecord::kSize);
        return std::nullopt;
    }
    shared::ConfigRecord record;
    std::copy(bytes.begin(), bytes.end(), record.bytes().begin());
    problem.clear();
    return record;
}

std::string RecordBytes(const shared::ConfigRecord& record) {
    return std::string(record.bytes().begin(), record.bytes().end());
}

std::vector<Learner> FindLearners(platform::Pc& pc, const std::string& data_directory) {
    std::vector<Learner> learners;
    for (const std::string& file : ListFiles(pc, data_directory, "*.CFG")) {
        const std::string stem = Stem(file);
        if (stem.empty() || shared::IsDefaultUser(stem)) continue;
        learners.push_back(ReadLearner(pc, data_directory, stem));
    }
    std::stable_sort(learners.begin(), learners.end(), [](const Learner& a, const Learner& b) {
        return shared::CompareLearnerNames(a.name, b.name) < 0;
    });
    return learners;
}

std::optional<Learner> FindLearner(platform::Pc& pc, const std::string& data_directory,
                                   std::string_view user_name) {
    for (const std::string& file : ListFiles(pc, data_directory, "*.CFG")) {
        const std::string stem = Stem(file);
        if (shared::SameLearnerFiles(stem, user_name) &&
            shared::LearnerFileStem(user_name).size() == stem.size())
            return ReadLearner(pc, data_directory, stem);
    }
    return std::nullopt;
}

std::string NameProblem(std::string_view name, const std::vector<Learner>& learners) {
    std::vector<shared::TakenName> taken;
    taken.reserve(learners.size());
    for (const Learner& learner : learners) taken.push_back({learner.stem, learner.name});
    return shared::NameProblem(name, taken);
}

std::string MadeElsewhere(std::string_view name, const std::vector<Learner>& learners) {
    for (const Learner& learner : learners)
        if (machine::UpperCase(learner.name) == machine::UpperCase(name))
            return learner.name + " has just been made elsewhere.";
    return {};
}

shared::ConfigRecord BuiltInRecord() {
    namespace cfg = shared::cfg;
    shared::ConfigRecord record;
    record.SetInt(cfg::kPlainMode, kFaceShown);
    record.SetInt(cfg::kTestMode, kOff);
    record.SetText(cfg::kWordListName, cfg::kWordListNameWidth, "DEMO.LST");
    record.SetInt(cfg::kPuzzleMode, kAllDirections);
    record.SetInt(cfg::kMinWordLength, kShortestWord);
    record.SetInt(cfg::kMaxWordLength, kLongestWord);
    record.SetInt(cfg::kFlashTime, kFlashTicks);
    record.SetInt(cfg::kGraphicsPalette, kPalette);
    record.SetInt(cfg::kGraphicsBackground, kBackground);
    record.SetInt(cfg::kBoxForeground, 15);  // bright white on blue
    record.SetInt(cfg::kBoxBackground, 1);
    record.SetInt(cfg::kBarForeground, 14);  // yellow on blue
    record.SetInt(cfg::kBarBackground, 1);
    record.SetInt(cfg::kTextForeground, 15);  // bright white on blue
    record.SetInt(cfg::kTextBackground, 1);
    record.SetInt(cfg::kFillForeground, 3);  // cyan on blue
    record.SetInt(cfg::kFillBackground, 1);
    record.SetInt(cfg::kHeaderForeground, 15);  // bright white on red
    record.SetInt(cfg::kHeaderBackground, 4);
    record.SetInt(cfg::kSoundFlag, kOn);
    record.SetInt(cfg::kFillCharacter, kMediumShade);
    record.SetInt(cfg::kWordsPerSet, kWordsPerSet);
    record.SetText(cfg::kLastPuzzleFile, cfg::kLastPuzzleFileWidth, "");
    record.SetText(cfg::kWordSearchCharacter, 1, std::string(1, kSearchDot));
    return record;
}

shared::ConfigRecord NewLearnerRecord(platform::Pc& pc, const std::string& program_directory,
                                      std::string& note) {
    const std::string name = shared::DefaultRecordFile(program_directory);
    const FileResult<std::string> bytes = ReadWholeFile(pc, name);
    note.clear();
    if (bytes) {
        std::string problem;
        if (std::optional<shared::ConfigRecord> record =
                RecordFromBytes(*bytes, ShownFileName(kDefaultUser, shared::ext::kRecord), problem))
            return *record;
        note = problem + "; the new learner has the built-in settings.";
    }
    return BuiltInRecord();
}

Outcome CreateLearner(platform::Pc& pc, const std::string& program_directory,
                      const std::string& data_directory, const std::string& name) {
    NewLearners making(pc, program_directory, data_directory);
    if (Outcome added = making.Add(name); !added.ok) return added;
    return making.Write().front();
}

NewLearners::NewLearners(platform::Pc& pc, const std::string& program_directory,
                         const std::string& data_directory)
    : pc_(&pc),
      data_directory_(data_directory),
      existing_(FindLearners(pc, data_directory)),
      record_(NewLearnerRecord(pc, program_directory, note_)),
      files_(pc) {
    for (const Learner& learner : existing_) stems_.insert(StemKey(learner.stem));
}

bool NewLearners::StemTaken(std::string_view stem) const {
    // A stem is another's when a learner has it (or a new learner of this batch), or any
    // learner's file of that name is left (a score file without its record still belongs to
    // someone). A link of that name is no one's: the write refuses it by name, as it refuses
    // every link out of the folder.
    if (stems_.count(StemKey(stem)) > 0) return true;
    // Nor may anything have the name of the folder the tutor keeps the learner's puzzle PDFs in
    // (a folder of the teacher's own, a file, a link): the PDFs would go in among what is there,
    // or nowhere, and removing the learner would take that folder away with them.
    if (pc_->disk().Resolve(data_directory_ + shared::PuzzlePdfFolder(stem))) return true;
    for (std::string_view extension : shared::kLearnerExtensions) {
        const auto path =
            pc_->disk().Resolve(shared::LearnerFile(data_directory_, stem, extension));
        std::error_code error;
        if (path && std::filesystem::is_regular_file(std::filesystem::symlink_status(*path, error)))
            return true;
    }
    return false;
}

Outcome NewLearners::Add(const std::string& name) {
    const std::string stem =
        shared::NewLearnerStem(name, [this](std::string_view s) { return StemTaken(s); });
    if (stem.empty()) return {false, "No file name is free for " + name + ".", {}};
    stems_.insert(StemKey(stem));
    Adding& adding = adding_.emplace_back();
    adding.stem = stem;
    adding.record = files_.Add(shared::LearnerFile(data_directory_, stem, kRecordExtension),
                               RecordBytes(record_));
    adding.settings = files_.Add(shared::ExtraSettingsFileName(data_directory_, stem),
                                 shared::ExtraSettings::ForNewLearner(name).Serialize());
    return {true, note_, stem};
}

std::vector<Outcome> NewLearners::Write() {
    std::vector<Outcome> outcomes;
    outcomes.reserve(adding_.size());
    for (const Adding& adding : adding_) {
        // A learner whose record could not be written gets no extra settings either.
        if (const FileStatus written = files_.Commit(adding.record); !written)
            outcomes.push_back({false,
                                ShownFileName(adding.stem, shared::ext::kRecord) +
                                    " could not be written: " + written.message() + ".",
                                {}});
        else if (const FileStatus settings = files_.Commit(adding.settings); !settings)
            outcomes.push_back({false,
                                ShownFileName(adding.stem, shared::ext::kExtraSettings) +
                                    " could not be written: " + settings.message() + ".",
                                {}});
        else
            outcomes.push_back({true, note_, adding.stem});
    }
    files_.Finish();
    adding_.clear();
    return outcomes;
}

std::vector<std::string> RemoveLearner(platform::Pc& pc, const std::string& data_directory,
                                       const Learner& learner) {
    std::vector<std::string> failures;
    std::vector<std::string> files;
    for (std::string_view extension : shared::kLearnerExtensions)
        files.push_back(shared::LearnerFile(data_directory, learner.stem, extension));
    // The puzzle page made last and the PDF that lay beside it before PDFs had a folder per
    // learner, when they lie in the data folder and no other learner's record names the same
    // page (pages are named by the word list, not the learner).
    const std::string page = LastPuzzlePage(learner);
    bool shared_page = page.empty();
    for (const Learner& other : FindLearners(pc, data_directory))
        if (other.stem != learner.stem &&
            machine::UpperCase(LastPuzzlePage(other)) == machine::UpperCase(page))
            shared_page = true;
    if (!shared_page) {
        files.push_back(data_directory + page);
        files.push_back(data_directory + shared::PuzzlePdfName(page));
    }
    for (const std::string& file : files) {
        if (!pc.disk().Resolve(file)) continue;
        if (const FileStatus moved = MoveIntoSubFolder(pc, file, kRemovedFolder); !moved)
            failures.push_back(file + ": " + moved.message());
    }
    // The learner's folder of puzzle PDFs goes whole, so that a new learner given the same stem
    // starts without them; a link of that name is no folder of theirs and stays.
    const std::string pdf_folder = data_directory + shared::PuzzlePdfFolder(learner.stem);
    std::error_code error;
    if (const auto path = pc.disk().Resolve(pdf_folder);
        path && std::filesystem::is_directory(std::filesystem::symlink_status(*path, error)))
        if (const FileStatus moved = MoveIntoSubFolder(pc, pdf_folder, kRemovedFolder); !moved)
            failures.push_back(pdf_folder + ": " + moved.message());
    return failures;
}

}  // namespace menu
