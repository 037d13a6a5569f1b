#include "model/SolvedFlowBound.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>

#include "model/CertifiedSearch.h"
#include "model/FloatFault.h"
#include "model/LubricationLaw.h"
#include "model/PassModel.h"
#include "model/PressurePass.h"
#include "model/ShootingSearch.h"

namespace vantrel {

namespace {

constexpr long double u = 0x1p-53L;
constexpr long double v = 0x1p-64L;

// Inputs, steps and trial gradients outside this range are left to the run:
// far from them the falsi's slope and intercept are normal doubles that
// cannot overflow.
bool Moderate(long double x) {
    x = std::fabs(x);
    return x >= 0x1p-500L && x <= 0x1p500L;
}

double Down(long double x) { return std::nextafter(static_cast<double>(x), -INFINITY); }
double Up(long double x) { return std::nextafter(static_cast<double>(x), INFINITY); }

// The profiles' own fault test (ProfilesCannotFault) passes on every pass
// whose Hp lies in [a, b]: Pmax is positive and the ratio, the gradient and
// the velocities stay far below the largest double.
// Fills the bound's Pmax from the same envelope.
bool ProfilesCertain(const RunParameters& p, const PassModel& model, const double* H, double a, double b,
                     SolvedFlowBound& bound) {
    constexpr long double Ceiling = 0x1p999L;
    const PassModel::PassEnvelope envelope = model.Envelope(H, a, b);
    if (!(envelope.peakFloor > 0) || !(envelope.smallestGap > 0) || !(p.mu != 0)) return false;
    bound.PmaxLow = Down(envelope.peakFloor);
    bound.PmaxHigh = Up(envelope.peakCeiling);
    const long double g = 1 / static_cast<long double>(envelope.smallestGap);
    const long double C6 = std::fabs((6 * static_cast<long double>(p.mu)) * p.U);
    const long double U = std::fabs(static_cast<long double>(p.U));
    const long double gradient = 1.001L * C6 * (g * g + 2 * static_cast<long double>(b) * (g * g * g));
    const long double velocity = 1.01L * U * (2 + 2 * static_cast<long double>(b) * g);
    return envelope.pressureCeiling <= Ceiling * envelope.peakFloor && gradient <= Ceiling && velocity <= Ceiling;
}


bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::optional<SolvedFlowBound> Bound(RunState& state, long double marginScale, int maxBracketingSteps) {
    const RunParameters& p = state.Parameters;
    const double step = shooting::StartSearch(state);
    const int N = state.Nodes.N;
    if (!(p.U > 0) || !(p.H0 > 0) || !(p.mu > 0) || !Moderate(step) || !Moderate(p.U) || !Moderate(p.H0) ||
        !Moderate(p.mu)) {
        return std::nullopt;
    }
    // Every condition under which the certified search leaves passes
    // undone: N >= 2, C6 inside [2^-900, 2^900], every gap positive, a
    // layout and sums without a flag.
    PassModel model(p, N, state.Nodes.x, state.Nodes.H);
    if (!model.Usable()) return std::nullopt;
    model.ScaleMargin(marginScale);

    // The bracketing phase as the search takes it: the first pass at D = 0,
    // then one shooting step per pass, every decision certain, up to and
    // including the pass that crosses. The search gives up when a decision
    // takes its bracketing steps past its bound (the caller's, or the
    // certified search's look-ahead before the search with every pass is
    // done again under the caller's): the pass of trial k + 1 comes after
    // k + 1 bracketing steps.
    const int limit = std::min(maxBracketingSteps, CertifiedLookAhead);
    double D = 0;
    double Hp = ProductThickness(p, FlowRate(p, D));
    Settle(Hp);
    const PassSign start = model.SignOf(Hp);
    if (start == PassSign::Unknown) return std::nullopt;
    const bool up = start == PassSign::Positive;
    long double largestHp = std::fabs(static_cast<long double>(Hp));
    double before = Hp;
    double beforeD = D;
    for (int k = 0;; ++k) {
        if (k >= limit) return std::nullopt;
        if (!shooting::HpOfNextStep(p, step, up, D, Hp)) return std::nullopt;
        // A trial whose Hp repeats the last one's is decided without a pass
        // on that pass's values; the course leaves such a search to the run.
        if (SameBits(Hp, before)) return std::nullopt;
        largestHp = std::fmax(largestHp, std::fabs(static_cast<long double>(Hp)));
        const PassSign sign = model.SignOf(Hp);
        if (sign == start) {
            before = Hp;
            beforeD = D;
            continue;
        }
        if (!Moderate(D) || !(Hp > 0) || !(before > 0) || !model.CannotOverflow(largestHp)) return std::nullopt;
        // The crossing pass must be certain of its sign, negative ones with
        // P[1] <= 0 (SignOf): then it cannot end the search, and the regula
        // falsi takes over. (A crossing that ends the search by P[0] <= 0 <
        // P[1] is left to the run.)
        if (sign == PassSign::Unknown) return std::nullopt;
        break;
    }
    // HpRatio = Hp / H0 of every trial, the falsi's among them (no larger
    // in magnitude), stays far inside the double range.
    if (!(largestHp <= 0x1p100L * static_cast<long double>(p.H0))) return std::nullopt;
    // So does the Q each trial forms from its D before Hp = Q / U: the
    // falsi's trials lie inside the bracket, whose |Hp| the course bounds,
    // and Q = U Hp within a few u of it.
    if (!(static_cast<long double>(p.U) * largestHp * (1 + 0x1p-40L) * (1 + 4 * u) <= 0x1p1000L)) {
        return std::nullopt;
    }

    // The regula falsi from the two passes either side of the crossing:
    // every trial it makes has |T_0| within the margin of its bracket's
    // passes, so its Hp lies within margin / |dT_0/dHp| of the model's zero,
    // widened by the roundings of forming each trial from its chord and
    // its Hp from D (relative to |H0| and the course's largest |Hp|) and of
    // forming Hp* from the sums.
    const long double outer = largestHp * (1 + 0x1p-40L);
    const long double zero = model.ZeroHp();
    const long double band = model.Margin(0, static_cast<double>(outer)) / model.SlopeMagnitude();
    const long double rounding =
        64 * u * (static_cast<long double>(p.H0) + outer) + (2 * static_cast<long double>(N) + 16) * v * std::fabs(zero);
    const long double low = zero - band - rounding;
    const long double high = zero + band + rounding;
    const long double nearer = std::fmin(before, Hp);
    const long double farther = std::fmax(before, Hp);
    // The band lies well inside the bracket, so the falsi's chords are
    // steep beside its width; its Hp are normal, so that Q = U Hp within a
    // few u.
    const long double width = farther - nearer;
    if (!(low > nearer) || !(high < farther) || !(high - low <= width / 8) || !Moderate(beforeD) ||
        !(low >= 0x1p-900L)) {
        return std::nullopt;
    }
    SolvedFlowBound bound;
    bound.HpLow = Down(low);
    bound.HpHigh = Up(high);

    // Each chord goes through passes of nonzero P[0] (a zero ends the
    // search): the bracket's certain ones, above half their margin, and
    // the falsi's, in the band; and no P[0] of them exceeds the model's
    // move across the bracket and the margin.
    detail::FalsiChords chords;
    chords.smallestP0 = std::fmin(model.Margin(0, static_cast<double>(nearer)) / 4,
                                  detail::SmallestNonzeroP0(p, state.Nodes.H[1], bound.HpLow, bound.HpHigh));
    chords.largestP0 = 1.01L * (model.SlopeMagnitude() * width + model.Margin(0, static_cast<double>(outer)));
    chords.nearerD = std::fmin(std::fabs(beforeD), std::fabs(D));
    chords.fartherD = std::fmax(std::fabs(beforeD), std::fabs(D));
    if ((beforeD > 0) != (D > 0) || !detail::FalsiStaysNormal(chords)) return std::nullopt;

    if (!ProfilesCertain(p, model, state.Nodes.H, bound.HpLow, bound.HpHigh, bound)) return std::nullopt;
    // Q is formed first and Hp = fl(Q / U) from it: Q = U Hp (1 +- 2u),
    // with U > 0 and a band of positive, normal Hp.
    const long double U = p.U;
    bound.QLow = Down(static_cast<long double>(bound.HpLow) * U * (1 - 4 * u));
    bound.QHigh = Up(static_cast<long double>(bound.HpHigh) * U * (1 + 4 * u));
    return bound;
}

}  // namespace

std::optional<SolvedFlowBound> BoundSolvedFlow(RunState& state, long double marginScale) {
    return detail::BoundSolvedFlow(state, marginScale, MaxBracketingSteps);
}

// P[0] = fl(A - B), B = fl(q3 / 3), with |q3| >= 0.49 |k| for the step
// from node 1: the difference of two extended values, when nonzero, is at
// least the smaller ulp of the two, more than 2^-65 |B|. With |k| >= K_1 / 2
// (K_1 = |h C6| |H_1 - 2 Hp| / H_1^3 far above the subnormal range, as the
// falsi's test asks of this floor) that is above 2^-70 K_1, and K_1 is
// least at an end of [a, b] when H_1 / 2 lies outside it.
long double detail::SmallestNonzeroP0(const RunParameters& p, double H1, double a, double b) {
    const long double H = H1;
    const long double nearEnd = H - 2 * static_cast<long double>(a);
    const long double farEnd = H - 2 * static_cast<long double>(b);
    if (!(nearEnd > 0 && farEnd > 0) && !(nearEnd < 0 && farEnd < 0)) return 0;
    const long double C6 = (6 * static_cast<long double>(p.mu)) * p.U;
    const long double stepFactor = std::fabs(static_cast<long double>(PassStep) * C6);
    const long double K1 = stepFactor * std::fmin(std::fabs(nearEnd), std::fabs(farEnd)) / ((H * H) * H);
    return 0x1p-70L * K1 * (1 - 0x1p-40L);
}

bool detail::FalsiStaysNormal(const FalsiChords& c) {
    // Below 2^-1000 nothing is certain of its relative rounding, above
    // 2^1000 of staying finite in a product with what it meets.
    constexpr long double Small = 0x1p-1000L;
    constexpr long double Large = 0x1p1000L;
    if (!(c.nearerD >= 0x1p-500L && c.fartherD <= 0x1p500L && c.fartherD > c.nearerD)) return false;
    if (!(c.smallestP0 >= Small && c.largestP0 <= Large && c.smallestP0 <= c.largestP0)) return false;
    // The chord's ends differ in D by the bracket's width at most, and by
    // at least an ulp of the nearer |D|, more than 2^-53 of it; their P[0]
    // have opposite signs, so |f_p - f_n| = |f_p| + |f_n|.
    const long double slopeLow = 2 * c.smallestP0 / (c.fartherD - c.nearerD);
    const long double slopeHigh = 2 * c.largestP0 / (0x1p-53L * c.nearerD);
    // The intercept is the slope times the false position, whose |D| lies
    // within the bracket's (with room for its rounding).
    return slopeLow >= Small && slopeLow * c.nearerD >= 0x1p-990L && slopeHigh <= Large &&
           slopeHigh * c.fartherD <= Large;
}

std::optional<SolvedFlowBound> detail::BoundSolvedFlow(RunState& state, long double marginScale,
                                                        int maxBracketingSteps) {
    std::optional<SolvedFlowBound> bound;
    try {
        bound = Bound(state, marginScale, maxBracketingSteps);
    } catch (const FloatFaultError&) {
        bound.reset();
    } catch (const RunError&) {
        bound.reset();
    }
    asm volatile("" : : : "memory");
    if (RaisedFaultFlags() != 0) bound.reset();
    std::feclearexcept(FaultFlags);
    return bound;
}

}  // namespace vantrel
