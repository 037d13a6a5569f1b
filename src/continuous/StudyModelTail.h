#pragma once
#include <memory>

#include "continuous/SweepModels.h"
#include "study/LiveStudy.h"
#include "study/SweepGrid.h"

namespace vantrel {

// What the live study adds to each point for a continuous model: the
// model solved on the point's worker as the command line's sweep solves
// it, its cells appended to the row as the sweep writes them (so that the
// exported CSV is the sweep's), and its values kept for the study's view.
// `grid` holds the models' axes after the six, in `models.inputs` order.
LiveStudy::PointTail StudyModelTail(std::shared_ptr<const SweepModels> models,
                                    std::shared_ptr<const SweepGrid> grid, UnitMode unit, NumberStyle style);

}  // namespace vantrel
