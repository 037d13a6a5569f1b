/*
 * Copies a completed run once, finds its pressure maximum, and converts the stored centimetre
 * values to the run's display unit each time one is asked for.
 */
#include "plot/ProfileSnapshot.h"

#include "quantities/DisplayUnits.h"
#include "report/NodeTable.h"

namespace vantrel {

ProfileSnapshot::ProfileSnapshot(const RunState& completedRun, NumberStyle style)
    : run_(std::make_shared<const RunState>(completedRun)), style_(style) {
    const NodeProfiles& nodes = run_->Nodes;
    // Node 0 is the starting candidate, so the scan begins at 1; the strict comparison keeps the
    // earlier node on a tie.
    for (int i = 1; i <= nodes.N; ++i) {
        if (nodes.P[i] > nodes.P[maxNode_]) maxNode_ = i;
    }
}

const char* ProfileSnapshot::LengthUnit() const { return UnitsOf(Unit()).length; }

const char* ProfileSnapshot::SpeedUnit() const { return UnitsOf(Unit()).speed; }

const char* ProfileSnapshot::GradientUnit() const { return UnitsOf(Unit()).gradient; }

double ProfileSnapshot::Length(double cm) const { return DisplayValue(cm, UnitsOf(Unit()).lengthFactor); }

double ProfileSnapshot::X(int i) const { return Length(run_->Nodes.x[i]); }

double ProfileSnapshot::H(int i) const { return Length(run_->Nodes.H[i]); }

double ProfileSnapshot::DPdx(int i) const { return DisplayValue(run_->Nodes.dPdx[i], UnitsOf(Unit()).gradientFactor); }

// The length factor serves for speeds too, since both units are per second.
double ProfileSnapshot::V(int i, int k) const { return Length(run_->Nodes.V[i][k]); }

double ProfileSnapshot::Height(int i, int k) const {
    // The height at which the profiles evaluate the velocity.
    const double y = static_cast<double>((static_cast<long double>(run_->Nodes.H[i]) / 10) * k);
    return Length(y);
}

double ProfileSnapshot::XPmax() const { return Length(run_->Results.xPmax); }

std::string ProfileSnapshot::NodeTable() const { return NodeTableText(*run_); }

}  // namespace vantrel
