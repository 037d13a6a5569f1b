#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/InputTexts.h"
#include "quantities/Figures.h"
#include "quantities/ModelQuantities.h"
#include "study/StudyPoint.h"

namespace vantrel {

// The study's name of a figure ("Hp/H0") and its unit in the study's unit
// mode ("-" for a ratio), from the figure table.
QString QuantityName(Figure figure);
QString QuantityUnit(Figure figure, UnitMode unit);
// The grid's value, or the continuous solution's (none when the figure has
// no continuous value beside it, when the colour's properties that it needs
// were not given, or when the CSV it was read from had no column of it).
std::optional<double> QuantityValue(const StudyPoint& point, Figure figure, bool continuous = false);

// "Bead width L", ... and the input's unit, from the input table.
QString InputName(InputField field);
QString InputUnit(InputField field, UnitMode unit);

// A continuous model's input that a study varies ("free-length") and
// its unit, named as the sweep's column names it.
QString ModelInputName(ModelInput input);
QString ModelInputUnit(ModelInput input, UnitMode unit);
// A model quantity's name in the study ("Hp, flexible blade") and unit.
QString QuantityName(const ModelQuantity& q, FluidModel fluid);
QString QuantityUnit(const ModelQuantity& q, UnitMode unit);

// A study over one input (curves) or two (a map): the points in input
// order, the last input varying fastest, as a sweep runs them. The varied
// inputs' values are listed in the order the points take them.
struct StudyData {
    UnitMode unit = UnitMode::Millimetre;
    NumberStyle style;  // of the numbers shown
    // 1 or 2 inputs, in input order: a grid input's InputField, or
    // InputFieldCount + k for the k-th of the model's inputs.
    std::vector<int> varied;
    std::array<std::vector<double>, 2> values;  // of each varied input
    std::vector<StudyPoint> points;
    // A continuous model's inputs (the grid's further axes) and quantities,
    // as the sweep's columns list them; empty without a model.
    FluidModel modelFluid = FluidModel::Newtonian;
    std::vector<ModelInput> modelInputs;
    std::vector<ModelQuantity> modelQuantities;
    // The coating colour's properties the study was given (or its CSV
    // holds the coat weights of), which decide the coat weights it shows.
    bool densityGiven = false;
    bool solidsGiven = false;
    // The figures whose values it holds: all but those that the CSV of an
    // earlier version had no column of.
    std::array<bool, FigureCount> held = [] {
        std::array<bool, FigureCount> all{};
        all.fill(true);
        return all;
    }();

    // Whether the study holds values of the figure: one that its source
    // held and that needs no more than the colour properties given.
    bool Shows(Figure figure) const {
        return held[static_cast<int>(figure)] && NeedMet(figure, densityGiven, solidsGiven);
    }

    // The point at value i of the first varied input and j of the second.
    std::size_t Index(std::size_t i, std::size_t j = 0) const {
        return varied.size() == 2 ? i * values[1].size() + j : i;
    }
    std::size_t Finished() const;

    // A study read back from the CSV that `vantrel-cli sweep` writes (or
    // the window exports), of this version or an earlier one: its columns
    // are found by their names (SweepCsvLayout). None, with the reason, for
    // a file that is not such a CSV or does not vary one or two inputs over
    // a complete grid.
    static std::optional<StudyData> FromSweepCsv(const QByteArray& csv, QString& error);
};

}  // namespace vantrel
