// The checks that docs/validation.md writes beside its statements are read
// as written and fail where a case contradicts them: a check that cannot
// fail would let the note's words drift from the runs unseen.
#include "AccuracyClaim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel::test {
namespace {

AccuracyCase Case(double slope, double wedge, double land, double Hp) {
    AccuracyCase c;
    c.name = "slope " + std::to_string(slope) + ", wedge " + std::to_string(wedge);
    c.slope = slope;
    c.wedge = wedge;
    c.land = land;
    c.Hp = Hp;
    return c;
}

// Without a land, as the note's runs have them: below, by about s/2.
const std::vector<AccuracyCase> Cases = {
    Case(0.1, 500, 0, -0.048), Case(0.01, 100, 0, -0.0065), Case(1.0, 5000, 0, -0.31), Case(0.2, 50, 20, 0.004)};

TEST(AccuracyClaim, HoldsOrNamesTheCasesThatContradictIt) {
    struct Row {
        const char* text;
        std::size_t contradictions;
    };
    const Row rows[] = {
        {"Hp over runs where land = 0: e < 0", 0},
        {"Hp over runs where land = 0: -0.5*slope < e < 0", 1},  // 0.0065 > 0.01 / 2
        {"Hp over runs where land = 0: -(0.5*slope + 0.2/wedge) < e < 0", 0},
        {"Hp over runs where land = 0, slope <= 0.1: |e| < 5 %", 0},
        {"Hp over runs where land = 0, slope <= 0.1: |e| < 4 %", 1},
        {"Hp over runs where land = 0, slope >= 0.1: |e| > 5 %", 1},  // 4.8 % at s = 0.1
        {"Hp over runs where land >= 10: |e| <= 0.4 %; worst +0.4 %; cases 1", 0},
        {"Hp over runs where land >= 10: worst +0.5 %", 1},
        {"Hp over runs where land = 0: worst -31 %; closest -0.65 %; cases 3", 0},
        {"Hp over runs where land = 0: cases 4", 1},
        {"Hp over runs where land > 100: |e| < 1 %", 1},  // no case: the check says nothing
        {"Hp over runs where wedge >= 100: e > -3*slope", 0},
        {"Hp over runs where wedge >= 100: e >= -0.31", 0},
        {"Hp over runs where wedge >= 100: e > -0.31", 1},
    };
    for (const Row& row : rows) {
        const ParsedCheck parsed = ParseAccuracyCheck(row.text);
        ASSERT_TRUE(parsed.check) << row.text << ": " << parsed.error;
        EXPECT_EQ(Contradictions(*parsed.check, Cases).size(), row.contradictions) << row.text;
    }
}

TEST(AccuracyClaim, RefusesWhatItCannotRead) {
    for (const char* text : {
             "Hp within 1 %",                                  // no scope
             "Hp over everything: |e| < 1 %",                  // no such scope
             "Hq over runs: |e| < 1 %",                        // no such figure
             "Hp over runs where depth > 3: |e| < 1 %",        // no such measure
             "Hp over runs where land >> 3: |e| < 1 %",        // no such comparison
             "Hp over runs: |e| < about 1 %",                  // not a bound
             "Hp over runs: x < 1 %",                          // not the difference
             "Hp over runs: 1 % > e > 0",                      // a chain runs upward
             "Hp over runs:",                                  // no claim
         }) {
        EXPECT_FALSE(ParseAccuracyCheck(text).check) << text;
    }
}

// Other figures than Hp need a pressure: a bead on the land alone has none.
TEST(AccuracyClaim, PressureChecksLeaveOutABeadOnTheLandAlone) {
    AccuracyCase onTheLand = Case(0.1, 0, 500, 0);
    onTheLand.hasPressure = false;
    onTheLand.Pmax = 5;  // never read
    const ParsedCheck parsed = ParseAccuracyCheck("Pmax over runs: |e| < 1 %");
    ASSERT_TRUE(parsed.check);
    EXPECT_FALSE(Applies(*parsed.check, onTheLand));
    EXPECT_TRUE(Applies(*ParseAccuracyCheck("Hp over runs: |e| < 1 %").check, onTheLand));
}

}  // namespace
}  // namespace vantrel::test
