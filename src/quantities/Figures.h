#pragma once
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "quantities/RunFigures.h"
#include "quantities/UnitKind.h"

namespace vantrel {

// The result figures of a solved run. Every list of figures (the sweep
// CSV's columns and the empty fields of a refused row, the plot program's
// and the study's reader of that CSV, the study's curves, maps and
// targets, the design's targets, the Python module's fields and columns)
// is read from the table below, in its order.
enum class Figure {
    Q,
    Hp,
    HpRatio,
    Pmax,
    xPmax,
    Load,
    HpContinuous,
    PmaxContinuous,
    xPmaxContinuous,
    LoadContinuous,
    CoatWeight,
    DryCoatWeight,
    CoatWeightContinuous,
    DryCoatWeightContinuous,
};

// What a figure needs of the coating colour beyond the run's inputs
// (quantities/ColourInputs.h): a figure whose need is not met has no value,
// and every output leaves its place empty.
enum class ColourNeed { None, Density, DensityAndSolids };

inline constexpr int NotInStudy = -1;

struct FigureDescription {
    Figure figure;
    const char* csvName;    // "Hp continuous solution": the CSV column, before its unit
    const char* pythonKey;  // "hp_continuous": the Python result's field and sweep column
    const char* optionName; // "hp-ratio": the programs' name for it (--map, --target)
    UnitKind kind;          // its value is in the run's unit of this kind
    double RunFigures::*value;
    // Known once the solve ends, before P/Pmax is formed: a run that fails
    // only there keeps it. (A bead wholly on the land carries no pressure,
    // so P/Pmax has no value, but its figures are exact: Hp = H0 / 2, and
    // no pressure or load on the grid or in the continuous solution.)
    bool solvedBeforePressureRatio;
    const char* studyName;  // "Hp/H0": the study's name for it, or nullptr
    int studyPlace;         // its place among the study's curves and choices, or NotInStudy
    const char* designName; // "load": the design's name for it as a target, or nullptr when it is none
    std::optional<Figure> continuous;  // the continuous solution's value beside it
    ColourNeed needs = ColourNeed::None;
};

inline constexpr FigureDescription Figures[] = {
    {Figure::Q, "Q", "q", "q", UnitKind::FlowPerWidth, &RunFigures::Q, true, "Q", 2, "Q", std::nullopt},
    {Figure::Hp, "Hp", "hp", "hp", UnitKind::Length, &RunFigures::Hp, true, "Hp", 0, "Hp", Figure::HpContinuous},
    {Figure::HpRatio, "HpRatio", "hp_ratio", "hp-ratio", UnitKind::Ratio, &RunFigures::HpRatio, true, "Hp/H0", 1,
     nullptr, std::nullopt},
    {Figure::Pmax, "Pmax", "pmax", "pmax", UnitKind::Pressure, &RunFigures::Pmax, true, "Pmax", 3, "Pmax",
     Figure::PmaxContinuous},
    {Figure::xPmax, "xPmax", "x_pmax", "x-pmax", UnitKind::Length, &RunFigures::xPmax, true, nullptr, NotInStudy,
     nullptr, Figure::xPmaxContinuous},
    {Figure::Load, "Load", "load", "load", UnitKind::LoadPerWidth, &RunFigures::Load, true, "Load", 4, "load",
     Figure::LoadContinuous},
    {Figure::HpContinuous, "Hp continuous solution", "hp_continuous", "hp-continuous", UnitKind::Length,
     &RunFigures::HpContinuous, true, nullptr, NotInStudy, nullptr, std::nullopt},
    {Figure::PmaxContinuous, "Pmax continuous solution", "pmax_continuous", "pmax-continuous", UnitKind::Pressure,
     &RunFigures::PmaxContinuous, true, nullptr, NotInStudy, nullptr, std::nullopt},
    {Figure::xPmaxContinuous, "xPmax continuous solution", "x_pmax_continuous", "x-pmax-continuous",
     UnitKind::Length, &RunFigures::xPmaxContinuous, true, nullptr, NotInStudy, nullptr, std::nullopt},
    {Figure::LoadContinuous, "Load continuous solution", "load_continuous", "load-continuous",
     UnitKind::LoadPerWidth, &RunFigures::LoadContinuous, true, nullptr, NotInStudy, nullptr, std::nullopt},
    // Wet: the colour's density times Hp; dry: its solids' share of that.
    {Figure::CoatWeight, "Coat weight", "coat_weight", "coat-weight", UnitKind::CoatWeight, &RunFigures::CoatWeight,
     true, "Coat weight", 5, "coat-weight", Figure::CoatWeightContinuous, ColourNeed::Density},
    {Figure::DryCoatWeight, "Dry coat weight", "dry_coat_weight", "dry-coat-weight", UnitKind::CoatWeight,
     &RunFigures::DryCoatWeight, true, "Dry coat weight", 6, "dry-coat-weight", Figure::DryCoatWeightContinuous,
     ColourNeed::DensityAndSolids},
    {Figure::CoatWeightContinuous, "Coat weight continuous solution", "coat_weight_continuous",
     "coat-weight-continuous", UnitKind::CoatWeight, &RunFigures::CoatWeightContinuous, true, nullptr, NotInStudy,
     nullptr, std::nullopt, ColourNeed::Density},
    {Figure::DryCoatWeightContinuous, "Dry coat weight continuous solution", "dry_coat_weight_continuous",
     "dry-coat-weight-continuous", UnitKind::CoatWeight, &RunFigures::DryCoatWeightContinuous, true, nullptr,
     NotInStudy, nullptr, std::nullopt, ColourNeed::DensityAndSolids},
};
inline constexpr int FigureCount = static_cast<int>(std::size(Figures));

// The table is indexed by the figure.
constexpr bool FiguresInOrder() {
    for (int i = 0; i < FigureCount; ++i) {
        if (static_cast<int>(Figures[i].figure) != i) return false;
    }
    return true;
}
static_assert(FiguresInOrder());

constexpr const FigureDescription& DescriptionOf(Figure figure) { return Figures[static_cast<int>(figure)]; }

constexpr double FigureValue(const RunFigures& figures, Figure figure) {
    return figures.*(DescriptionOf(figure).value);
}

// The figures the study shows, in their places: its curves (in this
// order), the results a map colours and a target takes.
inline constexpr int StudyFigureCount = static_cast<int>(
    std::count_if(std::begin(Figures), std::end(Figures), [](const FigureDescription& d) { return d.studyPlace != NotInStudy; }));
inline constexpr std::array<Figure, StudyFigureCount> StudyFigures = [] {
    std::array<Figure, StudyFigureCount> figures{};
    for (const FigureDescription& d : Figures) {
        if (d.studyPlace != NotInStudy) figures[d.studyPlace] = d.figure;
    }
    return figures;
}();

// Whether the colour's properties given meet the figure's need.
constexpr bool NeedMet(Figure figure, bool densityGiven, bool solidsGiven) {
    switch (DescriptionOf(figure).needs) {
        case ColourNeed::None: return true;
        case ColourNeed::Density: return densityGiven;
        case ColourNeed::DensityAndSolids: return densityGiven && solidsGiven;
    }
    return false;
}

// Whether the figures hold a value of the figure: every figure but those
// whose colour properties were not given.
constexpr bool FigureKnown(const RunFigures& figures, Figure figure) {
    return NeedMet(figure, figures.densityGiven, figures.solidsGiven);
}

constexpr bool InStudy(Figure figure) { return DescriptionOf(figure).studyPlace != NotInStudy; }
constexpr bool IsDesignTarget(Figure figure) { return DescriptionOf(figure).designName != nullptr; }

// "Hp (mm)", "HpRatio", "Load continuous solution (N/m)": the figure's
// column of the sweep CSV.
std::string CsvHeaderOf(Figure figure, UnitMode unit);

// The figure whose option name is `name`, among those that `accepted`
// takes; none for any other name.
std::optional<Figure> FigureNamed(std::string_view name, bool (*accepted)(Figure));

// The option names of the figures that `accepted` takes, as a sentence
// lists them: "hp, hp-ratio, q, pmax or load": those in the study in its
// order, then the others in the table's.
std::string OptionNameList(bool (*accepted)(Figure));

}  // namespace vantrel
