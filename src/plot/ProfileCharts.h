#pragma once
#include <QString>

#include "plot/ProfileSnapshot.h"

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace vantrel {

// The charts of a completed run, the same in the window and in exported
// pictures. Axes are named with the run's unit. Series carry object names
// ("P", "dPdx", "Pmax", "H", "exit", "maximum", "upstream", "chosen") so
// that the chosen profile can be replaced and the charts inspected.

// Pressure P (left axis) and its gradient dP/dx (right axis) along the
// bead, the maximum marked with a point and its value.
QChart* NewPressureChart(const ProfileSnapshot& run);

// The gap H along the bead.
QChart* NewGapChart(const ProfileSnapshot& run);

// How the velocity chart measures height. The gap narrows several
// hundredfold from node 0 to the blade exit, so on a common length scale
// the profiles near the exit lie flat on the web; as a fraction of the
// local gap all four show their shape.
enum class HeightScale { FractionOfGap, Length };

// Height above the web against velocity across the gap: at the blade exit
// (node N), at the node of the maximum pressure, at node 0 and at the
// chosen node. The axes span every node, so they stay put while the chosen
// node moves.
QChart* NewVelocityChart(const ProfileSnapshot& run, int chosenNode, HeightScale scale);
void ShowChosenProfile(QChart& velocityChart, const ProfileSnapshot& run, int chosenNode, HeightScale scale);

// The node whose profile is shown before the user picks one: the one whose
// profile differs most from those of node 0, the maximum and the exit.
int DefaultChosenNode(const ProfileSnapshot& run);

// Positions along the bead, in the run's unit.
struct PositionRange {
    double low = 0;
    double high = 0;
};

// From node 0 to the exit: the whole bead, as the charts first show it.
PositionRange BeadRange(const ProfileSnapshot& run);

// `wanted` moved or cut to lie within the bead; the whole bead when it is
// as wide or wider, or empty.
PositionRange WithinBead(const ProfileSnapshot& run, PositionRange wanted);

// Shows `range` on a pressure or gap chart: the position axis with ticks at
// round values, and the other axes fitted to what the nodes in it hold.
void ShowPositions(QChart& chart, const ProfileSnapshot& run, PositionRange range);

// "node 250, x = 2.500 mm, H = 4.350 mm"
QString NodeCaption(const ProfileSnapshot& run, int node);

// One line naming the run above the charts: its operating conditions and
// the coating thickness they give.
QString RunHeading(const ProfileSnapshot& run);

}  // namespace vantrel
