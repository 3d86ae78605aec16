// Batch printing: the request's document gathered, made and written.
#include "menu/print_command.h"

#include <cstdio>

#include "menu/output_file.h"
#include "menu/print_csv.h"
#include "menu/print_gathering.h"
#include "menu/print_pdf.h"
#include "platform/options.h"
#include "platform/session.h"

namespace menu {
namespace {

// Carries one print request from the command line to a finished file. RunPrintCommand parses the
// platform options, then the print arguments, opens a session and calls PrintDocument, which
// branches on the kind of document: the class report, the scores, or something for a single
// learner. Each step hands a failure back as a PrintStatus or PrintResult, and RunPrintCommand
// turns it into a message and an exit status.
constexpr int kUsageStatus = 2;
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 3;

// The document is made in full before anything is written; the file then appears whole under
// its name or not at all.
PrintStatus WriteOutput(const std::string& path, const std::string& bytes) {
    if (std::string failure = WriteOutputFile(path, bytes); !failure.empty())
        return {PrintError::kNotWritten, std::move(failure)};
    return shared::Done{};
}

// Passes a failed document's error on unchanged, so the output path is not touched unless there
// are bytes to write.
PrintStatus Written(const PrintResult<std::string>& document, const std::string& path) {
    if (!document) return document.failure();
    return WriteOutput(path, *document);
}

PrintStatus PrintClass(const PrintContext& context, const std::string& out_path) {
    std::vector<worksheets::LearnerProgress> learners;
    for (const std::string& stem : LearnerStems(context.pc, context.data_dir))
        learners.push_back(LoadProgress(context, stem));
    return Written(ClassReportDocument(context, learners), out_path);
}

// The learner is checked first, then the level, then the set. The report branches off before
// GatherSet, so it can be made even when the learner's word list cannot be read or the request
// names no existing set.
PrintStatus PrintForLearner(const PrintContext& context, const PrintRequest& request) {
    const PrintResult<std::string> record_file = LearnerRecordFile(context, request.user);
    if (!record_file) return record_file.failure();
    if (request.kind == PrintKind::Report)
        return Written(ProgressReportDocument(context, LoadProgress(context, request.user)),
                       request.out_path);
    // The level matters to the word search alone; a practice sheet is made whatever level the
    // request holds.
    if (request.kind == PrintKind::WordSearch &&
        (request.level < kFirstLevel || request.level > kLastLevel))
        return {PrintError::kUsage,
                "The level must be 1, 2 or 3, not " + std::to_string(request.level) + "."};
    const PrintResult<LearnerSet> set = GatherSet(context, request, *record_file);
    if (!set) return set.failure();
    if (request.kind == PrintKind::WordSearch)
        return Written(WordSearchDocument(context, *set, request.level), request.out_path);
    return Written(PracticeSheetDocument(context, *set), request.out_path);
}

}  // namespace

PrintStatus PrintDocument(platform::Pc& pc, const std::string& program_dir,
                          const std::string& data_dir, const PrintRequest& request) {
    // The context keeps references to the PC and both directory strings, so it must not outlive
    // this call. Paper and date are settled once here and shared by whatever is drawn from it.
    const PrintContext context{pc, program_dir, data_dir,
                               worksheets::PaperDimensions(worksheets::PaperFromEnvironment()),
                               worksheets::HeadingDate(pc.DateText())};
    // Refused before any gathering, so a request without a destination costs no disk reads.
    if (request.out_path.empty()) return {PrintError::kUsage, "No output file was given."};
    if (request.kind == PrintKind::Class) return PrintClass(context, request.out_path);
    // ScoresCsv returns a plain string and has no failure to report, so this path goes straight to
    // WriteOutput instead of through Written.
    if (request.kind == PrintKind::Scores)
        return WriteOutput(request.out_path, ScoresCsv(GatherClassSets(context)));
    return PrintForLearner(context, request);
}

int RunPrintCommand(const std::vector<std::string>& arguments, platform::Host& host) {
    platform::ParsedCommandLine parsed = platform::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lexi: %s\n", parsed.error.c_str());
        return kUsageStatus;
    }
    const PrintResult<PrintCommand> command = ParsePrintArguments(parsed.program_arguments);
    if (!command) {
        std::fprintf(stderr, "lexi: %s\n", command.message().c_str());
        return kUsageStatus;
    }
    // A reference, so the change below lands in parsed.platform itself. It has to be made before
    // the session is constructed from these options.
    platform::PlatformOptions& options = parsed.platform;
    // Headless in the platform's sense: the clock is virtual when --clock fixes it.
    options.headless = true;
    platform::Session session(host, options);
    const PrintStatus printed =
        PrintDocument(session.pc(), command->program_dir, command->data_dir, command->request);
    if (!printed) {
        std::fprintf(stderr, "lexi: %s\n", printed.message().c_str());
        return kUsageStatus;
    }
    return 0;
}

}  // namespace menu
