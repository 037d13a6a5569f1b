#include "plot/ProfileSnapshot.h"

#include "report/NodeTable.h"

namespace vantrel {

namespace {

// The report's millimetre factors: 10 for lengths and speeds, the extended
// value nearest to 0.1 for the gradient (Pa/cm to Pa/mm).
constexpr long double Ten = 10;
constexpr long double Tenth = 0.1L;

}  // namespace

ProfileSnapshot::ProfileSnapshot(const RunState& completedRun)
    : run_(std::make_shared<const RunState>(completedRun)) {
    const NodeProfiles& nodes = run_->Nodes;
    for (int i = 1; i <= nodes.N; ++i) {
        if (nodes.P[i] > nodes.P[maxNode_]) maxNode_ = i;
    }
}

const char* ProfileSnapshot::LengthUnit() const { return Unit() == UnitMode::Millimetre ? "mm" : "cm"; }

const char* ProfileSnapshot::SpeedUnit() const { return Unit() == UnitMode::Millimetre ? "mm/s" : "cm/s"; }

const char* ProfileSnapshot::GradientUnit() const { return Unit() == UnitMode::Millimetre ? "Pa/mm" : "Pa/cm"; }

double ProfileSnapshot::Length(double cm) const {
    if (Unit() == UnitMode::Centimetre) return cm;
    return static_cast<double>(cm * Ten);
}

double ProfileSnapshot::X(int i) const { return Length(run_->Nodes.x[i]); }

double ProfileSnapshot::H(int i) const { return Length(run_->Nodes.H[i]); }

double ProfileSnapshot::DPdx(int i) const {
    const double perCm = run_->Nodes.dPdx[i];
    if (Unit() == UnitMode::Centimetre) return perCm;
    return static_cast<double>(perCm * Tenth);
}

double ProfileSnapshot::V(int i, int k) const { return Length(run_->Nodes.V[i][k]); }

double ProfileSnapshot::Height(int i, int k) const {
    // The height at which the profiles evaluate the velocity.
    const double y = static_cast<double>((static_cast<long double>(run_->Nodes.H[i]) / 10) * k);
    return Length(y);
}

double ProfileSnapshot::XPmax() const { return Length(run_->Results.xPmax); }

std::string ProfileSnapshot::NodeTable() const { return NodeTableText(*run_); }

}  // namespace vantrel
