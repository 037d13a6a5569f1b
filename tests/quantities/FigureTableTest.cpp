// The tables of inputs and figures are what every output lists: a row
// with a name that another row has, or a place in the study that another
// takes, would show as two columns, fields or choices of one name.
#include "quantities/Figures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "quantities/ColourInputs.h"
#include "quantities/Inputs.h"

namespace vantrel {
namespace {

template <typename Row, typename Name>
void ExpectDistinct(const Row& rows, Name name, const char* what) {
    std::set<std::string> seen;
    for (const auto& row : rows) {
        const char* text = name(row);
        if (text == nullptr) continue;
        EXPECT_NE(std::strlen(text), 0u) << what;
        EXPECT_TRUE(seen.insert(text).second) << what << " \"" << text << "\" is taken twice";
    }
}

TEST(FigureTable, EveryNameOfAFigureIsItsOwn) {
    ExpectDistinct(Figures, [](const FigureDescription& d) { return d.csvName; }, "CSV name");
    ExpectDistinct(Figures, [](const FigureDescription& d) { return d.pythonKey; }, "Python key");
    ExpectDistinct(Figures, [](const FigureDescription& d) { return d.optionName; }, "option name");
    ExpectDistinct(Figures, [](const FigureDescription& d) { return d.studyName; }, "study name");
    ExpectDistinct(Figures, [](const FigureDescription& d) { return d.designName; }, "design name");
}

TEST(FigureTable, EveryNameOfAColourInputIsItsOwn) {
    ExpectDistinct(ColourInputs, [](const ColourInputDescription& d) { return d.option; }, "option");
    ExpectDistinct(ColourInputs, [](const ColourInputDescription& d) { return d.pythonKeyword; }, "Python keyword");
    // Beside the inputs' options and keywords too: the commands and the
    // Python functions take both.
    for (const ColourInputDescription& c : ColourInputs) {
        for (const InputDescription& d : Inputs) {
            EXPECT_STRNE(c.option, d.option);
            EXPECT_STRNE(c.pythonKeyword, d.pythonKeyword);
        }
    }
}

TEST(FigureTable, EveryNameOfAnInputIsItsOwn) {
    ExpectDistinct(Inputs, [](const InputDescription& d) { return d.name; }, "name");
    ExpectDistinct(Inputs, [](const InputDescription& d) { return d.asciiSymbol; }, "symbol");
    ExpectDistinct(Inputs, [](const InputDescription& d) { return d.option; }, "option");
    ExpectDistinct(Inputs, [](const InputDescription& d) { return d.pythonKeyword; }, "Python keyword");
}

// A figure in the study has a name there and a place of its own; its
// continuous value is a figure of the same kind that is not itself in the
// study.
TEST(FigureTable, TheStudysFiguresTakeEachPlaceOnce) {
    std::set<int> places;
    for (const FigureDescription& d : Figures) {
        SCOPED_TRACE(d.csvName);
        EXPECT_EQ(d.studyPlace != NotInStudy, d.studyName != nullptr);
        if (d.studyPlace != NotInStudy) {
            EXPECT_TRUE(places.insert(d.studyPlace).second);
        }
        if (d.continuous) {
            EXPECT_EQ(DescriptionOf(*d.continuous).kind, d.kind);
            EXPECT_FALSE(DescriptionOf(*d.continuous).continuous);
            // Known together: a coat weight and its twin need the same.
            EXPECT_EQ(DescriptionOf(*d.continuous).needs, d.needs);
        }
    }
    ASSERT_EQ(static_cast<int>(places.size()), StudyFigureCount);
    for (int k = 0; k < StudyFigureCount; ++k) EXPECT_EQ(DescriptionOf(StudyFigures[k]).studyPlace, k);
}

TEST(FigureTable, CsvHeadersCarryTheRunsUnit) {
    struct Case {
        Figure figure;
        UnitMode unit;
        const char* header;
    };
    const Case cases[] = {{Figure::Q, UnitMode::Millimetre, "Q (mm3/s.mm)"},
                          {Figure::Q, UnitMode::Centimetre, "Q (cm3/s.cm)"},
                          {Figure::HpRatio, UnitMode::Millimetre, "HpRatio"},
                          {Figure::xPmaxContinuous, UnitMode::Centimetre, "xPmax continuous solution (cm)"},
                          {Figure::LoadContinuous, UnitMode::Millimetre, "Load continuous solution (N/m)"},
                          {Figure::CoatWeight, UnitMode::Centimetre, "Coat weight (g/m2)"},
                          {Figure::DryCoatWeightContinuous, UnitMode::Millimetre,
                           "Dry coat weight continuous solution (g/m2)"}};
    for (const Case& c : cases) EXPECT_EQ(CsvHeaderOf(c.figure, c.unit), c.header);
    EXPECT_EQ(CsvHeaderOf(InputField::BladeAngle, UnitMode::Centimetre), "theta (deg)");
    EXPECT_EQ(CsvHeaderOf(InputField::SurfaceSpeed, UnitMode::Centimetre), "U (cm/s)");
}

TEST(FigureTable, OptionNamesAreFoundAndListedAmongTheAcceptedOnly) {
    for (const FigureDescription& d : Figures) {
        EXPECT_EQ(FigureNamed(d.optionName, InStudy), InStudy(d.figure) ? std::optional(d.figure) : std::nullopt);
        EXPECT_EQ(FigureNamed(d.optionName, IsDesignTarget),
                  IsDesignTarget(d.figure) ? std::optional(d.figure) : std::nullopt);
    }
    EXPECT_EQ(FigureNamed("Hp", InStudy), std::nullopt);
    EXPECT_EQ(OptionNameList(InStudy), "hp, hp-ratio, q, pmax, load, coat-weight or dry-coat-weight");
    EXPECT_EQ(OptionNameList(IsDesignTarget), "hp, q, pmax, load, coat-weight or dry-coat-weight");
}

}  // namespace
}  // namespace vantrel
