// The learners of a data folder: every configuration file but the DEFAULT user's, with what the
// picker shows of each (name, word list, date of the last set) and what is wrong with their
// files; the rules for a new learner's name; a new learner's record and extra settings; and
// moving a learner's files out of the way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "menu/folder.h"
#include "platform/pc.h"
#include "shared/config_record.h"
#include "shared/learner.h"

namespace menu {

using shared::kDefaultUser;
using shared::kMaxNameLength;
using shared::kRemovedFolder;

struct Learner {
    std::string stem;  // the configuration file's name without ".CFG", as the host spells it
    std::string
        user_name;     // handed to the programs: the full name of the extra settings, else the stem
    std::string name;  // shown: the full name, else the stem as the tutor capitalises it
    std::optional<shared::ConfigRecord> record;  // none when the file is damaged
    std::string record_problem;                  // what is wrong with it, for a person
    std::string word_list;                       // the record's word list name, trimmed
    std::string last_set;                        // date of the newest set of either mode, or empty
    std::string scores_problem;                  // the score file is damaged
};

// Every learner of the data directory, sorted by name without regard to case.
std::vector<Learner> FindLearners(platform::Pc& pc, const std::string& data_directory);

// Reads one learner again (after a program has come back); nullopt when there is no record.
std::optional<Learner> FindLearner(platform::Pc& pc, const std::string& data_directory,
                                   std::string_view user_name);

// Why a name cannot be a new learner's ("" when it can), by shared::NameProblem against these
// learners.
std::string NameProblem(std::string_view name, const std::vector<Learner>& learners);

// "Ann has just been made elsewhere." when another machine has made a learner of the name since
// it was checked against an older list: `learners` are read under the folder guard. Empty when
// not.
std::string MadeElsewhere(std::string_view name, const std::vector<Learner>& learners);

// The record a new learner gets: the DEFAULT user's from the program directory with every byte
// kept, or when there is none (or it is damaged), BuiltInRecord. `note` says which and why.
shared::ConfigRecord NewLearnerRecord(platform::Pc& pc, const std::string& program_directory,
                                      std::string& note);
// Tutor mode, sets of 10, words of 2 to 12 letters, sound and face on, readable colours.
shared::ConfigRecord BuiltInRecord();

// Makes the learner's record and extra settings files; `message` says why not, or what to know.
struct Outcome {
    bool ok = true;
    std::string message;
    std::string stem;  // of the new learner's files
};
// The files are named by a new stem (shared::NewLearnerStem), and the settings keep the name.
Outcome CreateLearner(platform::Pc& pc, const std::string& program_directory,
                      const std::string& data_directory, const std::string& name);

// New learners made together, as a class list makes them, each as CreateLearner makes one: a
// stem that no learner's file on disk has and no other new learner of the batch, the files
// written in one FileBatch. Used under the folder guard, so that no other machine takes a stem
// in between.
class NewLearners {
  public:
    NewLearners(platform::Pc& pc, const std::string& program_directory,
                const std::string& data_directory);
    // The learners of the data folder when the batch began.
    const std::vector<Learner>& existing() const { return existing_; }
    // Chooses the new learner's stem and writes their files under temporary names. The outcome
    // names the stem, or says that none is free.
    Outcome Add(const std::string& name);
    // Puts the files of every learner added in place, each learner's record before its extra
    // settings, and finishes the batch: the outcome of each learner added, in order, as
    // CreateLearner says it.
    std::vector<Outcome> Write();

  private:
    struct Adding {
        std::string stem;
        size_t record = 0;
        size_t settings = 0;
    };
    bool StemTaken(std::string_view stem) const;

    platform::Pc* pc_;
    std::string data_directory_;
    std::vector<Learner> existing_;
    std::string note_;  // about the record: the DEFAULT user's, or why the built-in one
    shared::ConfigRecord record_;
    std::unordered_set<std::string> stems_;  // in capitals: the existing learners' and the batch's
    FileBatch files_;
    std::vector<Adding> adding_;
};

// Moves every file of the learner into the REMOVED folder of the data directory. The files
// that could not be moved, each with its reason; empty when all went.
std::vector<std::string> RemoveLearner(platform::Pc& pc, const std::string& data_directory,
                                       const Learner& learner);

// A learner's file as messages name it: "BENJAMIN.DAT" for "Benjamin Lee" and "DAT".
std::string ShownFileName(std::string_view user_name, std::string_view extension);

// The record from a file's bytes: exactly one 1024-byte record, else the problem.
std::optional<shared::ConfigRecord> RecordFromBytes(const std::string& bytes,
                                                    const std::string& file_name,
                                                    std::string& problem);
std::string RecordBytes(const shared::ConfigRecord& record);

}  // namespace menu
