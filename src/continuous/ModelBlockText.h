#pragma once
#include <string>
#include <vector>

#include "continuous/ModelSettings.h"
#include "numbertext/NumberText.h"
#include "quantities/ModelFigures.h"

namespace vantrel {

// The lines a run prints for one of its models after the grid's summary: a
// heading that names the model, its inputs and the tolerance it was solved
// to, then a line for each figure of the model's block in the figure
// table, labelled and padded as the summary's lines:
//   Power-law liquid m = 0.5 Pa.s^n, n = 0.6 on the rigid blade (continuous solution to a relative 1e-09):
//   Coating Thickness Hp (mm)             =  1.1076E-02
// Empty for a block whose model the run does not add.
std::vector<std::string> ModelBlockLines(const ModelSettings& settings, const ModelFigureValues& figures,
                                         ModelBlock block, UnitMode unit, NumberStyle style);

// The heading alone.
std::string ModelBlockHeading(const ModelSettings& settings, ModelBlock block, UnitMode unit);

}  // namespace vantrel
