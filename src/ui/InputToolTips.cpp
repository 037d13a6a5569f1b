// The tool tips of the input fields: what each field accepts, in the unit
// the window shows (quantities/Inputs.h). A value outside these ranges is
// refused by the run with "Input data is not proper, try again!" or ends it
// with its fault.
#include <QLineEdit>

#include "MainWindow.h"
#include "WindowNumberStyle.h"
#include "numbertext/NumberText.h"
#include "quantities/Inputs.h"

namespace vantrel {

void TForm1::SetInputToolTips(UnitMode unit) {
    for (const InputDescription& d : Inputs) {
        InputEdit(d.field)->setToolTip(
            QString::fromStdString(WithSeparator(ToolTipOf(d.field, unit), WindowNumberStyle())));
    }
}

}  // namespace vantrel
