#pragma once
// Realistic numbers for the formatting benchmarks: the values a report of
// the largest grid (6 cm at 30 degrees) formats, in millimetre mode.
#include <cmath>
#include <vector>

#include "BenchConditions.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"

namespace vantrel::bench {

struct ReportValues {
    std::vector<long double> exponentForm;  // P and dP/dx x 0.1
    std::vector<long double> fixedForm;     // P / Pmax
    std::vector<double> fixedRight;         // x, H and the velocities, x 10
    std::vector<long double> generalForm;   // field values as the unit switch writes them
};

inline const ReportValues& SolvedReportValues() {
    static const ReportValues values = [] {
        auto state = NewState(LargestGrid(30));
        {
            FloatEnvironmentScope environment;
            SolvePressure(*state, OneThread());
            ComputeProfiles(*state, OneThread());
        }
        const NodeProfiles& n = state->Nodes;
        ReportValues v;
        for (int i = 0; i <= n.N; ++i) {
            v.exponentForm.push_back(n.P[i]);
            v.exponentForm.push_back(n.dPdx[i] * 0.1L);
            v.fixedForm.push_back(n.PRatio[i]);
            v.fixedRight.push_back(static_cast<double>(n.x[i] * 10.0L));
            v.fixedRight.push_back(static_cast<double>(n.H[i] * 10.0L));
            for (int k = 0; k < VelocityPoints; ++k) v.fixedRight.push_back(static_cast<double>(n.V[i][k] * 10.0L));
            if (i % 4 == 0) {
                v.generalForm.push_back(n.x[i] * 10.0L);
                v.generalForm.push_back(n.x[i] * 0.1L);
                v.generalForm.push_back(n.H[i] * 0.1L);
            }
        }
        return v;
    }();
    return values;
}

// Every nonzero magnitude the report formats, as the digit generator sees it.
inline std::vector<long double> ReportMagnitudes() {
    const ReportValues& v = SolvedReportValues();
    std::vector<long double> all;
    auto add = [&all](long double x) {
        if (x != 0) all.push_back(std::fabs(x));
    };
    for (long double x : v.exponentForm) add(x);
    for (long double x : v.fixedForm) add(x);
    for (double x : v.fixedRight) add(x);
    for (long double x : v.generalForm) add(x);
    return all;
}

}  // namespace vantrel::bench
