// Programs in one session: which program runs after which, what each finds of the one before,
// and when the session ends (a name that is not built in, a stuck key script).
#include "platform/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_host.h"
#include "tests/platform/disk_test_folder.h"

namespace platform {
namespace {

// Tells what the session told it.
class RecordingHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    // Both overrides note the status and then pass the call on, so the session meets the behaviour
    // of a HeadlessHost, with the calls counted besides.
    void ProgramEnded(Pc& pc, int status) override {
        program_ends.push_back(status);
        HeadlessHost::ProgramEnded(pc, status);
    }
    void SessionEnded(Pc& pc, int status) override {
        session_ends.push_back(status);
        HeadlessHost::SessionEnded(pc, status);
    }
    std::vector<int> program_ends;
    std::vector<int> session_ends;
};

// What the n-th program of a session does, whichever program it is.
struct Step {
    // Return leaves the program by its return value and End through pc.End, two ways that must
    // give the session the same kind of status. Stuck waits for a key that no script supplies.
    enum class Kind { Start, Return, End, Stuck } kind;
    std::string name;  // Start: the DOS name started
    int status = 0;    // Return, End
};

Step Start(std::string name) {
    return {Step::Kind::Start, std::move(name)};
}
Step Return(int status) {
    return {Step::Kind::Return, "", status};
}
Step End(int status) {
    return {Step::Kind::End, "", status};
}
// The status stays 0 here because it is not used: the row with this step expects
// HeadlessHost::kStuckStatus, which comes from the host.
const Step kStuck{Step::Kind::Stuck, ""};

struct Case {
    const char* note;
    // One step is used up per program run, in order, whether A or B is running.
    std::vector<Step> steps;
    std::vector<std::string> programs_run;  // each as "NAME arguments"
    int status;
    std::string host_program;  // the file name on drive C, or empty when none is to be started
};

// Each row is a chain of programs that starts with A. When a started name leads to no program, the
// session ends with status 0 and names no host program; when it leads to a program of the host,
// the session also ends, but hands back the path and arguments to run.
TEST(Session, HandsOverToTheBuiltInProgramsThatAreStarted) {
    const Case cases[] = {
        {"one program alone", {Return(0)}, {"A first"}, 0, ""},
        {"a refused start", {End(1)}, {"A first"}, 1, ""},
        {"built-in names in any case, with or without .EXE",
         {Start("c:\\b"), Start("C:\\A.exe"), End(0)},
         {"A first", "B 1", "A 2"},
         0,
         ""},
        {"the last status counts", {Start("C:\\B"), Return(4)}, {"A first", "B 1"}, 4, ""},
        {"a name from a folder of the drive",
         {Start("C:\\SUB\\B"), End(0)},
         {"A first", "B 1"},
         0,
         ""},
        {"a program of the host ends the session",
         {Start("C:\\B"), Start("C:\\MENU")},
         {"A first", "B 1"},
         0,
         "MENU"},
        {"a program of the host in any case", {Start("c:\\menu")}, {"A first"}, 0, "MENU"},
        {"a file that is no program", {Start("C:\\PLAIN")}, {"A first"}, 0, ""},
        {"a built-in name in a missing folder", {Start("C:\\NOPE\\B")}, {"A first"}, 0, ""},
        {"a built-in name on a missing drive", {Start("Q:\\B")}, {"A first"}, 0, ""},
        {"a name with another extension", {Start("C:\\B.TXT")}, {"A first"}, 0, ""},
        {"a stuck script ends the chain",
         {Start("C:\\B"), kStuck},
         {"A first", "B 1"},
         HeadlessHost::kStuckStatus,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // Every row gets a fresh folder as drive C. SUB exists so that a built-in name can be
        // given inside a real folder; NOPE is not made, and the same name in it must not be found.
        testing::TestFolder drive;
        drive.MakeFolder("SUB");
        drive.Put("PLAIN", "not a program\n");
        drive.Put("MENU", "#!/bin/sh\n");
        // MENU has a script's first line and the right to be executed; PLAIN has neither and must
        // not be taken for a program.
        std::filesystem::permissions(drive.path() / "MENU", std::filesystem::perms::owner_all);

        PlatformOptions options;
        options.headless = true;
        options.clock_start = CivilTime{2026, 1, 5, 10, 0, 0};
        options.drives.emplace_back('C', drive.path().string());
        RecordingHost host(options);
        Session session(host, options);

        std::vector<std::string> run;
        std::vector<double> started_at;
        size_t next_step = 0;
        auto program = [&](const std::string& name) {
            // The name is copied because the parameter is gone once this function returns, while
            // the table calls the program later. The rest is held by reference and lives until the
            // end of the row.
            return [&, name](Pc& pc, const std::vector<std::string>& arguments) {
                // The first program gets "first", and each later one the number of programs run
                // before it, so "B 1" proves that the arguments came across and in which order.
                run.push_back(name + " " + arguments.at(0));
                started_at.push_back(pc.clock().Elapsed());
                // The sleep puts a known distance between two starts, which the clock check at the
                // end of the row relies on.
                pc.Sleep(1.0);
                // The step number is raised before the step is carried out, so the first program
                // passes on "1", not "0".
                const Step& step = c.steps.at(next_step++);
                switch (step.kind) {
                    case Step::Kind::Start:
                        // EndAndStart and End do not come back, which is why these cases have no
                        // break; the next case is not entered from them.
                        pc.EndAndStart({step.name, {std::to_string(next_step)}});
                    case Step::Kind::Return:
                        return step.status;
                    case Step::Kind::End:
                        pc.End(step.status);
                    case Step::Kind::Stuck:
                        pc.WaitKey();
                }
                // Reached only if WaitKey comes back, which it must not do in the stuck row.
                return -1;
            };
        };
        ProgramTable table;
        table.Add("A", program("A"));
        table.Add("B", program("B"));

        const SessionResult result = session.Run(table, *table.Find("A"), {"first"});
        EXPECT_EQ(run, c.programs_run);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(host.program_ends.size(), run.size());
        // The whole vector is compared, so the session's end must be told exactly once however
        // many programs ran, while each program's end is told on its own.
        EXPECT_EQ(host.session_ends, std::vector<int>{c.status});
        EXPECT_EQ(result.host_program.has_value(), !c.host_program.empty());
        if (result.host_program && !c.host_program.empty()) {
            // The path carries the name as the drive has it, so a start of c:\menu must give MENU.
            EXPECT_EQ(result.host_program->path, drive.path() / c.host_program);
            // The last program run is the one that asked for the host program, so its argument is
            // the number of runs: after A and B, it is "2".
            EXPECT_EQ(result.host_program->arguments,
                      std::vector<std::string>{std::to_string(run.size())});
        }
        // One clock for the whole session: each program starts after the one before slept.
        for (size_t i = 1; i < started_at.size(); ++i)
            EXPECT_GE(started_at[i], started_at[i - 1] + 1.0) << "program " << i;
    }
}

// The next program finds the keys typed and a close request, but not the close keys, the
// program asked for or the music state of the one before.
TEST(Session, EachProgramStartsWithItsOwnStateOnTheSamePc) {
    PlatformOptions options;
    options.headless = true;
    options.clock_start = CivilTime{2026, 1, 5, 10, 0, 0};
    HeadlessHost host(options);
    Session session(host, options);
    // The checks sit inside the second program, so without this flag a session that never started
    // it would pass with status 0.
    bool second_ran = false;
    ProgramTable table;
    table.Add("SECOND", [&](Pc& pc, const std::vector<std::string>&) {
        second_ran = true;
        EXPECT_FALSE(pc.next_program());
        EXPECT_TRUE(pc.close_requested());
        EXPECT_FALSE(pc.speaker().background());
        EXPECT_EQ(pc.QueuedNotes(), 0);
        // Only the typed "k" is waiting. The close request is still set, yet the second read gives
        // nothing, since the "x" belonged to the first program.
        EXPECT_EQ(pc.InKey(), "k");
        EXPECT_EQ(pc.InKey(), "") << "the close keys of the program before";
        EXPECT_EQ(pc.display().ScreenText()[0], "left by the first");
        return 0;
    });
    // The first program is passed in directly and is not in the table, which only needs the
    // programs that others start.
    const SessionResult result = session.Run(table,
                                             [](Pc& pc, const std::vector<std::string>&) -> int {
                                                 pc.display().SetMode(ScreenMode::Text);
                                                 pc.display().Print("left by the first", true);
                                                 // MB lets Play return at once, so four whole notes
                                                 // of two seconds each are still unplayed when the
                                                 // program ends; the second must find neither them
                                                 // nor the background mode.
                                                 pc.Play("MB L1 CDEF");
                                                 pc.SetCloseKeys({"x"});
                                                 pc.RequestClose();
                                                 pc.keyboard().Push("k");
                                                 // The lambda promises an int but has no return
                                                 // statement, which is right only because EndAndStart
                                                 // does not come back.
                                                 pc.EndAndStart({"C:\\SECOND", {}});
                                             },
                                             {});
    EXPECT_TRUE(second_ran);
    EXPECT_EQ(result.status, 0);
}

}  // namespace
}  // namespace platform
