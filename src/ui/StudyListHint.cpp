/*
 * Builds the study view's hint; where the comma marks decimals the example list uses semicolons,
 * since "30,45" would read there as one number.
 */
#include "StudyListHint.h"

namespace vantrel {

QString StudyListExample(NumberStyle style) {
    return style.decimalSeparator == ',' ? QStringLiteral("30;45;60") : QStringLiteral("30,45,60");
}

QString StudyListHint(NumberStyle style) {
    return QStringLiteral("Type a list (%1) or a range (start:stop:step) in one field for curves, "
                          "or in two fields for a map, and press Run.")
        .arg(StudyListExample(style));
}

}  // namespace vantrel
