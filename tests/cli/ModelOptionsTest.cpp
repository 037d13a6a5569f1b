// The continuous models a run adds: their figures after the grid's summary
// are the physics library's for the same inputs, in their limits the grid's
// continuous solution, and each of their inputs is refused with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Subprocess.h"
#include "TempFolder.h"
#include "continuous/ModelBlockText.h"
#include "continuous/ModelSettings.h"
#include "continuous/ModelSolve.h"
#include "model/ClosedFormPressure.h"
#include "numbertext/NumberText.h"
#include "physics/BladeTipGap.h"
#include "physics/Cantilever.h"
#include "physics/FlexibleBlade.h"
#include "physics/LubricationSolver.h"
#include "physics/NewtonianFluid.h"
#include "physics/PowerLawFluid.h"

namespace vantrel {
namespace {

// Puts the `run` subcommand in front of the options, so each test lists only what it adds to a
// default run. The vector is taken by value, so the insertion leaves the caller's list alone.
test::ProcessResult Cli(std::vector<std::string> args) {
    args.insert(args.begin(), "run");
    return test::RunProgram(VANTREL_CLI_PATH, args);
}

// The window's default conditions in cm: 5 mm bead, 20 um gap, 0.1 mm
// thick at 60 degrees, 2000 mm/s, 5 mPa.s.
RunParameters DefaultConditions() {
    // Lengths are in cm and the speed in cm/s, while the viscosity stays in Pa.s (5 mPa.s is
    // 0.005). The expected figures computed from these are therefore multiplied by 10 wherever a
    // run prints mm.
    RunParameters p;
    p.L = 0.5;
    p.H0 = 0.002;
    p.ht = 0.01;
    p.theta = 60;
    p.U = 200;
    p.mu = 0.005;
    return p;
}

// Formats an expected value as text in the form the model blocks print, such as 1.2345E-02.
// Comparing text means that the two sides agree to the printed digits, not to full precision. The
// long double results are narrowed to double first.
std::string Figure(long double value) { return FormatNumber(static_cast<double>(value), NumberForm::Exponent, 5, 2, {}); }

// The lines after the grid's summary: those from its first model heading on.
std::vector<std::string> LinesFrom(const std::string& out, const std::string& headingStart) {
    // Splits the output at newlines from the first occurrence of the heading to the end. A heading
    // that does not occur leaves `at` at npos, so the result is empty.
    std::vector<std::string> lines;
    std::size_t at = out.find(headingStart);
    while (at != std::string::npos && at < out.size()) {
        // On a last line without a newline `end` is npos. The substr count is then larger than
        // what is left, which takes the rest of the text, and `at` becomes npos to end the loop.
        // After a final newline `at` equals the size, so no empty line is added.
        const std::size_t end = out.find('\n', at);
        lines.push_back(out.substr(at, end - at));
        at = end == std::string::npos ? end : end + 1;
    }
    return lines;
}

// The figure of a line "Label (unit)      =  1.2345E-02".
std::string ValueOf(const std::vector<std::string>& lines, const std::string& label) {
    // The label has to open the line, so a label may stop short of the unit, and the first line
    // that fits wins. The 3 skips the equals sign and its two spaces, leaving just the number's
    // text.
    for (const std::string& line : lines) {
        if (line.rfind(label, 0) == 0) return line.substr(line.find("=  ") + 3);
    }
    // Returned as a value rather than raised as a failure: the caller's comparison then fails and
    // shows which label was absent.
    return "no line " + label;
}

TEST(ModelOptions, APowerLawLiquidPrintsThePhysicsFiguresAfterTheUnchangedSummaryAndReport) {
    test::TempFolder folder;
    // The plain run sends its report to plain.txt, so the result.txt read below can only come from
    // the run with the power-law liquid.
    const auto plain = Cli({"-o", "plain.txt"});
    const auto r = Cli({"--fluid", "power-law", "--consistency", "500mPa.s^n", "--index", "0.6"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The grid's summary and report as without the model, the model after them.
    ASSERT_EQ(r.out.rfind(plain.out, 0), 0u);
    // Byte for byte the stored report of a default run: adding a liquid model must not change the
    // report file.
    EXPECT_EQ(test::ReadBytes("result.txt"), test::TestData("default-mm.txt"));

    // The same problem solved directly, in cm: 5 mm is 0.5, 20 um is 0.002, 2000 mm/s is 200, and
    // 500 mPa.s^n is a consistency of 0.5 Pa.s^n. FluidBeadOptions supplies the solver settings,
    // so that the test does not choose a tolerance of its own.
    const physics::BeadSolution s = physics::SolveBead(physics::TipGap(physics::RigidBladeTip(0.5, 0.002, 0.01, 60)),
                                                       physics::PowerLawFluid(0.5, 0.6), 200, FluidBeadOptions());
    // Only the film thickness is converted, from cm to mm; pressure, load, shear rate and
    // viscosity are printed as solved. The shear rate is expected as a magnitude, without its
    // sign.
    const std::vector<std::string> expected = {
        "Power-law liquid m = 0.5 Pa.s^n, n = 0.6 on the rigid blade (continuous solution to a relative 1e-09):",
        "Coating Thickness Hp (mm)             =  " + Figure(s.filmThickness * 10),
        "Maximum Pressure Pmax (Pa)            =  " + Figure(s.maximumPressure),
        "Blade Load F (N/m)                    =  " + Figure(s.load),
        "Shear Rate at the Land (1/s)          =  " + Figure(std::fabs(s.exitShear.shearRate)),
        "Viscosity at the Land (Pa.s)          =  " + Figure(s.exitShear.apparentViscosity),
    };
    // Whole vectors are compared, so an additional or reordered line fails too. Cutting off
    // plain.out relies on the prefix check above, which is an ASSERT for that reason.
    EXPECT_EQ(LinesFrom(r.out.substr(plain.out.size()), "Power-law"), expected);
    // LinesFrom would skip over anything ahead of the heading, so this checks separately that the
    // block starts directly after the summary.
    EXPECT_EQ(r.out.substr(plain.out.size()).rfind("Power-law", 0), 0u);
}

// Naming the default liquid and blade explicitly must give the same output as leaving both options
// out, with no model block added.
TEST(ModelOptions, NewtonianRigidIsTheDefaultAndPrintsNothingMore) {
    test::TempFolder folder;
    const auto plain = Cli({});
    const auto chosen = Cli({"--fluid", "newtonian", "--blade", "rigid"});
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(chosen.out, plain.out);
}

// With an index of 1 the apparent viscosity, consistency times shear rate to the power n - 1, no
// longer depends on the shear rate. The power-law solve must then reproduce the closed form for a
// viscosity of 0.005 Pa.s.
TEST(ModelOptions, APowerLawOfIndexOneGivesTheContinuousNewtonianFigures) {
    test::TempFolder folder;
    // In both units: the closed forms of the grid's conditions, in the
    // run's unit.
    for (const char* unit : {"mm", "cm"}) {
        // Each input is the same physical size in both passes, for example a bead of 5 in mm or
        // 0.5 in cm. A unit mix-up in reading or printing would therefore show in one of the two.
        const bool mm = std::string(unit) == "mm";
        const auto r = Cli({"--unit", unit, "--bead-width", mm ? "5" : "0.5", "--gap", mm ? "0.02" : "0.002",
                            "--thickness", mm ? "0.1" : "0.01", "--speed", mm ? "2000" : "200", "--fluid",
                            "power-law", "--consistency", "0.005", "--index", "1"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Always computed in cm, whichever unit the run uses. Only Hp is scaled for the mm pass;
        // Pmax and the load are expected unchanged in both.
        const ContinuousSolution c = ClosedFormSolution(DefaultConditions());
        const std::vector<std::string> block = LinesFrom(r.out, "Power-law");
        EXPECT_EQ(ValueOf(block, std::string("Coating Thickness Hp (") + unit + ")"), Figure(c.Hp * (mm ? 10 : 1)));
        EXPECT_EQ(ValueOf(block, "Maximum Pressure Pmax (Pa)"), Figure(c.Pmax));
        EXPECT_EQ(ValueOf(block, "Blade Load F (N/m)"), Figure(c.Load));
        EXPECT_EQ(ValueOf(block, "Viscosity at the Land (Pa.s)"), Figure(0.005));
    }
}

// A modulus of 1e30 GPa leaves the plate practically unable to bend, so the equilibrium must fall
// back to the set position: the run's 0.02 mm gap, its 60 degrees and the closed-form film and
// load.
TEST(ModelOptions, AStiffBladeOfHugeStiffnessIsTheRigidOne) {
    test::TempFolder folder;
    const auto r = Cli({"--blade", "flexible", "--free-length", "15", "--modulus", "1e30", "--blade-plate-thickness",
                        "0.381"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const ContinuousSolution c = ClosedFormSolution(DefaultConditions());
    const std::vector<std::string> block = LinesFrom(r.out, "Flexible blade");
    // Must stop the test when the block is absent, since the next check reads its first element.
    ASSERT_FALSE(block.empty()) << r.out;
    EXPECT_EQ(block[0],
              "Flexible blade, stiff mode, l = 15 mm, E = 1e+30 GPa, t = 0.381 mm, nu = 0.3, with the Newtonian "
              "liquid of the run (equilibrium to a relative 1e-06):");
    EXPECT_EQ(ValueOf(block, "Equilibrium Minimum Gap (mm)"), Figure(0.02));
    EXPECT_EQ(ValueOf(block, "Tip Angle to the Web (deg)"), Figure(60));
    EXPECT_EQ(ValueOf(block, "Coating Thickness Hp (mm)"), Figure(c.Hp * 10));
    EXPECT_EQ(ValueOf(block, "Blade Load F (N/m)"), Figure(c.Load));
    // A bound instead of an exact text: the deflection tends to zero with growing stiffness but
    // need not be printed as zero.
    EXPECT_LT(std::stod(ValueOf(block, "Tip Deflection (mm)")), 1e-15);
}

// Each case pairs command-line options with the setting they should amount to, written by hand in
// cm. The setting is solved through the library and the printed figures are compared, so a wrongly
// converted option shows up as a different equilibrium.
TEST(ModelOptions, TheFlexibleBladeIsThePhysicsLibrarysEquilibriumInEitherMode) {
    test::TempFolder folder;
    struct Case {
        std::vector<std::string> args;
        physics::FlexibleBladeSetting setting;
    };
    physics::FlexibleBladeSetting stiff;
    stiff.mode = physics::BladeMode::Stiff;
    stiff.beadWidth = 0.5;
    stiff.holderAngle = 60;
    // The options of this case give no land length, so the run has to derive it from the blade
    // thickness and angle: 0.01 cm / sin 60 degrees is about 0.01155 cm.
    stiff.landLength = 0.01L / std::sin(physics::Radians(60));
    stiff.setGap = 0.002;
    stiff.freeLength = 1.5;
    // Modulus in Pa with thickness in cm: 200000MPa is 200e9 and 400um is 0.04. The Poisson's
    // ratio of 0.3 is not among the options, so this also pins the run's default.
    stiff.plateStiffness = physics::Cantilever::PlateStiffness(200e9L, 0.04L, 0.3L);
    physics::FlexibleBladeSetting bent;
    bent.mode = physics::BladeMode::Bent;
    bent.beadWidth = 0.5;
    bent.holderAngle = 12;
    bent.landLength = 0.05;
    // An interference is a negative set gap: the 20um typed in the options becomes -0.002 cm.
    bent.setGap = -0.002;
    bent.bevelAngle = 2;
    bent.freeLength = 1.5;
    // Stiffness is carried in Pa.cm^3 here: 1 N.m is 1 Pa.m^3, and a cubic metre holds 1e6 cm^3.
    bent.plateStiffness = 1e6;  // 1 N.m
    const Case cases[] = {
        {{"--blade", "flexible", "--free-length", "1.5cm", "--modulus", "200000MPa", "--blade-plate-thickness",
          "400um"},
         stiff},
        {{"--blade", "flexible", "--blade-mode", "bent", "--free-length", "15", "--blade-stiffness", "1",
          "--interference", "20um", "--holder-angle", "12", "--bevel-angle", "2", "--land-length", "0.5"},
         bent},
    };
    for (const Case& c : cases) {
        const auto r = Cli(c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const physics::FlexibleBladeSolution s =
            physics::SolveFlexibleBlade(c.setting, physics::NewtonianFluid(0.005), 200, FlexibleBladeOptions());
        const std::vector<std::string> block = LinesFrom(r.out, "Flexible blade");
        EXPECT_EQ(ValueOf(block, "Equilibrium Minimum Gap (mm)"), Figure(s.minimumGap * 10));
        EXPECT_EQ(ValueOf(block, "Tip Angle to the Web (deg)"), Figure(s.tipAngle));
        EXPECT_EQ(ValueOf(block, "Coating Thickness Hp (mm)"), Figure(s.bead.filmThickness * 10));
        EXPECT_EQ(ValueOf(block, "Blade Load F (N/m)"), Figure(s.bead.load));
        EXPECT_EQ(ValueOf(block, "Tip Deflection (mm)"), Figure(s.motion.deflection * 10));
        // The solution holds the rotation in radians, unlike the tip angle, which is compared as
        // it stands.
        EXPECT_EQ(ValueOf(block, "Tip Rotation (deg)"), Figure(physics::Degrees(s.motion.rotation)));
    }
}

TEST(ModelOptions, TheCarreauInputsReachTheLiquidInTheirUnits) {
    // Its inputs are followed to the settings the solve takes, and its
    // heading, without the solve (a bead takes a second).
    ModelChoice choice;
    // The texts are indexed by the ModelInput value, and each carries a unit other than the one
    // the settings hold, except the index, which has none.
    choice.fluid = FluidModel::Carreau;
    choice.texts[static_cast<int>(ModelInput::ZeroShearViscosity)] = "50mPa.s";
    choice.texts[static_cast<int>(ModelInput::InfiniteShearViscosity)] = "1cP";
    choice.texts[static_cast<int>(ModelInput::TimeConstant)] = "100ms";
    choice.texts[static_cast<int>(ModelInput::Index)] = "0.6";
    const ModelReading read = ReadModelSettings(choice, DefaultConditions(), UnitMode::Millimetre, {});
    ASSERT_TRUE(read.settings) << read.refusal->reason;
    // The expected values are doubles widened to long double, not literals such as 0.05L, which
    // would differ in the last bits and fail this exact comparison. 50mPa.s must give exactly the
    // double 0.05, and 1cP exactly 0.001.
    EXPECT_EQ(read.settings->zeroShearViscosity, static_cast<long double>(0.05));
    EXPECT_EQ(read.settings->infiniteShearViscosity, static_cast<long double>(0.001));
    EXPECT_EQ(read.settings->timeConstant, static_cast<long double>(0.1));
    EXPECT_EQ(read.settings->index, static_cast<long double>(0.6));
    EXPECT_EQ(ModelBlockHeading(*read.settings, ModelBlock::Fluid, UnitMode::Millimetre),
              "Carreau liquid mu0 = 0.05 Pa.s, mu_inf = 0.001 Pa.s, lambda = 0.1 s, n = 0.6 on the rigid blade "
              "(continuous solution to a relative 1e-09):");
}

// One refused command line. Exit code 1 marks an input whose value is refused; 64 marks a usage
// error, where the options do not make up a model.
struct Refusal {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* message;
};

class ModelRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(ModelRefusalTest, SaysWhichInputAndWhyAndWritesNoReport) {
    test::TempFolder folder;
    const Refusal& c = GetParam();
    const auto r = Cli(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, "");
    // A usage error's text is cut before the newline that leads into the usage help, so its
    // message is compared without one. For exit code 1 no help is expected: find gives npos, the
    // whole of stderr is kept, and its closing newline has to be added to the expected message.
    EXPECT_EQ(r.err.substr(0, r.err.find("\nUsage:")), std::string(c.message) + (c.exitCode == 64 ? "" : "\n"));
    EXPECT_FALSE(std::filesystem::exists("result.txt"));
}

// A macro rather than a constant, so that it joins the string literal after it at compile time.
#define NOT_PROPER "Input data is not proper, try again!\n"
// These bases are incomplete on purpose. PowerLaw and Carreau lack the index, and Flexible lacks
// any stiffness, so a case can append the value it tests, or use the base alone to provoke the
// missing-input refusal.
const std::vector<std::string> PowerLaw = {"--fluid", "power-law", "--consistency", "0.5"};
const std::vector<std::string> Carreau = {"--fluid", "carreau", "--zero-shear-viscosity", "0.05", "--time-constant",
                                          "0.1"};
const std::vector<std::string> Flexible = {"--blade", "flexible", "--free-length", "15"};
// Works on its own copy of the base, which keeps the shared lists unchanged from case to case.
std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// Several cases sit exactly on a limit, such as a Poisson's ratio of 0.5 or a holder angle of 90,
// and so fix that the limit itself is refused. Others break a relation between inputs: a free
// length of 4 mm against the default 5 mm bead, or an infinite-shear viscosity of 1 against a
// zero-shear one of 0.05. The \x escapes spell the UTF-8 bytes of the unit signs; a letter from a
// to f directly after one would be read as part of it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ModelRefusalTest,
    ::testing::Values(
        Refusal{"ConsistencyNotANumber", {"--fluid", "power-law", "--consistency", "thick", "--index", "0.5"}, 1,
                NOT_PROPER "--consistency \"thick\": not a number"},
        Refusal{"ConsistencyZero", {"--fluid", "power-law", "--consistency", "0Pa.s^n", "--index", "0.5"}, 1,
                NOT_PROPER "--consistency \"0Pa.s^n\": must be positive"},
        Refusal{"ConsistencyWrongUnit", {"--fluid", "power-law", "--consistency", "5mm", "--index", "0.5"}, 1,
                NOT_PROPER "--consistency \"5mm\": mm is a length; --consistency takes Pa.s^n or mPa.s^n (also "
                           "written Pa\xC2\xB7s\xE2\x81\xBF)"},
        Refusal{"IndexNegative", With(PowerLaw, {"--index", "-0.5"}), 1,
                NOT_PROPER "--index \"-0.5\": must lie between 0.1 and 3 (coating colours lie between 0.2 and 1)"},
        Refusal{"CarreauIndexAboveOne", With(Carreau, {"--index", "1.5"}), 1,
                NOT_PROPER "--index \"1.5\": must lie between 0.1 and 1: a Carreau liquid thins with shear (1 is "
                           "Newtonian)"},
        Refusal{"ZeroShearViscosityZero", {"--fluid", "carreau", "--zero-shear-viscosity", "0", "--time-constant",
                                           "0.1", "--index", "0.5"},
                1, NOT_PROPER "--zero-shear-viscosity \"0\": must be positive"},
        Refusal{"InfiniteAboveZeroShear", With(Carreau, {"--index", "0.5", "--infinite-shear-viscosity", "1"}), 1,
                NOT_PROPER "--infinite-shear-viscosity \"1\": must not exceed the zero-shear viscosity mu0: the "
                           "liquid would thicken"},
        Refusal{"TimeConstantNegative", {"--fluid", "carreau", "--zero-shear-viscosity", "0.05", "--time-constant",
                                         "-1ms", "--index", "0.5"},
                1, NOT_PROPER "--time-constant \"-1ms\": must be positive"},
        Refusal{"ModulusZero", With(Flexible, {"--modulus", "0", "--blade-plate-thickness", "0.4"}), 1,
                NOT_PROPER "--modulus \"0\": must be positive"},
        Refusal{"ModulusNotANumber", With(Flexible, {"--modulus", "steel", "--blade-plate-thickness", "0.4"}), 1,
                NOT_PROPER "--modulus \"steel\": not a number"},
        Refusal{"PoissonAtOneHalf",
                With(Flexible, {"--modulus", "210", "--blade-plate-thickness", "0.4", "--poissons-ratio", "0.5"}), 1,
                NOT_PROPER "--poissons-ratio \"0.5\": must lie between 0 and 0.5"},
        Refusal{"PoissonNegative",
                With(Flexible, {"--modulus", "210", "--blade-plate-thickness", "0.4", "--poissons-ratio", "-0.1"}),
                1, NOT_PROPER "--poissons-ratio \"-0.1\": must lie between 0 and 0.5"},
        Refusal{"PlateThicknessZero", With(Flexible, {"--modulus", "210", "--blade-plate-thickness", "0"}), 1,
                NOT_PROPER "--blade-plate-thickness \"0\": must be positive"},
        Refusal{"FreeLengthZero", {"--blade", "flexible", "--free-length", "0", "--blade-stiffness", "1"}, 1,
                NOT_PROPER "--free-length \"0\": must be positive"},
        Refusal{"FreeLengthShorterThanTheBead", {"--blade", "flexible", "--free-length", "4", "--blade-stiffness", "1"},
                1, NOT_PROPER "--free-length \"4\": must be at least the bead width L: the bead would reach past the "
                              "holder"},
        Refusal{"FreeLengthASpeed", {"--blade", "flexible", "--free-length", "15mm/s", "--blade-stiffness", "1"}, 1,
                NOT_PROPER "--free-length \"15mm/s\": mm/s is a speed; --free-length takes mm, cm, um, \xC2\xB5m or "
                           "m"},
        Refusal{"StiffnessNegative", With(Flexible, {"--blade-stiffness", "-1N.m"}), 1,
                NOT_PROPER "--blade-stiffness \"-1N.m\": must be positive"},
        Refusal{"HolderAngleRight", With(Flexible, {"--blade-stiffness", "1", "--holder-angle", "90"}), 1,
                NOT_PROPER "--holder-angle \"90\": must lie between 0 and 90 degrees"},
        Refusal{"StiffBladeIntoTheWeb", With(Flexible, {"--blade-stiffness", "1", "--set-gap", "-0.01"}), 1,
                NOT_PROPER "--set-gap \"-0.01\": must be positive for a stiff blade, which stands off the web; a "
                           "blade pressed onto it is the bent mode"},
        Refusal{"BevelTooSteep",
                With(Flexible, {"--blade-stiffness", "1", "--blade-mode", "bent", "--bevel-angle", "50"}), 1,
                NOT_PROPER "--bevel-angle \"50\": must lie between 0 and 45 degrees"},
        // Choices of options that make no model: usage errors.
        Refusal{"AnInputWithoutItsModel", {"--consistency", "0.5"}, 64,
                "--consistency \"0.5\": is an input of the power-law liquid, which the run does not add"},
        Refusal{"ANeededInputMissing", PowerLaw, 64, "--index: is needed by the power-law liquid"},
        Refusal{"NoStiffness", Flexible, 64,
                "--blade-stiffness: is needed by the flexible blade (or its modulus with its plate thickness)"},
        Refusal{"TwoStiffnesses", With(Flexible, {"--blade-stiffness", "1", "--modulus", "210"}), 64,
                "--modulus \"210\": gives the blade's stiffness as its bending stiffness does: give one of the two"},
        Refusal{"InterferenceOfAStiffBlade", With(Flexible, {"--blade-stiffness", "1", "--interference", "0.01"}),
                64, "--interference \"0.01\": sets the blade into the web, which only the bent mode does"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
