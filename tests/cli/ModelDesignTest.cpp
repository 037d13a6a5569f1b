#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Subprocess.h"
#include "TempFolder.h"

namespace vantrel {
namespace {

test::ProcessResult Cli(const std::vector<std::string>& args) { return test::RunProgram(VANTREL_CLI_PATH, args); }

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The flexible blade with the run's Newtonian liquid: a few milliseconds a
// solve, so that a whole design takes about a second.
const std::vector<std::string> Blade = {"--speed", "1500m/min", "--blade", "flexible", "--modulus", "207",
                                        "--blade-plate-thickness", "0.381"};

std::vector<std::string> Design(const std::vector<std::string>& more) {
    return With(With({"design"}, Blade), more);
}

// The word after `key` on the line that starts with `start`.
std::string WordAfter(const std::string& text, const std::string& start, const std::string& key) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) != 0) continue;
        std::istringstream words(line.substr(line.find(key) + key.size()));
        std::string word;
        words >> word;
        return word;
    }
    ADD_FAILURE() << "no line starting " << start << " in\n" << text;
    return "";
}

// "Coating Thickness Hp (mm)             =  1.2000E-02" of the flexible
// blade's block, as `run` prints it: the number after the block's heading.
double BladeHpOfRun(const std::string& out) {
    const std::size_t block = out.find("Flexible blade");
    EXPECT_NE(block, std::string::npos) << out;
    const std::size_t line = out.find("Coating Thickness Hp", block);
    return std::strtod(out.c_str() + out.find('=', line) + 1, nullptr);
}

// A root typed back into `run` gives the target within the stated
// tolerance, whether the varied input is the model's or the run's own.
struct RootCase {
    const char* name;
    std::vector<std::string> args;
    std::string varied;  // the option the solution names
    double target;       // mm
};

class ModelDesignRoot : public ::testing::TestWithParam<RootCase> {};

TEST_P(ModelDesignRoot, TypedBackIntoRunGivesTheTarget) {
    const RootCase& c = GetParam();
    test::TempFolder folder;  // the run's report, this test's own
    const auto design = Cli(Design(c.args));
    ASSERT_EQ(design.exitCode, 0) << design.err << design.out;
    EXPECT_NE(design.out.find("to a relative 1e-6, the model's tolerance"), std::string::npos) << design.out;
    const std::string root = WordAfter(design.out, "solution 1:", c.varied);
    ASSERT_FALSE(root.empty());
    std::vector<std::string> run = With({"run"}, Blade);
    // The root in place of the input's own text, or after the blade's.
    if (c.varied == "--speed") {
        run[2] = root;
    } else {
        run = With(run, {c.varied, root});
    }
    if (c.varied != "--free-length") run = With(run, {"--free-length", "15"});
    const auto typedBack = Cli(run);
    ASSERT_EQ(typedBack.exitCode, 0) << typedBack.err;
    // The run's block prints five digits; the design's own line all of them.
    EXPECT_NEAR(BladeHpOfRun(typedBack.out), c.target, 1e-4 * c.target);
    const double achieved = std::strtod(WordAfter(design.out, "  blade-hp = ", "blade-hp = ").c_str(), nullptr);
    EXPECT_NEAR(achieved, c.target, 1e-6 * c.target) << design.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelDesignRoot,
    ::testing::Values(RootCase{"FreeLength", {"--vary", "free-length", "--range", "10:20", "--target", "blade-hp=12um"},
                               "--free-length", 0.012},
                      RootCase{"FreeLengthWithoutItsText",
                               {"--vary", "free-length", "--range", "20:10", "--target", "blade-hp=0.0115"},
                               "--free-length", 0.0115},
                      RootCase{"RunSpeed",
                               {"--free-length", "15", "--vary", "speed", "--range", "10000:30000", "--target",
                                "blade-hp=0.0112mm"},
                               "--speed", 0.0112}),
    [](const ::testing::TestParamInfo<RootCase>& info) { return info.param.name; });

// The coat weight is the colour's density times the blade's Hp: the same
// root as the Hp that gives it.
TEST(ModelDesign, CoatWeightTargetIsTheDensityTimesHp) {
    // 1600 kg/m3 on 0.012 mm: 19.2 g/m2.
    const auto byWeight = Cli(Design({"--vary", "free-length", "--range", "10:20", "--density", "1600",
                                      "--target", "blade-coat-weight=19.2g/m2"}));
    const auto byHp = Cli(Design({"--vary", "free-length", "--range", "10:20", "--target", "blade-hp=0.012"}));
    ASSERT_EQ(byWeight.exitCode, 0) << byWeight.err;
    ASSERT_EQ(byHp.exitCode, 0) << byHp.err;
    const double a = std::strtod(WordAfter(byWeight.out, "solution 1:", "--free-length").c_str(), nullptr);
    const double b = std::strtod(WordAfter(byHp.out, "solution 1:", "--free-length").c_str(), nullptr);
    // Each root within 1e-6 of its target; the free length moves Hp by
    // about a fifth as much as itself here, so within ~1e-5 of each other.
    EXPECT_NEAR(a, b, 1e-4 * b);
}

TEST(ModelDesign, TargetOutOfReachSaysTheReachedRange) {
    const auto r = Cli(Design({"--vary", "free-length", "--range", "10:20", "--target", "blade-hp=0.02"}));
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_EQ(r.out,
              "No --free-length from 10 to 20 mm gives blade-hp = 0.02 mm on the flexible blade: the range reaches "
              "blade-hp from 0.0107527 to 0.0126135 mm.\n");
}

// Every refusal is a usage error (64) before anything is solved, the
// shear-thinning liquids' among them.
struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

class ModelDesignRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ModelDesignRefusal, IsAUsageErrorThatSaysWhy) {
    const RefusalCase& c = GetParam();
    const auto r = Cli(With({"design"}, c.args));
    EXPECT_EQ(r.exitCode, 64) << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

const std::vector<std::string> Vary = {"--vary", "free-length", "--range", "10:20"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelDesignRefusal,
    ::testing::Values(
        RefusalCase{"TargetWithoutItsModel",
                    {"--vary", "speed", "--range", "100:2000", "--target", "blade-hp=0.012"},
                    "--target blade-hp is a figure of the flexible blade (--blade flexible), which the design does "
                    "not add"},
        RefusalCase{"LiquidTargetWithoutItsLiquid",
                    With(Blade, {"--free-length", "15", "--vary", "speed", "--range", "100:2000", "--target",
                                 "fluid-hp=0.012"}),
                    "--target fluid-hp is a figure of the shear-thinning liquid"},
        RefusalCase{"CoatWeightWithoutDensity", With(Blade, With(Vary, {"--target", "blade-coat-weight=15"})),
                    "--density must be given for a coat weight as the target"},
        RefusalCase{"OnTheGrid", With(Blade, With(Vary, {"--target", "blade-hp=0.012", "--on", "grid"})),
                    "--on grid cannot solve blade-hp: a model's figure is met on the model itself"},
        RefusalCase{"UnderALoad", With(Blade, {"--free-length", "15", "--load", "2", "--vary", "angle", "--range",
                                               "30:60", "--target", "blade-hp=0.012"}),
                    "--load cannot be given for a model's figure as the target"},
        RefusalCase{"ModelInputForAGridFigure", With(Blade, With(Vary, {"--target", "hp=0.012"})),
                    "--vary cannot be free-length for a grid's figure"},
        RefusalCase{"ModelWithAGridFigure",
                    With(Blade, {"--free-length", "15", "--vary", "speed", "--range", "100:2000", "--target",
                                 "hp=0.012"}),
                    "--target must be one of the model's figures"},
        RefusalCase{"ShearThinningOnTheGrid",
                    {"--fluid", "power-law", "--consistency", "1", "--index", "0.5", "--vary", "speed", "--range",
                     "100:2000", "--target", "fluid-hp=0.012", "--on", "grid"},
                    "--on grid cannot solve fluid-hp"},
        RefusalCase{"TargetOfAnotherKind", With(Blade, With(Vary, {"--target", "blade-hp=3m/s"})),
                    "--target blade-hp=3m/s: m/s is a speed"},
        RefusalCase{"ModelInputWithoutItsModel",
                    {"--free-length", "15", "--vary", "speed", "--range", "100:2000", "--target", "hp=0.012"},
                    "--free-length \"15\": is an input of the flexible blade"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vantrel
