/*
 * Pins the text that numbers and strings take as fields of a comma-separated table. The appenders
 * add to a string they are handed, so the two helpers start each case from an empty one and return
 * it for comparison.
 */
#include "report/CsvFields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>


namespace vantrel {
namespace {

std::string Number(double v) {
    std::string s;
    AppendCsvNumber(s, v);
    return s;
}

std::string Text(std::string_view t) {
    std::string s;
    AppendCsvText(s, t);
    return s;
}

TEST(CsvNumber, ShortestTextWithAFullStop) {
    EXPECT_EQ(Number(0.1), "0.1");
    EXPECT_EQ(Number(5.0), "5");
    EXPECT_EQ(Number(-71749.377), "-71749.377");
    EXPECT_EQ(Number(1e-5), "1e-05");
    EXPECT_EQ(Number(-0.0), "-0");
    EXPECT_EQ(Number(2e300), "2e+300");
    // The sum is the double just above the one nearest to 0.3, and only all 17 digits tell them
    // apart.
    EXPECT_EQ(Number(0.1 + 0.2), "0.30000000000000004");
}

TEST(CsvNumber, ReadsBackToTheSameDouble) {
    const double values[] = {0.20956658357577421, 1.0 / 3, 860.99252182254848, 2.7e-20, 4.9e-324,
                             std::numeric_limits<double>::max(), -123456789.0123, 0.48799999999999999};
    for (double v : values) {
        EXPECT_EQ(std::strtod(Number(v).c_str(), nullptr), v) << Number(v);
    }
}

TEST(CsvText, QuotedOnlyWhenItWouldBreakTheFields) {
    EXPECT_EQ(Text("ok"), "ok");
    EXPECT_EQ(Text("0 による浮動小数点数除算"), "0 による浮動小数点数除算");
    EXPECT_EQ(Text("Input data is not proper, try again!"), "\"Input data is not proper, try again!\"");
    // The inner quote is doubled and the whole field wrapped, so three characters become six.
    EXPECT_EQ(Text("5\"0"), "\"5\"\"0\"");
    EXPECT_EQ(Text("a\nb"), "\"a\nb\"");
    EXPECT_EQ(Text(""), "");
}

}  // namespace
}  // namespace vantrel
