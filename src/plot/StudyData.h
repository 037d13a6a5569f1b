#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "run/InputTexts.h"
#include "run/RunFigures.h"

namespace vantrel {

// What a run of one point of a parameter study ended with.
enum class StudyStatus { Pending, Solved, Refused, Failed };

// One point of a study: its six inputs in the study's unit (NaN for a text
// that is no number) and, once run, what the run gave.
struct StudyPoint {
    std::array<double, InputFieldCount> inputs{};
    StudyStatus status = StudyStatus::Pending;
    QString message;      // the refusal or error; empty when solved
    RunFigures figures;   // when solved
};

// The results a study shows.
enum class StudyQuantity { Hp, HpRatio, Q, Pmax, Load };
inline constexpr std::array<StudyQuantity, 5> StudyQuantities{StudyQuantity::Hp, StudyQuantity::HpRatio,
                                                              StudyQuantity::Q, StudyQuantity::Pmax,
                                                              StudyQuantity::Load};

// "Hp", "Hp/H0", "Q", "Pmax", "Load"; the unit in the study's unit mode.
QString QuantityName(StudyQuantity quantity);
QString QuantityUnit(StudyQuantity quantity, UnitMode unit);
// The grid's value, or the continuous solution's (none for Hp/H0 and Q).
std::optional<double> QuantityValue(const StudyPoint& point, StudyQuantity quantity, bool continuous = false);

// "Bead width L", ... and the input's unit.
QString InputName(InputField field);
QString InputUnit(InputField field, UnitMode unit);

// A study over one input (curves) or two (a map): the points in input
// order, the last input varying fastest, as a sweep runs them. The varied
// inputs' values are listed in the order the points take them.
struct StudyData {
    UnitMode unit = UnitMode::Millimetre;
    NumberStyle style;  // of the numbers shown
    std::vector<int> varied;                  // 1 or 2 inputs, in input order
    std::array<std::vector<double>, 2> values;  // of each varied input
    std::vector<StudyPoint> points;

    // The point at value i of the first varied input and j of the second.
    std::size_t Index(std::size_t i, std::size_t j = 0) const {
        return varied.size() == 2 ? i * values[1].size() + j : i;
    }
    std::size_t Finished() const;

    // A study read back from the CSV that `vantrel-cli sweep` writes (or
    // the window exports). None, with the reason, for a file that is not
    // such a CSV or does not vary one or two inputs over a complete grid.
    static std::optional<StudyData> FromSweepCsv(const QByteArray& csv, QString& error);
};

}  // namespace vantrel
