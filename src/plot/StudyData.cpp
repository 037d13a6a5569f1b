#include "plot/StudyData.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>

#include "model/InputValidation.h"
#include "quantities/Inputs.h"
#include "study/SweepCsvLayout.h"
#include "study/SweepRow.h"

namespace vantrel {

QString QuantityName(Figure figure) { return QString::fromUtf8(DescriptionOf(figure).studyName); }

QString QuantityUnit(Figure figure, UnitMode unit) {
    return QString::fromUtf8(WindowUnitOf(DescriptionOf(figure).kind, unit));
}

std::optional<double> QuantityValue(const StudyPoint& point, Figure figure, bool continuous) {
    if (point.status != StudyStatus::Solved) return std::nullopt;
    const std::optional<Figure> beside = DescriptionOf(figure).continuous;
    if (continuous && !beside) return std::nullopt;
    const Figure shown = continuous ? *beside : figure;
    if (!FigureKnown(point.figures, shown)) return std::nullopt;
    // NaN: the CSV of an earlier version had no column of it. No solved
    // figure is NaN otherwise.
    const double value = FigureValue(point.figures, shown);
    if (std::isnan(value)) return std::nullopt;
    return value;
}

QString InputName(InputField field) { return QString::fromStdString(TitleOf(field)); }

QString InputUnit(InputField field, UnitMode unit) {
    return QString::fromUtf8(WindowUnitOf(DescriptionOf(field).kind, unit));
}

QString ModelInputName(ModelInput input) { return QString::fromUtf8(DescriptionOf(input).option + 2); }

QString ModelInputUnit(ModelInput input, UnitMode unit) {
    return QString::fromUtf8(WindowUnitOf(DescriptionOf(input).kind, unit));
}

QString QuantityName(const ModelQuantity& q, FluidModel fluid) { return QString::fromStdString(StudyNameOf(q, fluid)); }

QString QuantityUnit(const ModelQuantity& q, UnitMode unit) { return QString::fromUtf8(WindowUnitOf(KindOf(q), unit)); }

// Refused and failed points count as finished too, so the count reaches points.size() once none is
// pending.
std::size_t StudyData::Finished() const {
    return static_cast<std::size_t>(std::count_if(points.begin(), points.end(), [](const StudyPoint& p) {
        return p.status != StudyStatus::Pending;
    }));
}

namespace {

// The fields of one CSV line: quoted fields may hold commas and doubled
// quotes, as the sweep writes a message.
QList<QByteArray> CsvFields(const QByteArray& line) {
    // The text 5,"a, ""b""" gives two fields: 5 and a, "b". The comma inside the quotes does not
    // split, and each doubled quote leaves one.
    QList<QByteArray> fields;
    QByteArray field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote has to be tested before the closing one, or the first of the pair
            // would end the quoted part.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here. An empty line therefore gives one
    // empty field, which the column count then turns down.
    fields.append(field);
    return fields;
}

// The CSV's numbers have "." as decimal point whatever the regional setting.
double CsvNumber(const QByteArray& field, bool& ok) {
    // The caller decides what an empty field means: a solved row's figure must be a number, while
    // an input may stay NaN.
    if (field.isEmpty()) {
        ok = false;
        return std::numeric_limits<double>::quiet_NaN();
    }
    return field.toDouble(&ok);
}

// The distinct values of one input over the points, in the order the
// points first take them: NaN (a text that is no number) counts as one
// value, and -0 as 0. A hash set keeps this linear in the number of rows,
// where a sweep of a million distinct angles is an ordinary file.
std::vector<double> DistinctInOrder(const std::vector<StudyPoint>& points, int input) {
    std::vector<double> seen;
    std::unordered_set<double> known;
    bool nanSeen = false;
    for (const StudyPoint& p : points) {
        const double v = p.inputs[input];
        const bool added = std::isnan(v) ? !std::exchange(nanSeen, true) : known.insert(v).second;
        if (added) seen.push_back(v);
    }
    return seen;
}

}  // namespace

std::optional<StudyData> StudyData::FromSweepCsv(const QByteArray& csv, QString& error) {
    QList<QByteArray> lines = csv.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) {
        error = QStringLiteral("The file is empty");
        return std::nullopt;
    }
    StudyData data;
    std::vector<std::string> names;
    for (const QByteArray& name : CsvFields(lines[0])) names.push_back(name.toStdString());
    std::string layoutError;
    const std::optional<SweepCsvLayout> layout = ReadSweepCsvLayout(names, layoutError);
    if (!layout) {
        error = QString::fromStdString(layoutError);
        return std::nullopt;
    }
    data.unit = layout->unit;
    for (const FigureDescription& d : Figures) data.held[static_cast<int>(d.figure)] = layout->Holds(d.figure);
    const int columns = layout->columnCount;
    data.points.reserve(static_cast<std::size_t>(lines.size() - 1));
    for (qsizetype r = 1; r < lines.size(); ++r) {
        const QList<QByteArray> fields = CsvFields(lines[r]);
        if (fields.size() != columns) {
            error = QStringLiteral("Line %1 does not hold %2 fields").arg(r + 1).arg(columns);
            return std::nullopt;
        }
        StudyPoint point;
        bool ok = false;
        for (int i = 0; i < InputFieldCount; ++i) point.inputs[i] = CsvNumber(fields[layout->inputs[i]], ok);
        const QByteArray& status = fields[layout->status];
        // A figure the file has no column of is empty on every row.
        const auto empty = [&](const FigureDescription& d) {
            return !layout->Holds(d.figure) || fields[*layout->figures[static_cast<int>(d.figure)]].isEmpty();
        };
        // A row whose run faulted only in P/Pmax (a bead wholly on the land)
        // holds every figure, exact: it is drawn as the solved points are.
        // The coat weights are there only when the sweep had the colour's
        // properties they need: their fields tell which it had.
        bool everyFigure = true;
        bool densityGiven = true;
        bool solidsGiven = true;
        for (const FigureDescription& d : Figures) {
            switch (d.needs) {
                case ColourNeed::None: everyFigure &= !layout->Holds(d.figure) || !empty(d); break;
                case ColourNeed::Density: densityGiven &= !empty(d); break;
                case ColourNeed::DensityAndSolids: solidsGiven &= !empty(d); break;
            }
        }
        if (status == SweepSolvedStatus || everyFigure) {
            point.figures.densityGiven = densityGiven;
            point.figures.solidsGiven = densityGiven && solidsGiven;
            for (const FigureDescription& d : Figures) {
                if (!FigureKnown(point.figures, d.figure)) continue;
                if (!layout->Holds(d.figure)) {
                    point.figures.*d.value = std::numeric_limits<double>::quiet_NaN();  // no value
                    continue;
                }
                point.figures.*d.value = CsvNumber(fields[*layout->figures[static_cast<int>(d.figure)]], ok);
                if (!ok) {
                    error = QStringLiteral("Line %1 holds a field that is no number").arg(r + 1);
                    return std::nullopt;
                }
            }
            point.status = StudyStatus::Solved;
            data.densityGiven |= point.figures.densityGiven;
            data.solidsGiven |= point.figures.solidsGiven;
        } else {
            point.message = status.toStdString();
            // A refusal is the run's own message; anything else ended it.
            point.status = point.message == InputNotProperMessage
                               ? StudyStatus::Refused
                               : StudyStatus::Failed;
        }
        data.points.push_back(point);
    }
    if (data.points.empty()) {
        error = QStringLiteral("The file holds no points");
        return std::nullopt;
    }
    // The varied inputs take more than one value; their values in the order
    // the rows first take them.
    for (int i = 0; i < InputFieldCount; ++i) {
        std::vector<double> seen = DistinctInOrder(data.points, i);
        if (seen.size() > 1) {
            if (data.varied.size() == 2) {
                error = QStringLiteral("More than two inputs vary: a study shows one (curves) or two (a map)");
                return std::nullopt;
            }
            data.values[data.varied.size()] = std::move(seen);
            data.varied.push_back(i);
        }
    }
    if (data.varied.empty()) {
        error = QStringLiteral("No input varies");
        return std::nullopt;
    }
    // The rows must be the whole grid in sweep order.
    const std::size_t expected = data.varied.size() == 2 ? data.values[0].size() * data.values[1].size()
                                                         : data.values[0].size();
    bool inOrder = data.points.size() == expected;
    for (std::size_t k = 0; inOrder && k < data.points.size(); ++k) {
        const std::size_t i = data.varied.size() == 2 ? k / data.values[1].size() : k;
        const std::size_t j = data.varied.size() == 2 ? k % data.values[1].size() : 0;
        auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        inOrder = same(data.points[k].inputs[data.varied[0]], data.values[0][i]) &&
                  (data.varied.size() == 1 || same(data.points[k].inputs[data.varied[1]], data.values[1][j]));
    }
    if (!inOrder) {
        error = QStringLiteral("The rows are not a complete sweep grid in order");
        return std::nullopt;
    }
    return data;
}

}  // namespace vantrel
