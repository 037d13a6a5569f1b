/*
 * Checks how a sweep's CSV header line is turned into a layout of column positions. Each test
 * splits a header into names with a local helper, passes them to ReadSweepCsvLayout with a fresh
 * error string, and inspects the returned layout or the error text. Headers come from
 * SweepCsvHeader for the present format and from literals for earlier ones, so a change to the
 * present format does not alter what the earlier-format cases hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "study/SweepCsvLayout.h"
#include "study/SweepRow.h"

namespace vantrel {
namespace {

// Splits at every comma with no handling of quotes. Empty names are kept, so an empty header gives
// one empty name.
std::vector<std::string> Names(const std::string& header) {
    std::vector<std::string> names;
    std::size_t from = 0;
    for (std::size_t at = header.find(','); at != std::string::npos; at = header.find(',', from)) {
        names.push_back(header.substr(from, at - from));
        from = at + 1;
    }
    // The last name has no comma after it, so the loop never reaches it.
    names.push_back(header.substr(from));
    return names;
}

// The headers of earlier versions, as they wrote them: the first sweep's,
// and the one before the coat weights.
constexpr const char* FirstHeader =
    "L (mm),H0 (mm),ht (mm),theta (deg),U (mm/s),mu (Pa.s),Q (mm3/s.mm),Hp (mm),HpRatio,Pmax (Pa),xPmax (mm),status";
// Adjacent literals join into one string, so each piece but the last must end in its comma or two
// column names would merge.
constexpr const char* BeforeCoatWeightsHeader =
    "L (cm),H0 (cm),ht (cm),theta (deg),U (cm/s),mu (Pa.s),Q (cm3/s.cm),Hp (cm),HpRatio,Pmax (Pa),xPmax (cm),"
    "Load (N/m),Hp continuous solution (cm),Pmax continuous solution (Pa),xPmax continuous solution (cm),"
    "Load continuous solution (N/m),status";

TEST(SweepCsvLayout, TodaysHeadersPlaceEveryColumnWhereTheRowsHaveIt) {
    for (const UnitMode unit : {UnitMode::Millimetre, UnitMode::Centimetre}) {
        for (const bool underLoad : {false, true}) {
            std::string error;
            const auto layout = ReadSweepCsvLayout(Names(SweepCsvHeader(unit, underLoad)), error);
            // Must be an ASSERT, since the lines below dereference the layout.
            ASSERT_TRUE(layout) << error;
            EXPECT_EQ(layout->unit, unit);
            // The inputs come first, in field order, so each one's column index equals its field
            // number.
            for (int i = 0; i < InputFieldCount; ++i) EXPECT_EQ(layout->inputs[i], i);
            for (const FigureDescription& d : Figures) {
                EXPECT_EQ(layout->figures[static_cast<int>(d.figure)], SweepCsvColumnOf(d.figure)) << d.csvName;
            }
            EXPECT_EQ(layout->loadAsked.has_value(), underLoad);
            if (underLoad) {
                EXPECT_EQ(*layout->loadAsked, SweepCsvLoadAskedColumn);
            }
            EXPECT_EQ(layout->status, SweepCsvStatusColumnOf(underLoad));
            EXPECT_EQ(layout->columnCount, SweepCsvColumnCountOf(underLoad));
        }
    }
}

TEST(SweepCsvLayout, EarlierHeadersLackOnlyTheFiguresAddedSince) {
    const struct {
        const char* header;
        UnitMode unit;
        std::vector<Figure> held;
    } cases[] = {
        {FirstHeader, UnitMode::Millimetre, {Figure::Q, Figure::Hp, Figure::HpRatio, Figure::Pmax, Figure::xPmax}},
        {BeforeCoatWeightsHeader, UnitMode::Centimetre,
         {Figure::Q, Figure::Hp, Figure::HpRatio, Figure::Pmax, Figure::xPmax, Figure::Load, Figure::HpContinuous,
          Figure::PmaxContinuous, Figure::xPmaxContinuous, Figure::LoadContinuous}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        std::string error;
        const auto layout = ReadSweepCsvLayout(Names(c.header), error);
        ASSERT_TRUE(layout) << error;
        EXPECT_EQ(layout->unit, c.unit);
        for (const FigureDescription& d : Figures) {
            const bool held = std::find(c.held.begin(), c.held.end(), d.figure) != c.held.end();
            EXPECT_EQ(layout->Holds(d.figure), held) << d.csvName;
        }
        // The figures stand where the earlier rows had them.
        EXPECT_EQ(*layout->figures[static_cast<int>(Figure::xPmax)], 10);
        // Inputs, then figures, then status, counted from 0: FirstHeader has 6 inputs and 5
        // figures, so status is at 11.
        EXPECT_EQ(layout->status, static_cast<int>(c.held.size()) + InputFieldCount);
    }
}

TEST(SweepCsvLayout, AHeaderThatIsNoSweepsIsRefusedWithWhatIsWrong) {
    const std::string today = SweepCsvHeader(UnitMode::Millimetre);
    // Apart from the first and last, these cases are FirstHeader with one edit. The test above
    // shows that header is accepted as it stands, so the edit alone causes the refusal. Column
    // numbers in the messages count from 1, unlike the layout's indexes: "Hp (cm)" is column 8 at
    // index 7.
    const struct {
        std::string header;
        std::string error;
    } cases[] = {
        {"a,b,c", "column 1, \"a\", is none of a sweep's columns in mm"},
        // One column in the other unit than the inputs'.
        {std::string(FirstHeader).replace(std::string(FirstHeader).find("Hp (mm)"), 7, "Hp (cm)"),
         "column 8, \"Hp (cm)\", is none of a sweep's columns in mm"},
        {std::string(FirstHeader).replace(0, 6, "H0 (mm)"), "column 2, \"H0 (mm)\", stands twice"},
        {std::string(FirstHeader).substr(std::string(FirstHeader).find(',') + 1), "it has no column \"L (mm)\""},
        {std::string(FirstHeader).substr(0, std::string(FirstHeader).rfind(',')),
         "it does not end with the column \"status\""},
        {"status," + std::string(FirstHeader).substr(0, std::string(FirstHeader).rfind(',')),
         "it does not end with the column \"status\""},
        {today + ",Load asked (N/m)", "it does not end with the column \"status\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        std::string error;
        EXPECT_FALSE(ReadSweepCsvLayout(Names(c.header), error));
        // Compares the whole message, so rewording either the common prefix or a reason fails
        // here.
        EXPECT_EQ(error, "The first line is not the header of a sweep: " + c.error);
    }
}

}  // namespace
}  // namespace vantrel
