#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "physics/FlexibleBlade.h"
#include "physics/FlowLaw.h"
#include "quantities/ModelInputs.h"

namespace vantrel {

// The models a run adds, read from their texts and the run's conditions:
// in the physics library's units (cm, cm/s, Pa, Pa.s, Pa.cm^3, s,
// degrees), each checked as far as it can be before anything is solved.
struct ModelSettings {
    FluidModel fluid = FluidModel::Newtonian;
    BladeModel blade = BladeModel::Rigid;
    // The liquid: the run's viscosity, or the shear-thinning one's.
    long double viscosity = 0;
    long double consistency = 0, index = 0;
    long double zeroShearViscosity = 0, infiniteShearViscosity = 0, timeConstant = 0;
    // The run's rigid blade and web.
    long double beadWidth = 0, minimumGap = 0, bladeThickness = 0, bladeAngle = 0, webSpeed = 0;
    physics::FlexibleBladeSetting flexible;
    // The texts that the heading of each model's figures shows, in the run's
    // unit (a default as the shortest text of its value); empty for an
    // input the models do not read.
    std::array<std::string, ModelInputCount> texts;

    // The liquid of the models: a new one each time, so that runs on several
    // threads share none.
    std::unique_ptr<physics::FlowLaw> Fluid() const;
};

// Why the models' inputs make no run. `input` names the input (the command
// line names its option, Python its keyword) when the reason is one input's.
struct ModelRefusal {
    std::optional<ModelInput> input;
    std::string text;    // the input's text as typed, or as it stood in for a default
    std::string reason;  // "must lie between 0.1 and 3 (...)", "not a number"
    // A choice of inputs that makes no model (a model's input without the
    // model, a needed one missing, two that exclude each other), rather than
    // an input's value outside its range.
    bool usage = false;
};

struct ModelReading {
    std::optional<ModelSettings> settings;
    std::optional<ModelRefusal> refusal;
};

// A choice of inputs that makes no model (a model's input without the
// model, a needed one missing, two that exclude each other), whatever their
// values: what ReadModelSettings refuses first.
std::optional<ModelRefusal> ModelUsageProblem(const ModelChoice& choice);

// The settings of `choice` for a run of `parameters` (cm, as the run stores
// them), its texts read in `unit` and `style`: each text a number with or
// without a unit of its kind (ReadSuffixedValue), each value checked by the
// physics library's own checks, whose reasons the refusal carries.
ModelReading ReadModelSettings(const ModelChoice& choice, const RunParameters& parameters, UnitMode unit,
                               NumberStyle style);

}  // namespace vantrel
