#include "WindowNumberStyle.h"

#include <QLocale>
#include <atomic>

namespace vantrel {

namespace {

// Written by the user-interface thread on a change of the settings; a run
// on another thread has been handed the value it started with.
std::atomic<char> separator{'.'};

}  // namespace

NumberStyle WindowNumberStyle() { return NumberStyle{separator.load(std::memory_order_relaxed)}; }

void SetWindowNumberStyle(NumberStyle style) { separator.store(style.decimalSeparator, std::memory_order_relaxed); }

void TakeNumberStyleFromSystem() {
    SetWindowNumberStyle(StyleFromSetting(QLocale::system().decimalPoint().toStdString()));
}

}  // namespace vantrel
