#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/InputTexts.h"
#include "quantities/UnitKind.h"

namespace vantrel {

// An input text with an engineering unit after its number, converted to the
// run's unit: lengths in mm, cm, um (or µm) and m; speeds in mm/s, cm/s,
// m/s and m/min; viscosities in Pa.s, mPa.s and cP (also written with "·").
// The angle takes none.
struct SuffixConversion {
    // The text the run reads: the shortest text that reads back to the
    // converted value, or the typed text itself when it has no unit.
    std::string text;
    // Empty, or why the unit does not fit the input ("m/min is a speed; the
    // bead width takes mm, cm, um, µm or m").
    std::string problem;
};

// ConvertUnitSuffix(SurfaceSpeed, "1500m/min", Millimetre, {}) gives
// "25000"; ConvertUnitSuffix(MinimumGap, "20um", Centimetre, {}) gives
// "0.002"; a text without a unit comes back as it stands, and so does a
// text whose number part is no number (the run then refuses it). Only the
// units of the inputs' kinds are looked for: "5bar" stays a text that is
// no number.
SuffixConversion ConvertUnitSuffix(InputField field, std::string_view text, UnitMode unit, NumberStyle style);

// A value of one kind typed with or without a unit (a design's target,
// "10.4um", "0.3kPa", "0.012"), in the run's unit and stored as a double.
struct SuffixedValue {
    std::optional<double> value;  // none when the number is no number or the unit does not fit
    std::string problem;          // why the unit does not fit ("mm/s is a speed; Hp takes ..."), or empty
};
// `name` names what is typed in the problem ("Hp").
SuffixedValue ReadSuffixedValue(UnitKind kind, std::string_view name, std::string_view text, UnitMode unit,
                                NumberStyle style);

}  // namespace vantrel
