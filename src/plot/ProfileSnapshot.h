#pragma once
#include <memory>
#include <string>

#include "model/RunState.h"
#include "numbertext/NumberText.h"

namespace vantrel {

// A frozen copy of a completed run, for the plots and their exports. The
// program's run state is overwritten by the next run and left half-written
// by one that fails, so the plots keep their own copy. Values come out in
// the run's display unit with the report's scale factors, each product
// formed at working precision and stored as a double; numbers in captions
// are written in the style the run was read in.
class ProfileSnapshot {
public:
    ProfileSnapshot(const RunState& completedRun, NumberStyle style);

    UnitMode Unit() const { return run_->Unit; }
    NumberStyle Style() const { return style_; }
    // "mm" or "cm"; speeds are that per second, gradients Pa per that.
    const char* LengthUnit() const;
    const char* SpeedUnit() const;
    const char* GradientUnit() const;

    int N() const { return run_->Nodes.N; }  // the exit node; nodes are 0..N
    double X(int i) const;
    double H(int i) const;
    double P(int i) const { return run_->Nodes.P[i]; }  // Pa in both units
    double DPdx(int i) const;
    // Velocity at height point k = 0 (web) .. 10 (blade) of node i, and that
    // height above the web, k tenths of the gap.
    double V(int i, int k) const;
    double Height(int i, int k) const;

    double Pmax() const { return run_->Results.Pmax; }
    // The node of the maximum: the first one with the largest pressure, as
    // the profiles pick it.
    int MaxNode() const { return maxNode_; }
    // The maximum's position as the report states it: its node index times
    // the node spacing, which differs from X(MaxNode()) by the position of
    // node 0 when the bead width is no whole number of spacings.
    double XPmax() const;

    const RunState& Run() const { return *run_; }

    // The node table CSV of this run, as `vantrel-cli run --table` writes it.
    std::string NodeTable() const;

private:
    double Length(double cm) const;

    std::shared_ptr<const RunState> run_;
    NumberStyle style_;
    int maxNode_ = 0;
};

}  // namespace vantrel
