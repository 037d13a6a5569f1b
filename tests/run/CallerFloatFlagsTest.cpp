// The input conversions that a front end calls before any run (the unit
// suffixes, the sweep's ranges) compute at working precision; whatever
// their arithmetic raises, the caller's floating-point flags come back as
// they were, so that a caller's own check of them sees only its own work.
#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>

#include "FloatEnvironment.h"
#include "Styles.h"
#include "study/SweepGrid.h"
#include "quantities/UnitSuffix.h"

namespace vantrel {
namespace {

struct FlagsCase {
    const char* name;
    std::function<void()> call;
};

void Convert(InputField field, const char* text, UnitMode unit) {
    (void)ConvertUnitSuffix(field, text, unit, test::Dot);
}

void Parse(const char* definition) {
    try {
        (void)SweepAxis::Parse("--angle", definition, test::Dot);
    } catch (const SweepUsageError&) {
        // Refused ranges must leave the flags too.
    }
}

void ParseAndForm(const char* definition) {
    const SweepAxis axis = SweepAxis::Parse("--angle", definition, test::Dot);
    for (std::uint64_t k = 0; k < axis.Size(); ++k) (void)axis.Text(k);
}

const FlagsCase Cases[] = {
    {"SuffixToASubnormal", [] { Convert(InputField::MinimumGap, "1e-315um", UnitMode::Centimetre); }},
    {"SuffixBeyondADouble", [] { Convert(InputField::BeadWidth, "1e308m", UnitMode::Millimetre); }},
    {"SuffixOfAnInexactValue", [] { Convert(InputField::SurfaceSpeed, "1m/min", UnitMode::Millimetre); }},
    {"RangeStartBeyondADouble", [] { Parse("1e3000:9:1"); }},
    {"RangeStepBeyondADouble", [] { Parse("1:9:1e400"); }},
    {"RangeOfSubnormals", [] { ParseAndForm("1e-320:3e-320:1e-320"); }},
    {"RangeInBinaryBeyondThirtyDigits", [] { ParseAndForm("0.1000000000000000000000000000001:0.3:0.1"); }},
};

class CallerFloatFlagsTest : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(CallerFloatFlagsTest, AreLeftAsTheCallerHadThem) {
    // Both from clear flags and from flags the caller had raised itself.
    for (const int raised : {0, FE_INEXACT | FE_UNDERFLOW, FE_ALL_EXCEPT}) {
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(raised);
        const test::FloatEnvironment before = test::FloatEnvironment::Current();
        GetParam().call();
        const test::FloatEnvironment after = test::FloatEnvironment::Current();
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(after.flags, before.flags) << "flags raised before the call: " << raised;
        EXPECT_TRUE(after == before);
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, CallerFloatFlagsTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
