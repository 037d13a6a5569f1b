/*
 * Checks which notes a run's conditions draw, what numbers those notes quote, and the corner flow
 * factor behind a steep blade. A table compares each run's notes with the openings expected of
 * them, in any order. The later tests then read whole phrases, so wording, rounding, note order,
 * unit and decimal mark are all pinned there.
 */
#include "run/ValidityNotes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DefaultRun.h"
#include "Styles.h"

namespace vantrel {
namespace {

// Taylor's corner flow against the lubrication wedge, by hand:
// 2 sin^2 / (theta^2 - sin^2) over 6 / tan^2.
TEST(ValidityNotes, CornerFlowFactorIsTaylorsOverTheWedges) {
    struct Case {
        double degrees;
        double factor;  // to the digits a note shows
    };
    for (const Case c : {Case{30, 1.14995}, Case{45, 1.42633}, Case{60, 2.16374}}) {
        EXPECT_NEAR(CornerFlowFactor(c.degrees), c.factor, 1e-5) << c.degrees;
    }
    // A closing corner is the lubrication wedge.
    EXPECT_NEAR(CornerFlowFactor(0.5), 1, 1e-4);
}

RunParameters Blade(double L, double H0, double ht, double theta, double U = 200, double mu = 0.005) {
    return test::Conditions(L, H0, ht, theta, U, mu);
}

// A note counts only when it opens with the text: rfind from position 0 can match nowhere else.
bool Mentions(const std::vector<std::string>& notes, const std::string& start) {
    for (const std::string& note : notes) {
        if (note.rfind(start, 0) == 0) return true;
    }
    return false;
}

// Which notes a run gets (model units: cm, cm/s, Pa.s).
TEST(ValidityNotes, EachNoteWhereItsPartOfTheModelIsStretched) {
    struct Case {
        const char* name;
        RunParameters p;
        std::vector<const char*> notes;
    };
    // The land is ht / sin(theta). At L 0.02, ht 0.001 and 30 degrees it is 0.002 cm, as long as
    // the gap, and the inertia ratio is 1000 * 2 * (2e-5)^2 / (0.005 * 2e-4) = 0.8.
    const Case cases[] = {
        // 5 degrees with a land of 1.15 mm under a 20 um gap: the model holds.
        {"gentle blade, long land", Blade(0.5, 0.002, 0.01, 5), {}},
        {"the default blade at 60 degrees", Blade(0.5, 0.002, 0.01, 60),
         {"Steep wedge", "Thick film", "Short land"}},
        {"steep only: a land over most of the bead", Blade(0.5, 0.002, 0.16, 20), {"Steep wedge"}},
        {"thick and short: a short bead", Blade(0.02, 0.002, 0.001, 30),
         {"Steep wedge", "Thick film", "Short land", "Inertia"}},
        {"no land: nothing to compare the gap with", Blade(0.5, 0.002, 0, 5), {}},
        {"fast and thin: inertia", Blade(0.5, 0.002, 0.01, 5, 200000, 0.005), {"Inertia"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> notes = ValidityNotes(c.p, UnitMode::Millimetre, test::Dot);
        // No opening is a prefix of another, so equal counts plus every opening found leave no
        // room for an unexpected note.
        EXPECT_EQ(notes.size(), c.notes.size()) << c.name;
        for (const char* start : c.notes) EXPECT_TRUE(Mentions(notes, start)) << c.name << ": " << start;
    }
}

TEST(ValidityNotes, InertiaSaysWhichDensityItTook) {
    const RunParameters p = Blade(0.5, 0.002, 0.01, 5, 200000, 0.005);
    const std::vector<std::string> assumed = ValidityNotes(p, UnitMode::Millimetre, test::Dot);
    ASSERT_EQ(assumed.size(), 1u);
    // 1000 kg/m3 * 2000 m/s * (2e-5 m)^2 / (0.005 Pa.s * 0.005 m)
    EXPECT_NE(assumed[0].find("= 32 (for a density of 1000 kg/m3: none was given)"), std::string::npos)
        << assumed[0];
    // The ratio scales with density: 32 * 1600 / 1000 = 51.2. The phrase runs straight on from the
    // number, so a given density must bring no remark about an assumed one.
    const std::vector<std::string> given = ValidityNotes(p, UnitMode::Millimetre, test::Dot, 1600);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_NE(given[0].find("= 51.2 is not small"), std::string::npos) << given[0];
}

TEST(ValidityNotes, LengthsInTheRunsUnitAndNumbersInItsStyle) {
    const RunParameters p = Blade(0.5, 0.002, 0.01, 60);
    const std::vector<std::string> cm = ValidityNotes(p, UnitMode::Centimetre, test::Comma);
    // Stops the test here on a wrong count, since the indexing below relies on three notes.
    ASSERT_EQ(cm.size(), 3u);
    EXPECT_NE(cm[0].find("tan(theta) = 1,73 is above 0,3"), std::string::npos) << cm[0];
    // Beyond the land the film rises with the blade: 0.002 + (0.5 - 0.01155) * tan(60) = 0.848.
    EXPECT_NE(cm[1].find("grows to 0,848 cm at the upstream end of a bead of 0,5 cm"), std::string::npos) << cm[1];
    EXPECT_NE(cm[2].find("the gap 0,002 cm is not small against the land of 0,0115 cm"), std::string::npos)
        << cm[2];
}

}  // namespace
}  // namespace vantrel
