#pragma once
#include <string>

#include "model/RunState.h"
#include "quantities/ColourInputs.h"
#include "quantities/Figures.h"
#include "run/SolveConditions.h"

namespace vantrel {

inline constexpr const char* SweepSolvedStatus = "ok";

// Follows the fault's message in the status of a point that failed only in
// forming P/Pmax, whose row keeps the figures solved before it: " in P/Pmax:
// no positive pressure anywhere (the bead lies on the land); Q, Hp,
// HpRatio, Pmax and xPmax are solved". Of the coat weights it names those
// the colour's properties give.
std::string PressureRatioNote(const ColourProperties& colour = {});

// The column a sweep under a load adds: the load each point asked for, in
// the unit of the figure table's loads.
inline constexpr const char* LoadAskedCsvName = "Load asked";
inline constexpr UnitKind LoadAskedKind = DescriptionOf(Figure::Load).kind;
std::string LoadAskedCsvHeader(UnitMode unit);  // "Load asked (N/m)"

// The header of the sweep CSV: the inputs (quantities/Inputs.h), the result
// figures (quantities/Figures.h), under a load the load asked, and the
// status, with the units of the chosen unit mode.
std::string SweepCsvHeader(UnitMode unit, bool underLoad = false);

// The CSV's columns: the inputs, the figures, under a load the load asked,
// and the status.
inline constexpr int SweepCsvColumnCount = InputFieldCount + FigureCount + 1;
inline constexpr int SweepCsvStatusColumn = SweepCsvColumnCount - 1;
inline constexpr int SweepCsvLoadAskedColumn = InputFieldCount + FigureCount;
constexpr int SweepCsvColumnCountOf(bool underLoad) { return SweepCsvColumnCount + (underLoad ? 1 : 0); }
constexpr int SweepCsvStatusColumnOf(bool underLoad) { return SweepCsvColumnCountOf(underLoad) - 1; }
constexpr int SweepCsvColumnOf(Figure figure) { return InputFieldCount + static_cast<int>(figure); }

// One CSV row of a sweep point, without the line end. The inputs are the
// values of its texts in the chosen unit, read in `style` (a text that is
// not a number, or too large for a double, stands as typed after an
// apostrophe: 'fast, '30.5); the results are scaled to that unit as the report
// scales them, each stored as a double, and stay empty when the point was
// refused or faulted (but for a fault only in P/Pmax, which keeps the solved
// figures); the status is "ok" or the refusal or error message. The coat
// weights are those of `colour`, empty where it lacks what they need. Under
// a load `loadAsked` is the point's load text, written as an input is.
void AppendSweepRow(const RunState& state, UnitMode unit, const InputTexts& texts, NumberStyle style,
                    const ConditionsOutcome& outcome, std::string& row, const ColourProperties& colour = {},
                    const std::string* loadAsked = nullptr);

}  // namespace vantrel
