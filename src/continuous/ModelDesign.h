#pragma once
#include <string>
#include <vector>

#include "continuous/ModelSettings.h"
#include "continuous/ModelSolve.h"
#include "quantities/ModelFigures.h"
#include "study/DesignSolver.h"

namespace vantrel {

// Design for a figure of a continuous model beside the grid (the flexible
// blade's Hp or coat weight): the values of the varied input, a model's
// (the free length) or a grid's (the speed), at which the model's own
// solve (SolveModels) meets request.modelTarget. Every trial reads its
// texts as a run reads them (the varied input's ShortestText in place,
// ReadParameters, ReadModelSettings), so a solution typed back into `run`
// gives the same figures to the last bit.
//
// The models are solved to ModelTolerance (a relative 1e-6), not to the
// last bits, and cost milliseconds (the flexible blade with a Newtonian
// liquid about 6 ms; a shear-thinning bead about a second), so the scan
// (ScanTrendForRoots) is the continuous solution's cut to fit them:
//
// - ModelDesignScanSteps steps rather than 1024: the models' figures follow
//   smooth trends that cross a target a few times at most over a range;
// - the slope's central difference over ModelSlopeStepFraction of a step
//   either side. Its error from the model's own error e = 1e-6 |q| is up to
//   e / h for a half-width h; across a step dv the trend moves q by
//   |q'| dv, so the sign is the trend's wherever |q'| h > e |q|, i.e.
//   wherever q moves by more than e / (h / dv) = 4e-6 of itself across a
//   step at h = dv / 4. A figure that changes by a few per cent over the
//   range changes by 1e-4 or more across each of 64 steps: 25 times that.
//   The truncation error of so wide a difference (of h^2 q''') moves only
//   the slope's size, not its sign, away from an extremum;
// - a cubic's miss at a midpoint counts beyond ModelShapeTolerance, 100
//   times the model's error, so that the error alone does not halve every
//   step; at most ModelDesignMaxDepth halvings;
// - roots refined (RefineBracket) to ModelTolerance: closer is below what
//   the model itself resolves.
inline constexpr int ModelDesignScanSteps = 64;
inline constexpr long double ModelSlopeStepFraction = 0.25L;
inline constexpr double ModelShapeTolerance = 1e-4;
inline constexpr int ModelDesignMaxDepth = 4;
inline constexpr double ModelTargetRelativeTolerance = static_cast<double>(ModelTolerance);

struct ModelDesignSolution {
    std::string variedText;  // the varied input's text, which reproduces the solution
    double varied = 0;
    double achieved = 0;     // the target quantity at that text
    bool withinTolerance = false;
    ModelSettings settings;  // as read at the solution's texts
    ModelFigureValues figures;
};

struct ModelDesignOutcome {
    DesignStatus status = DesignStatus::OutOfReach;
    std::string message;  // InputRefused, Failed: the first point's message
    std::vector<ModelDesignSolution> solutions;  // in increasing order of the varied input
    bool anyPointSolved = false;
    double reachedMin = 0;
    double reachedMax = 0;
    int scanPoints = 0;
    int solves = 0;  // model solves, slopes and refinements among them
    // Scan points and refinements the models refused or did not solve; the
    // first one's value and why.
    int unsolvedPoints = 0;
    double firstUnsolvedAt = 0;
    std::string firstUnsolvedMessage;
};

// The request has passed CheckDesignRequest and names a model target.
ModelDesignOutcome SolveModelDesign(const DesignRequest& request);

}  // namespace vantrel
