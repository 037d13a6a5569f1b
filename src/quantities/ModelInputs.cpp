/*
 * Finds a refusal's input by exact match on either physics name, testing for null first because
 * comparing with null is undefined.
 */
#include "quantities/ModelInputs.h"

namespace vantrel {

std::optional<ModelInput> ModelInputOfPhysicsName(std::string_view name) {
    for (const ModelInputDescription& d : ModelInputs) {
        if ((d.physicsName != nullptr && name == d.physicsName) ||
            (d.otherPhysicsName != nullptr && name == d.otherPhysicsName)) {
            return d.input;
        }
    }
    return std::nullopt;
}

}  // namespace vantrel
