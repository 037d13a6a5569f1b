// The cause named under the grid's differences from the continuous
// solution is the one that applies to the blade.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Styles.h"
#include "model/RunContext.h"
#include "model/RunState.h"
#include "quantities/RunFigures.h"
#include "run/SolveConditions.h"

namespace vantrel {
namespace {

std::vector<std::string> LinesOf(const InputTexts& texts) {
    auto state = std::make_unique<RunState>();
    RunContext context;
    EXPECT_EQ(SolveConditions(*state, UnitMode::Millimetre, texts, test::Dot, context).status,
              ConditionsStatus::Solved);
    return AccuracyLines(FiguresOf(*state), test::Dot);
}

TEST(AccuracyCause, NamesTheCauseThatApplies) {
    struct Case {
        const char* name;
        InputTexts texts;  // mm: L, H0, ht, theta, U, mu
        const char* cause;
    };
    const Case cases[] = {
        // The wedge opens steeply where it meets the land: 0.866 of the gap
        // within one spacing.
        {"the default blade", {"5.0", "0.02", "0.1", "60", "2000", "0.005"},
         "Cause: the grid takes the gap as constant over each 10 um spacing, and where the wedge meets the land it "
         "opens within one spacing by tan(theta) * dx / H0 = 0.866 of the minimum gap."},
        // A land of 4.9 mm leaves a wedge of ten spacings, where the slope
        // ratio is only 0.0044: the Pmax of the grid is 9.5 % short.
        {"a short wedge", {"5", "0.2", "0.427", "5", "2000", "0.005"},
         "Cause: the wedge spans only 10.1 spacings of 10 um, too few for the grid to follow its pressure rise "
         "closely (one spacing is 1/10.1 of it)."},
        {"a land of a spacing and a half", {"5", "0.02", "0.01", "45", "2000", "0.005"},
         "Cause: the land spans only 1.41 spacings of 10 um, too few for the grid to follow its pressure drop "
         "closely (one spacing is 1/1.41 of it)."},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = LinesOf(c.texts);
        ASSERT_EQ(lines.size(), 2u) << c.name;
        EXPECT_EQ(lines[1], c.cause) << c.name;
    }
}

}  // namespace
}  // namespace vantrel
