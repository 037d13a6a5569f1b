#include "model/SolvedFlowBound.h"

#include <cfenv>
#include <cmath>

#include "model/CertifiedSearch.h"
#include "model/FloatFault.h"
#include "model/LubricationLaw.h"
#include "model/PassModel.h"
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


std::optional<SolvedFlowBound> Bound(RunState& state, long double marginScale) {
    const RunParameters& p = state.Parameters;
    const double step = shooting::StartSearch(state);
    const int N = state.Nodes.N;
    if (!(p.U > 0) || !(p.H0 > 0) || !(p.mu > 0) || !Moderate(step) || !Moderate(p.U) || !Moderate(p.H0) ||
        !Moderate(p.mu)) {
        return std::nullopt;
    }
    PassModel model(p, N, state.Nodes.x, state.Nodes.H);
    if (!model.Usable()) return std::nullopt;
    model.ScaleMargin(marginScale);

    // The bracketing phase as the search takes it: the first pass at D = 0,
    // then one shooting step per pass, every decision certain, up to the
    // pass that crosses.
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
        if (k >= CertifiedLookAhead) return std::nullopt;
        if (!shooting::HpOfNextStep(p, step, up, D, Hp)) return std::nullopt;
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

    // The regula falsi from the two passes either side of the crossing:
    // every trial it makes has |T_0| within the margin of its bracket's
    // passes, so its Hp lies within margin / |dT_0/dHp| of the model's zero,
    // widened by the roundings of forming Hp* and each trial.
    const long double outer = largestHp * (1 + 0x1p-40L);
    const long double zero = model.ZeroHp();
    const long double band = model.Margin(0, static_cast<double>(outer)) / model.SlopeMagnitude();
    const long double rounding = 64 * u * (static_cast<long double>(p.H0) + outer) + (N + 32) * v * std::fabs(zero);
    const long double low = zero - band - rounding;
    const long double high = zero + band + rounding;
    const long double nearer = std::fmin(before, Hp);
    const long double farther = std::fmax(before, Hp);
    // The band lies well inside the bracket, so the falsi's chords are
    // steep beside its width.
    const long double width = farther - nearer;
    if (!(low > nearer) || !(high < farther) || !(high - low <= width / 8) || !Moderate(beforeD)) {
        return std::nullopt;
    }
    SolvedFlowBound bound;
    bound.HpLow = Down(low);
    bound.HpHigh = Up(high);
    if (!ProfilesCertain(p, model, state.Nodes.H, bound.HpLow, bound.HpHigh, bound)) return std::nullopt;
    // Hp = Q / U rounded once: Q lies within U Hp (1 +- u).
    const long double U = p.U;
    bound.QLow = Down(static_cast<long double>(bound.HpLow) * U * (1 - 4 * u));
    bound.QHigh = Up(static_cast<long double>(bound.HpHigh) * U * (1 + 4 * u));
    return bound;
}

}  // namespace

std::optional<SolvedFlowBound> BoundSolvedFlow(RunState& state, long double marginScale) {
    std::optional<SolvedFlowBound> bound;
    try {
        bound = Bound(state, marginScale);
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
