#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <streambuf>
#include <string>
#include <thread>

#include "AllocationRefusal.h"
#include "DefaultRun.h"
#include "Styles.h"
#include "RecordingHost.h"
#include "Subprocess.h"
#include "TempFolder.h"
#include "cli/SweepCommand.h"
#include "model/BladeLoad.h"
#include "model/ClosedFormPressure.h"
#include "report/CsvFields.h"
#include "numbertext/NumberText.h"
#include "run/CalculationRun.h"
#include "run/SolveConditions.h"
#include "study/SweepGrid.h"
#include "study/SweepRow.h"

namespace vantrel {
namespace {

test::ProcessResult Cli(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) {
    return test::RunProgram(VANTREL_CLI_PATH, args, environment);
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

// The CSV's lines without the header; every line must end with CR LF.
std::vector<std::string> DataLines(const std::string& csv) {
    std::vector<std::string> lines = Split(csv, "\r\n");
    EXPECT_EQ(lines.back(), "") << "the last line is cut short";
    lines.pop_back();
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

// Fields of one row; the status alone may be quoted (it holds a comma).
std::vector<std::string> Fields(const std::string& line) {
    const std::size_t quote = line.find('"');
    std::vector<std::string> fields = Split(line.substr(0, quote == std::string::npos ? line.size() : quote), ",");
    if (quote != std::string::npos) fields.back() = line.substr(quote + 1, line.size() - quote - 2);
    return fields;
}

SweepGrid GridOf(const std::array<std::string, InputFieldCount>& definitions) {
    std::array<SweepAxis, InputFieldCount> axes;
    for (int f = 0; f < InputFieldCount; ++f) axes[f] = SweepAxis::Parse("--input", definitions[f], test::Dot);
    return SweepGrid(std::move(axes));
}

std::vector<std::string> SweepArgs(const std::string& unit, const std::array<std::string, InputFieldCount>& definitions) {
    return {"sweep", "--unit", unit, "--bead-width", definitions[0], "--gap", definitions[1], "--thickness", definitions[2],
            "--angle", definitions[3], "--speed", definitions[4], "--viscosity", definitions[5]};
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double Read(const std::string& field) { return std::strtod(field.c_str(), nullptr); }

std::string CsvNumber(double v) {
    std::string s;
    AppendCsvNumber(s, v);
    return s;
}

// The key property: every row holds, to the last bit, what the single run
// of the same texts computes, refusals and faults included.
void ExpectRowsEqualSingleRuns(const std::string& unit, const std::array<std::string, InputFieldCount>& definitions) {
    test::TempFolder folder;
    std::vector<std::string> args = SweepArgs(unit, definitions);
    args.insert(args.end(), {"-o", "sweep.csv", "-j", "3"});
    const auto r = Cli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const bool mm = unit == "mm";
    const SweepGrid grid = GridOf(definitions);
    const std::vector<std::string> lines = DataLines(test::ReadBytes("sweep.csv"));
    ASSERT_EQ(lines.size(), grid.PointCount());
    int solved = 0, refused = 0, failed = 0;
    for (std::uint64_t i = 0; i < grid.PointCount(); ++i) {
        SCOPED_TRACE(lines[i]);
        const std::vector<std::string> f = Fields(lines[i]);
        ASSERT_EQ(f.size(), std::size_t{SweepCsvColumnCount});
        test::RecordingHost host;
        host.unit = mm ? 0 : 1;
        host.texts = grid.PointTexts(i);
        auto state = std::make_unique<RunState>();
        const RunOutcome run = host.Run(*state);
        for (int k = 0; k < InputFieldCount; ++k) {
            const std::optional<long double> value = ParseNumber(host.texts[k], test::Dot);
            if (value) {
                EXPECT_TRUE(SameBits(Read(f[k]), static_cast<double>(*value)));
            } else {
                // A text that is no number stands as typed after its mark.
                EXPECT_EQ(f[k], host.texts[k].empty() ? "" : "'" + host.texts[k]);
            }
        }
        if (run.status == RunStatus::Completed) {
            ++solved;
            const RunResults& res = state->Results;
            EXPECT_EQ(f[SweepCsvStatusColumn], "ok");
            EXPECT_TRUE(SameBits(Read(f[SweepCsvColumnOf(Figure::Q)]), mm ? static_cast<double>(res.Q * 100.0L) : res.Q));
            EXPECT_TRUE(SameBits(Read(f[SweepCsvColumnOf(Figure::Hp)]), mm ? static_cast<double>(res.Hp * 10.0L) : res.Hp));
            EXPECT_TRUE(SameBits(Read(f[SweepCsvColumnOf(Figure::HpRatio)]), res.HpRatio));
            EXPECT_TRUE(SameBits(Read(f[SweepCsvColumnOf(Figure::Pmax)]), res.Pmax));
            // In millimetres the report itself stores the position it prints.
            EXPECT_TRUE(SameBits(Read(f[SweepCsvColumnOf(Figure::xPmax)]), mm ? res.xPmaxMm : res.xPmax));
            // The load, and the continuous solution of the same conditions
            // in the run's unit.
            const ContinuousSolution c = ClosedFormSolution(state->Parameters);
            const long double length = mm ? 10 : 1;
            EXPECT_TRUE(SameBits(Read(f[SweepCsvColumnOf(Figure::Load)]), BladeLoad(state->Nodes)));
            EXPECT_TRUE(SameBits(Read(f[SweepCsvColumnOf(Figure::HpContinuous)]), static_cast<double>(c.Hp * length)));
            EXPECT_TRUE(SameBits(Read(f[SweepCsvColumnOf(Figure::PmaxContinuous)]), c.Pmax));
            EXPECT_TRUE(SameBits(Read(f[SweepCsvColumnOf(Figure::xPmaxContinuous)]), static_cast<double>(c.xPmax * length)));
            EXPECT_TRUE(SameBits(Read(f[SweepCsvColumnOf(Figure::LoadContinuous)]), c.Load));
        } else {
            run.status == RunStatus::InputRefused ? ++refused : ++failed;
            // No bead on the land here: no figure at all.
            for (const FigureDescription& d : Figures) EXPECT_EQ(f[SweepCsvColumnOf(d.figure)], "");
            EXPECT_EQ(f[SweepCsvStatusColumn], run.status == RunStatus::InputRefused ? "Input data is not proper, try again!"
                                                                   : run.errorMessage);
        }
    }
    EXPECT_GT(solved, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(failed, 0);
    EXPECT_EQ(r.err, std::to_string(lines.size()) + " points: " + std::to_string(solved) + " ok, " +
                         std::to_string(refused) + " refused, " + std::to_string(failed) + " faulted\n");
}

// A bead lying wholly on the land solves (Hp = H0 / 2) but has no positive
// pressure, so P/Pmax faults: the row keeps the solved figures and says so,
// where the single run keeps its fault.
TEST(SweepCommand, RowOfABeadOnTheLandKeepsItsSolvedFigures) {
    test::TempFolder folder;
    const auto r = Cli({"sweep", "--bead-width", "0.1", "--thickness", "0.2;0.01", "-o", "land.csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "2 points: 1 ok, 0 refused, 1 faulted\n");
    const std::vector<std::string> lines = DataLines(test::ReadBytes("land.csv"));
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> f = Fields(lines[0]);
    ASSERT_EQ(f.size(), std::size_t{SweepCsvColumnCount});
    EXPECT_EQ(f[SweepCsvColumnOf(Figure::Hp)], "0.01");  // Hp = H0 / 2
    EXPECT_EQ(f[SweepCsvColumnOf(Figure::HpRatio)], "0.5");
    EXPECT_EQ(f[SweepCsvColumnOf(Figure::Pmax)], "0");
    EXPECT_EQ(f[SweepCsvColumnOf(Figure::xPmax)], "0");
    EXPECT_NE(f[SweepCsvColumnOf(Figure::Q)], "");
    // The exact answer of a bead on the land alone, on the grid and in the
    // continuous solution: Hp = H0 / 2, no pressure, no load.
    EXPECT_EQ(f[SweepCsvColumnOf(Figure::Load)], "0");
    EXPECT_EQ(f[SweepCsvColumnOf(Figure::HpContinuous)], "0.01");
    for (const Figure figure : {Figure::PmaxContinuous, Figure::xPmaxContinuous, Figure::LoadContinuous}) {
        EXPECT_EQ(f[SweepCsvColumnOf(figure)], "0");
    }
    EXPECT_EQ(f[SweepCsvStatusColumn], "不正な浮動小数点数演算命令 in P/Pmax: no positive pressure anywhere (the bead lies on the land); "
                     "Q, Hp, HpRatio, Pmax, xPmax, Load, Hp continuous solution, Pmax continuous solution, xPmax "
                     "continuous solution and Load continuous solution are solved");
    const auto single = Cli({"run", "--bead-width", "0.1", "--thickness", "0.2"});
    EXPECT_EQ(single.exitCode, 3);
}

TEST(SweepCommand, RowsEqualSingleRunsInMillimetres) {
    // 3 x 2 x 2: a range, a zero gap that faults, an angle that is refused.
    ExpectRowsEqualSingleRuns("mm", {"4:5:0.5", "0.02,0", "0.1", "60,95", "2000.0", "0.005"});
}

TEST(SweepCommand, RowsEqualSingleRunsInCentimetres) {
    ExpectRowsEqualSingleRuns("cm", {"0.25;0.2506", "0.002", "0:0.02:0.01", "45", "150,fast", "0.05,0"});
}

TEST(SweepCommand, WritesToStandardOutputWithAHeader) {
    test::TempFolder folder;
    const auto r = Cli({"sweep", "--angle", "30,60"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "2 points: 2 ok, 0 refused, 0 faulted\n");
    const std::vector<std::string> lines = Split(r.out, "\r\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], SweepCsvHeader(UnitMode::Millimetre));
    EXPECT_EQ(lines[2].substr(0, 10), "5,0.02,0.1");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 3), ",ok");
}

TEST(SweepCommand, HeaderNamesTheLoadTheContinuousSolutionAndTheCoatWeights) {
    const std::string coatWeights = "Coat weight (g/m2),Dry coat weight (g/m2),Coat weight continuous solution (g/m2),"
                                    "Dry coat weight continuous solution (g/m2),status";
    EXPECT_EQ(SweepCsvHeader(UnitMode::Millimetre),
              "L (mm),H0 (mm),ht (mm),theta (deg),U (mm/s),mu (Pa.s),Q (mm3/s.mm),Hp (mm),HpRatio,Pmax (Pa),"
              "xPmax (mm),Load (N/m),Hp continuous solution (mm),Pmax continuous solution (Pa),"
              "xPmax continuous solution (mm),Load continuous solution (N/m)," + coatWeights);
    EXPECT_EQ(SweepCsvHeader(UnitMode::Centimetre),
              "L (cm),H0 (cm),ht (cm),theta (deg),U (cm/s),mu (Pa.s),Q (cm3/s.cm),Hp (cm),HpRatio,Pmax (Pa),"
              "xPmax (cm),Load (N/m),Hp continuous solution (cm),Pmax continuous solution (Pa),"
              "xPmax continuous solution (cm),Load continuous solution (N/m)," + coatWeights);
}

// One colour for every point: the coat weights of each row are its Hp's,
// grid and continuous, wet with the density and dry with the solids too;
// the other columns are the sweep's without a colour, to the byte.
TEST(SweepCommand, CoatWeightColumnsHoldTheColoursWeights) {
    test::TempFolder folder;
    const std::array<std::string, InputFieldCount> definitions = {"4:5:0.5", "0.02", "0.1", "30,95", "2000", "0.005"};
    std::vector<std::string> plain = SweepArgs("mm", definitions);
    plain.insert(plain.end(), {"-o", "plain.csv"});
    std::vector<std::string> wet = plain;
    wet.back() = "wet.csv";
    wet.insert(wet.end(), {"--density", "1600"});
    std::vector<std::string> both = plain;
    both.back() = "both.csv";
    both.insert(both.end(), {"--density", "1600", "--solids", "65%"});
    for (const auto* args : {&plain, &wet, &both}) ASSERT_EQ(Cli(*args).exitCode, 0);
    const std::vector<std::string> plainLines = DataLines(test::ReadBytes("plain.csv"));
    const std::vector<std::string> wetLines = DataLines(test::ReadBytes("wet.csv"));
    const std::vector<std::string> bothLines = DataLines(test::ReadBytes("both.csv"));
    ASSERT_EQ(plainLines.size(), 6u);
    ASSERT_EQ(wetLines.size(), 6u);
    ASSERT_EQ(bothLines.size(), 6u);
    const int wetColumn = SweepCsvColumnOf(Figure::CoatWeight);
    const int dryColumn = SweepCsvColumnOf(Figure::DryCoatWeight);
    const int wetTwin = SweepCsvColumnOf(Figure::CoatWeightContinuous);
    const int dryTwin = SweepCsvColumnOf(Figure::DryCoatWeightContinuous);
    int solved = 0;
    for (std::size_t i = 0; i < plainLines.size(); ++i) {
        SCOPED_TRACE(bothLines[i]);
        const std::vector<std::string> p = Fields(plainLines[i]), w = Fields(wetLines[i]), b = Fields(bothLines[i]);
        for (int k = 0; k < SweepCsvColumnCount; ++k) {
            const bool coat = k == wetColumn || k == dryColumn || k == wetTwin || k == dryTwin;
            EXPECT_EQ(p[k], coat ? "" : b[k]) << k;
            EXPECT_EQ(w[k], k == dryColumn || k == dryTwin ? "" : b[k]) << k;
        }
        if (b[SweepCsvStatusColumn] != "ok") {
            for (const int k : {wetColumn, dryColumn, wetTwin, dryTwin}) EXPECT_EQ(b[k], "");
            continue;
        }
        ++solved;
        // Hp in mm: 1600 kg/m3 x Hp / 1000 m x 1000 g/kg.
        const double hp = Read(b[SweepCsvColumnOf(Figure::Hp)]);
        const double hpContinuous = Read(b[SweepCsvColumnOf(Figure::HpContinuous)]);
        EXPECT_NEAR(Read(b[wetColumn]), 1600 * hp, 1e-15 * 1600 * hp);
        EXPECT_NEAR(Read(b[wetTwin]), 1600 * hpContinuous, 1e-15 * 1600 * hpContinuous);
        EXPECT_NEAR(Read(b[dryColumn]), 0.65 * Read(b[wetColumn]), 1e-15 * Read(b[wetColumn]));
        EXPECT_NEAR(Read(b[dryTwin]), 0.65 * Read(b[wetTwin]), 1e-15 * Read(b[wetTwin]));
    }
    EXPECT_EQ(solved, 3);

    // A colour that is none refuses the sweep before its CSV is made.
    const auto refused = Cli({"sweep", "--angle", "30,60", "--solids", "0", "-o", "refused.csv"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              "Input data is not proper, try again!\n--solids \"0\": the solids fraction must be above 0 and at most "
              "1\n");
    EXPECT_FALSE(std::filesystem::exists("refused.csv"));
}

// The texts are read with the regional separator; the CSV is the same
// under every setting.
TEST(SweepCommand, CommaSeparatorReadsInputsButNotTheCsv) {
    test::TempFolder folder;
    const auto full = Cli(SweepArgs("mm", {"4:5:0.5", "0.02;0.03", "0.1", "60", "2000", "0.005"}));
    const auto comma = Cli(SweepArgs("mm", {"4:5:0,5", "0,02;0,03", "0,1", "60", "2000", "0,005"}),
                           {"LC_ALL=de_DE.UTF-8"});
    ASSERT_EQ(full.exitCode, 0) << full.err;
    ASSERT_EQ(comma.exitCode, 0) << comma.err;
    if (comma.out.find("\"Input data is not proper") != std::string::npos) {
        GTEST_SKIP() << "the de_DE locale is not installed";
    }
    EXPECT_EQ(comma.out, full.out);
    EXPECT_EQ(DataLines(full.out).size(), 6u);
}

// Under a comma separator "30.5" is refused, yet as it stands it would
// read as the value 30.5: an input text that is no number of the run is
// marked, and reads as a number to no reader.
TEST(SweepCommand, RefusedTextsCannotBeTakenForValues) {
    test::TempFolder folder;
    const auto r = Cli({"sweep", "--decimal-separator", ",", "--angle", "30.5;45;1e999;fast", "-o", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = DataLines(r.out);
    ASSERT_EQ(lines.size(), 4u);
    const char* expected[] = {"'30.5", "45", "'1e999", "'fast"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> f = Fields(lines[i]);
        ASSERT_EQ(f.size(), std::size_t{SweepCsvColumnCount}) << lines[i];
        EXPECT_EQ(f[3], expected[i]);
        char* end = nullptr;
        (void)std::strtod(f[3].c_str(), &end);
        EXPECT_EQ(*end == '\0', i == 1) << f[3] << " reads as a number";
        EXPECT_EQ(f[SweepCsvStatusColumn], i == 1 ? "ok" : "Input data is not proper, try again!");
    }
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class SweepUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(SweepUsageTest, ExitsWithUsageBeforeCreatingTheCsv) {
    test::TempFolder folder;
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"-o", "out.csv"});
    const auto r = Cli(args);
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists("out.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepUsageTest,
    ::testing::Values(
        UsageCase{"ZeroStep", {"sweep", "--speed", "1000:2000:0"}, "--speed: the step of \"1000:2000:0\" is zero"},
        UsageCase{"WrongSign", {"sweep", "--angle", "30:60:-5"}, "--angle: the step of \"30:60:-5\" leads away"},
        UsageCase{"NotARange", {"sweep", "--gap", "0.01:0.02"}, "--gap: \"0.01:0.02\" is not a range"},
        UsageCase{"TooManyPoints",
                  {"sweep", "--bead-width", "1:60:0.01", "--angle", "5:85:0.01"},
                  "the sweep has more than 10000000 points"},
        UsageCase{"UnknownOption", {"sweep", "--table", "t.csv"}, "Usage: vantrel-cli sweep"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SweepCommand, CsvThatCannotBeCreatedExitsWithTwo) {
    test::TempFolder folder;
    const auto r = Cli({"sweep", "-o", "missing/out.csv"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "Cannot create the CSV file missing/out.csv: No such file or directory\n");
}

TEST(SweepCommand, HelpExplainsListsAndRanges) {
    const auto r = Cli({"sweep", "--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("start:stop:step"), std::string::npos);
    EXPECT_NE(r.out.find("\";\""), std::string::npos);
    // The example's first point is its start.
    EXPECT_NE(r.out.find("2:11:0.3 gives 2, 2.3, 2.6"), std::string::npos);
}

// Ten thousand points (small grids, so the test stays quick): the CSV is
// complete and every row is the point solved on its own.
TEST(SweepCommand, TenThousandPointsGiveACompleteCsvOfSingleRuns) {
    test::TempFolder folder;
    const std::array<std::string, InputFieldCount> definitions = {"0.5:2:0.5", "0.02",         "0:0.2:0.05",
                                                            "10:80:7.7", "500:5000:500", "0.005;0.01;0.05;0.1;0.5"};
    const SweepGrid grid = GridOf(definitions);
    ASSERT_EQ(grid.PointCount(), 10000u);
    std::vector<std::string> args = SweepArgs("mm", definitions);
    args.insert(args.end(), {"-o", "big.csv"});
    const auto r = Cli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = DataLines(test::ReadBytes("big.csv"));
    ASSERT_EQ(lines.size(), grid.PointCount());
    auto state = std::make_unique<RunState>();
    std::string expected;
    for (std::uint64_t i = 0; i < grid.PointCount(); ++i) {
        const InputTexts texts = grid.PointTexts(i);
        const ConditionsOutcome outcome = SolveConditions(*state, UnitMode::Millimetre, texts, test::Dot, test::OneThread());
        expected.clear();
        AppendSweepRow(*state, UnitMode::Millimetre, texts, test::Dot, outcome, expected);
        ASSERT_EQ(lines[i], expected) << "row " << i;
    }
}

// A program started in the background, for the interrupt test.
class BackgroundProgram {
public:
    explicit BackgroundProgram(const std::vector<std::string>& args) {
        std::vector<std::string> store{VANTREL_CLI_PATH};
        store.insert(store.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : store) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        started_ = posix_spawn(&pid_, VANTREL_CLI_PATH, &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    bool Started() const { return started_; }
    void Signal(int signal) { ::kill(pid_, signal); }
    // False once the program has ended; its status is kept for Wait().
    bool Running() {
        if (ended_) return false;
        ended_ = ::waitpid(pid_, &status_, WNOHANG) == pid_;
        return !ended_;
    }
    int Wait() {
        if (!ended_) ::waitpid(pid_, &status_, 0);
        ended_ = true;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
    }
    // Waits until `ready` holds, or the program has ended (false).
    template <typename Condition>
    bool WaitWhileRunning(Condition ready) {
        while (!ready()) {
            if (!Running()) return ready();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Waits until no signal sent to the program is still waiting to be
    // taken: a handler has it. Two requests of the same kind sent closer
    // together would arrive as one.
    bool WaitUntilSignalsTaken() {
        return WaitWhileRunning([this] {
            std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
            for (std::string line; std::getline(status, line);) {
                if (line.rfind("ShdPnd:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16) == 0;
            }
            return false;
        });
    }
    // Waits until one of the program's threads is held in a write to
    // `file` (a pipe nobody reads): what the kernel says the thread is
    // doing, not a guess from how full the pipe looks. Without the
    // kernel's word (/proc/PID/task/*/syscall) `seen` is false.
    bool WaitUntilBlockedWriting(const std::string& file, bool& seen) {
        const std::string process = "/proc/" + std::to_string(pid_);
        const std::filesystem::path target = std::filesystem::absolute(file);
        seen = true;
        return WaitWhileRunning([&] {
            std::error_code gone;
            std::string descriptor;
            for (const auto& fd : std::filesystem::directory_iterator(process + "/fd", gone)) {
                std::error_code closed;
                if (std::filesystem::read_symlink(fd.path(), closed) == target) {
                    descriptor = fd.path().filename().string();
                }
            }
            if (descriptor.empty()) return false;
            char hex[32];
            std::snprintf(hex, sizeof hex, "0x%lx ", std::stoul(descriptor));
            const std::string writing = std::to_string(SYS_write) + " " + hex;
            // The main thread lives as long as the program: when its word
            // cannot be read, none can.
            std::ifstream main(process + "/syscall");
            if (std::string word; !std::getline(main, word)) {
                seen = false;
                return true;
            }
            for (const auto& task : std::filesystem::directory_iterator(process + "/task", gone)) {
                std::ifstream syscall(task.path() / "syscall");
                std::string line;
                if (std::getline(syscall, line) && line.rfind(writing, 0) == 0) return true;
            }
            return false;
        });
    }

private:
    pid_t pid_ = 0;
    bool started_ = false;
    bool ended_ = false;
    int status_ = 0;
};

struct StopCase {
    const char* name;
    int signal;
    bool longRows;  // rows of over 4 KiB: a refused text that stands as typed
};

class SweepStopTest : public ::testing::TestWithParam<StopCase> {};

// Ctrl+C, SIGTERM and SIGHUP stop a sweep alike: exit 130 and a CSV of
// complete rows in order, however long the rows.
TEST_P(SweepStopTest, LeavesACsvOfCompleteRowsInOrder) {
    const StopCase& c = GetParam();
    test::TempFolder folder;
    // About 10^5 points of up to 6000 nodes: minutes of work.
    const std::string longText(5000, 'x');
    const std::array<std::string, InputFieldCount> definitions = {
        "1:60:0.5", "0.02", "0:1:0.1", "5:85:1", "2000", c.longRows ? "0.005;" + longText : "0.005"};
    const SweepGrid grid = GridOf(definitions);
    std::vector<std::string> args = SweepArgs("mm", definitions);
    args.insert(args.end(), {"-o", "cut.csv"});
    BackgroundProgram program(args);
    ASSERT_TRUE(program.Started());
    // Rows on disk mean the handler is in place: it is set before the header.
    auto written = [] {
        std::error_code notYet;
        const auto size = std::filesystem::file_size("cut.csv", notYet);
        return notYet ? 0 : size;
    };
    ASSERT_TRUE(program.WaitWhileRunning([&] { return written() >= (c.longRows ? 40000u : 4000u); }))
        << "the sweep ended before it was stopped";
    program.Signal(c.signal);
    EXPECT_EQ(program.Wait(), 130);
    EXPECT_NE(test::ReadBytes("stderr.txt").find("Sweep interrupted: "), std::string::npos);

    const std::string csv = test::ReadBytes("cut.csv");
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), SweepCsvHeader(UnitMode::Millimetre));
    const std::vector<std::string> lines = DataLines(csv);
    ASSERT_GT(lines.size(), 5u);
    ASSERT_LT(lines.size(), grid.PointCount());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const InputTexts texts = grid.PointTexts(i);
        const std::vector<std::string> f = Fields(lines[i]);
        ASSERT_EQ(f.size(), std::size_t{SweepCsvColumnCount}) << lines[i].substr(0, 200);
        for (int k = 0; k < InputFieldCount; ++k) {
            const std::optional<long double> value = ParseNumber(texts[k], test::Dot);
            ASSERT_EQ(f[k], value ? CsvNumber(static_cast<double>(*value)) : "'" + texts[k]) << "row " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SweepStopTest,
                         ::testing::Values(StopCase{"Interrupt", SIGINT, false}, StopCase{"Terminate", SIGTERM, false},
                                           StopCase{"HangUp", SIGHUP, false}, StopCase{"InterruptLong", SIGINT, true},
                                           StopCase{"TerminateLong", SIGTERM, true},
                                           StopCase{"HangUpLong", SIGHUP, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second request ends a sweep at once, even one whose writer is blocked
// on a pipe that nobody reads.
TEST(SweepCommand, SecondInterruptEndsABlockedSweepAtOnce) {
    test::TempFolder folder;
    ASSERT_EQ(::mkfifo("blocked", 0600), 0);
    const int reader = ::open("blocked", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    BackgroundProgram program({"sweep", "--bead-width", "1:60:0.5", "--angle", "5:85:1", "--viscosity",
                               "0.005;" + std::string(5000, 'x'), "-o", "blocked"});
    ASSERT_TRUE(program.Started());
    // The writer blocks once the pipe is full; rows in it also mean that
    // the handler is in place.
    bool seen = false;
    ASSERT_TRUE(program.WaitUntilBlockedWriting("blocked", seen)) << "the sweep ended before its pipe filled";
    if (!seen) {
        program.Signal(SIGKILL);
        program.Wait();
        GTEST_SKIP() << "this system does not show what a thread waits on (/proc/PID/task/*/syscall)";
    }
    program.Signal(SIGINT);
    ASSERT_TRUE(program.WaitUntilSignalsTaken());
    program.Signal(SIGINT);
    const auto stopped = std::chrono::steady_clock::now();
    EXPECT_EQ(program.Wait(), 130);
    // A sweep the second request did not end would stay blocked for ever;
    // the bound only tells the two apart, on a loaded machine too.
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(30));
    ::close(reader);
}

// Range points are decimal texts, numbers are shortest texts, and each
// row's input texts, swept again as single values, give the same row.
TEST(SweepCommand, DecimalRangePointsAndShortestNumbersRerunToTheSameRows) {
    test::TempFolder folder;
    const auto r = Cli({"sweep", "--angle", "2:3.2:0.3", "--thickness", "0.1", "-o", "range.csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = DataLines(test::ReadBytes("range.csv"));
    ASSERT_EQ(lines.size(), 5u);
    const char* angles[] = {"2", "2.3", "2.6", "2.9", "3.2"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> f = Fields(lines[i]);
        EXPECT_EQ(f[3], angles[i]);
        EXPECT_EQ(f[2], "0.1");
        const auto again = Cli({"sweep", "--bead-width", f[0], "--gap", f[1], "--thickness", f[2], "--angle", f[3],
                                "--speed", f[4], "--viscosity", f[5], "-o", "again.csv"});
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_EQ(DataLines(test::ReadBytes("again.csv")), std::vector<std::string>{lines[i]});
    }
}

// Under an address-space limit that leaves room for the program but not
// for 31 thread stacks, the sweep goes on with the threads it could start
// (or on its own thread) and writes the same rows. Whether a thread's stack
// or a worker's later allocation meets the limit first depends on how the
// threads are scheduled; either way the rows must be the same.
TEST(SweepCommand, ThreadsThatCannotBeCreatedDoNotEndTheSweep) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit leaves";
#endif
    const char* prlimit = "/usr/bin/prlimit";
    if (!std::filesystem::exists(prlimit)) GTEST_SKIP() << "no prlimit";
    test::TempFolder folder;
    ASSERT_EQ(Cli({"sweep", "-j", "1", "--angle", "30:60:1", "-o", "plain.csv"}).exitCode, 0);
    // Several runs, since each may meet the limit at another allocation.
    for (int run = 0; run < 5; ++run) {
        const auto limited = test::RunProgram(prlimit, {"--as=60000000", VANTREL_CLI_PATH, "sweep", "-j", "64",
                                                        "--angle", "30:60:1", "-o", "limited.csv"});
        ASSERT_EQ(limited.exitCode, 0) << limited.err;
        EXPECT_EQ(limited.err, "31 points: 31 ok, 0 refused, 0 faulted\n");
        EXPECT_EQ(test::ReadBytes("limited.csv"), test::ReadBytes("plain.csv"));
    }
}

// An error stream that writes without the heap, as the standard error
// stream does, so that the message of a sweep out of memory gets through.
class FixedBuffer : public std::streambuf {
public:
    FixedBuffer() { setp(data_, data_ + sizeof data_); }
    std::string Text() const { return std::string(pbase(), pptr()); }

private:
    char data_[1024];
};

// Once the sweep has begun, no worker gets a run state and the calling
// thread gets `allowed` more allocations: the sweep ends with its own
// message and exit 3, and the CSV holds the rows written, each whole.
TEST(SweepCommand, ASweepOutOfMemoryEndsWithAMessageAndWholeRows) {
    test::TempFolder folder;
    ASSERT_EQ(Cli({"sweep", "-j", "2", "--angle", "30:60:1", "-o", "plain.csv"}).exitCode, 0);
    const std::string plain = test::ReadBytes("plain.csv");
    for (int allowed : {0, 40}) {
        SweepCommandOptions options(test::Dot);
        options.run.texts[static_cast<int>(InputField::BladeAngle)] = "30:60:1";
        options.output = "limited.csv";
        options.jobs = 2;
        FixedBuffer buffer;
        std::ostream err(&buffer);
        std::atomic<bool> sweeping{false};
        std::atomic<int> runStates{0}, callingAllocations{0};
        int exitCode = 0;
        {
            test::AllocationRefusal refusal([&](std::size_t size, bool onCallingThread) {
                if (size >= sizeof(RunState)) {
                    sweeping = true;
                    return runStates.fetch_add(1) >= 1;
                }
                return sweeping && (!onCallingThread || callingAllocations.fetch_add(1) >= allowed);
            });
            exitCode = ExecuteSweepCommand(options, err);
        }
        EXPECT_EQ(exitCode, 3) << allowed;
        const std::string csv = test::ReadBytes("limited.csv");
        const std::size_t rows = DataLines(csv).size();
        EXPECT_EQ(buffer.Text(), "Out of memory after " + std::to_string(rows) +
                                     " of 31 points: the sweep ends, and the CSV limited.csv ends with the last "
                                     "complete row\n");
        EXPECT_EQ(csv, plain.substr(0, csv.size())) << allowed;
        EXPECT_LT(rows, 31u);
        if (allowed > 0) {
            EXPECT_GT(rows, 0u);
        }
    }
}

}  // namespace
}  // namespace vantrel
