/*
 * Hands Qt's decimal point for the system locale to SeparatorFromSetting and sets the result.
 */
#include "SystemDecimalSeparator.h"

#include <QLocale>

#include "report/DecimalSeparator.h"

namespace vantrel {

void TakeDecimalSeparatorFromSystem() {
    SetDecimalSeparator(SeparatorFromSetting(QLocale::system().decimalPoint().toStdString()));
}

}  // namespace vantrel
