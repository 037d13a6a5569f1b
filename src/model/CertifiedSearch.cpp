#include "model/CertifiedSearch.h"

#include <cfenv>
#include <cstring>

#include "model/FloatFault.h"
#include "model/InterleavedPasses.h"
#include "model/LubricationLaw.h"
#include "model/NodeGrid.h"
#include "model/PassModel.h"

namespace vantrel {

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A profile the search integrated, by its Hp.
struct HeldProfile {
    bool held = false;
    double Hp = 0;
    bool Holds(double hp) const { return held && SameBits(Hp, hp); }
};

// The passes done exactly: into the run's P, and at most one beside it
// into `side`, worked side by side. A pass already integrated in this run
// and still held is not integrated again.
class ExactPasses {
public:
    ExactPasses(RunState& state, double* side, SearchLog* log) : state_(state), side_(side), log_(log) {}

    // The pass of Hp into the run's P; with `ahead`, the pass of aheadHp
    // beside it into the side profile. False when the run's pass faulted
    // (the flags are then clear).
    bool Do(double Hp, bool ahead, double aheadHp) {
        NodeProfiles& nodes = state_.Nodes;
        const std::size_t bytes = static_cast<std::size_t>(nodes.N + 1) * sizeof(double);
        if (inP_.Holds(Hp)) return true;
        if (inSide_.Holds(Hp)) {
            std::memcpy(nodes.P, side_, bytes);
            inP_ = inSide_;
            inSide_.held = false;
            state_.CurrentGap = nodes.H[1];
            return true;
        }
        PassLane lanes[2];
        lanes[0].Hp = Hp;
        lanes[0].P = nodes.P;
        int count = 1;
        if (ahead && !inSide_.Holds(aheadHp)) {
            lanes[1].Hp = aheadHp;
            lanes[1].P = side_;
            count = 2;
        }
        inP_.held = false;
        if (count == 2) inSide_.held = false;
        InterleavedPasses(state_.Parameters, nodes, std::span<PassLane>(lanes, static_cast<std::size_t>(count)));
        if (log_ != nullptr) {
            for (int k = 0; k < count; ++k) log_->Integrated(lanes[k].Hp);
        }
        if (lanes[0].fault != FloatFault::None) return false;
        inP_ = {true, Hp};
        if (count == 2 && lanes[1].fault == FloatFault::None) inSide_ = {true, aheadHp};
        // Where the law was last evaluated, as after a pass.
        state_.CurrentGap = nodes.H[1];
        return true;
    }

private:
    RunState& state_;
    double* side_;
    SearchLog* log_;
    HeldProfile inP_;
    HeldProfile inSide_;
};

// The model's answer for one Hp, kept: the search asks about each trial
// twice, once as the step ahead and once as the current one.
class SignCache {
public:
    explicit SignCache(const PassModel& model) : model_(model) {}
    PassSign Of(double Hp) {
        if (!known_ || !SameBits(Hp, Hp_)) {
            Hp_ = Hp;
            sign_ = model_.SignOf(Hp);
            known_ = true;
        }
        return sign_;
    }

private:
    const PassModel& model_;
    bool known_ = false;
    double Hp_ = 0;
    PassSign sign_ = PassSign::Unknown;
};

bool Search(RunState& state, int maxBracketingSteps, const SearchSeams& seams, double shootingStep) {
    using namespace shooting;
    const RunParameters& p = state.Parameters;
    NodeProfiles& nodes = state.Nodes;
    double& D = nodes.dPdx[nodes.N];
    const std::size_t bytes = static_cast<std::size_t>(nodes.N + 1) * sizeof(double);

    // The grid is laid out aside first: the run's x and H may take it only
    // once the first pass is known not to fault, as the plain first pass
    // then writes these very values at every node (one that faults leaves
    // the nodes below its fault as they were). Afterwards the first half
    // holds the profile of a pass done beside the run's own.
    double scratch[2 * MaxNodes];
    double* const side = scratch;
    PassModel model(p, nodes.N, scratch + MaxNodes, scratch);
    model.ScaleMargin(seams.marginScale);
    if (!model.Usable() || !model.CannotOverflow(state.Results.Hp)) return false;
    std::memcpy(nodes.x, scratch + MaxNodes, bytes);
    std::memcpy(nodes.H, scratch, bytes);
    nodes.P[nodes.N] = 0;

    SignCache signs(model);
    ExactPasses exact(state, side, seams.log);
    Course course;
    bool first = true;
    double passedHp = 0;
    double P0 = 0;
    double P1 = 0;
    bool latestDone = true;  // the latest pass's profile is in P
    while (!course.done) {
        if (!first) ApplyFluxRelation(state, D);
        const double Hp = state.Results.Hp;
        if (first || !SameBits(Hp, passedHp)) {
            // The sign this pass must keep to be left undone: the phase's,
            // or either on the first pass.
            PassSign sign = PassSign::Unknown;
            double aheadHp = 0;
            bool ahead = false;
            // Before the first pass the bracket's product means nothing.
            if (first || !course.bracket.BothSignsSeen()) {
                sign = signs.Of(Hp);
                const PassSign phase = course.direction > 0   ? PassSign::Positive
                                       : course.direction < 0 ? PassSign::Negative
                                                              : sign;
                if (sign != phase) sign = PassSign::Unknown;
                if (sign != PassSign::Unknown) {
                    double aheadD = D;
                    ahead = HpOfNextStep(p, shootingStep, sign == PassSign::Positive, aheadD, aheadHp) &&
                            !SameBits(aheadHp, Hp);
                }
            }
            // Left undone only when the next pass keeps the sign too: then
            // this one is not the last of its sign, whose P[0] the regula
            // falsi reads.
            if (ahead && signs.Of(aheadHp) == sign) {
                P0 = static_cast<double>(model.At(0, Hp));
                P1 = static_cast<double>(model.At(1, Hp));
                latestDone = false;
            } else {
                if (!exact.Do(Hp, ahead, aheadHp)) return false;
                P0 = nodes.P[0];
                P1 = nodes.P[1];
                latestDone = true;
            }
            passedHp = Hp;
        }
        first = false;
        const double trial = D;
        const Decision decision = course.Decide(P0, P1, D, shootingStep);
        if (seams.log != nullptr) seams.log->Decided(trial, Hp, decision, latestDone);
        if (course.bracketingSteps > maxBracketingSteps || course.bracketingSteps > CertifiedLookAhead) return false;
    }
    // A search ends only on a pass done; a profile left undone would not be
    // the plain search's.
    return latestDone;
}

}  // namespace

bool CertifiedSearch(RunState& state, int maxBracketingSteps, const SearchSeams& seams) {
    const double shootingStep = shooting::StartSearch(state);
    state.Nodes.dPdx[state.Nodes.N] = 0;
    ApplyFluxRelation(state, 0);
    try {
        if (Search(state, maxBracketingSteps, seams, shootingStep)) return true;
    } catch (const RunError&) {
        // A fault or the search's end without convergence: the search with
        // every pass done meets it with the plain search's state.
    }
    std::feclearexcept(FaultFlags);
    return false;
}

}  // namespace vantrel
