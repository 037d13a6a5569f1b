/*
 * Turns the platform's regional decimal separator into the number style.
 */
#include "frontend/EnvironmentStyle.h"

#include "platform/RegionalSettings.h"

namespace vantrel {

NumberStyle NumberStyleFromEnvironment() {
    return StyleFromSetting(platform::RegionalDecimalSeparator());
}

}  // namespace vantrel
