// The tool tips of the input fields: what each field accepts, in the unit
// the window shows. A value outside these ranges is refused by the run with
// "Input data is not proper, try again!" or ends it with its fault.
#include <QLineEdit>

#include "MainWindow.h"
#include "WindowNumberStyle.h"
#include "numbertext/NumberText.h"

namespace vantrel {

namespace {

QString Number(const char* textWithFullStop) {
    return QString::fromStdString(WithSeparator(textWithFullStop, WindowNumberStyle()));
}

}  // namespace

void TForm1::SetInputToolTips(UnitMode unit) {
    const bool mm = unit == UnitMode::Millimetre;
    const QString length = mm ? QStringLiteral("mm") : QStringLiteral("cm");
    // The grid has 1 to 6000 spacings of 0.01 mm.
    Edit1->setToolTip(QStringLiteral("Bead width L in %1: %2 to %3 (1 to 6000 grid spacings of %4 %1)")
                          .arg(length, Number(mm ? "0.01" : "0.001"), Number(mm ? "60" : "6"),
                               Number(mm ? "0.01" : "0.001")));
    Edit2->setToolTip(QStringLiteral("Minimum gap H0 in %1: above 0. Fixed here; the Study window varies it")
                          .arg(length));
    Edit3->setToolTip(QStringLiteral("Blade thickness ht in %1: 0 or more").arg(length));
    Edit6->setToolTip(QStringLiteral("Blade angle θ in degrees: above 0 and below 90"));
    Edit4->setToolTip(QStringLiteral("Surface speed U in %1/s: above 0").arg(length));
    Edit5->setToolTip(QStringLiteral("Viscosity μ in Pa·s: above 0. Fixed here; the Study window varies it"));
}

}  // namespace vantrel
