/*
 * Finds where an elastic blade comes to rest on the liquid film beneath it, when the film's
 * pressure and the blade's bending each depend on the other. A setting is checked first, then a
 * bracketed search finds the film thickness that balances with no rotation, and Newton steps
 * refine thickness and rotation together. Both stages run the same evaluation: a trial motion
 * gives a moved tip, the tip a gap, the gap a bead pressure, and the pressure the motion the
 * cantilever would make. Equilibrium is where that motion equals the trial.
 */
#include "physics/FlexibleBlade.h"

#include <array>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "physics/Cantilever.h"
#include "physics/ModelInputError.h"

namespace vantrel::physics {

namespace {

// The thinnest film the search looks at, cm (0.01 micrometre).
constexpr long double ThinnestFilm = 1e-6L;
constexpr int MaxNewtonSteps = 60;

}  // namespace

void CheckFlexibleBladeSetting(const FlexibleBladeSetting& s, const CoupledOptions& options) {
    RequirePositive("bead width L", s.beadWidth);
    RequireWithin("holder angle", s.holderAngle, 1e-3L, 89.999L, "must lie between 0 and 90 degrees");
    RequireNonNegative("land length", s.landLength);
    RequireFinite("set gap", s.setGap);
    if (s.mode == BladeMode::Stiff && !(s.setGap > 0))
        throw ModelInputError("set gap", s.setGap,
                              "must be positive for a stiff blade, which stands off the web; a blade pressed onto "
                              "it is the bent mode");
    RequireWithin("bevel angle", s.bevelAngle, 0, 45, "must lie between 0 and 45 degrees");
    if (s.mode == BladeMode::Stiff && s.bevelAngle != 0)
        throw ModelInputError("bevel angle", s.bevelAngle,
                              "must be 0 for a stiff blade, whose bevel is parallel to the web at the holder angle");
    RequirePositive("free length", s.freeLength);
    RequirePositive("blade stiffness", s.plateStiffness);
    // The influence functions are evaluated up to a distance L from the tip, so L must stay on the
    // blade.
    if (s.beadWidth > s.freeLength)
        throw ModelInputError("bead width L", s.beadWidth,
                              "must not exceed the blade's free length: the bead would reach past the holder");
    RequireWithin("coupling tolerance", options.tolerance, 1e-13L, 1e-3L, "must lie between 1e-13 and 1e-3");
}

namespace {

// What the cantilever makes of the bead's pressure on a tip.
struct Response {
    BladeTip tip;
    BeadSolution bead;
    TipMotion motion;  // the cantilever's response to the pressure
};

}  // namespace

BladeTip UnloadedTip(const FlexibleBladeSetting& s) { return MovedTip(s, {}); }

BladeTip MovedTip(const FlexibleBladeSetting& s, const TipMotion& motion) {
    const long double bevel = Radians(s.mode == BladeMode::Bent ? s.bevelAngle : 0);
    // A land longer than the bead is cut to it. motionAt in the solve makes the same cut and uses
    // the same slope sign; the two must stay in step, since it inverts this function.
    const long double land = std::fmin(s.landLength, s.beadWidth);
    BladeTip tip;
    tip.beadWidth = s.beadWidth;
    tip.landLength = land;
    // The corner is the blade's own tip point: the bent blade's setGap is
    // its exit edge, the bevel's length above it at the closing angle.
    tip.cornerGap = s.setGap + land * std::tan(bevel) + motion.deflection;
    // Negative closes toward the exit: a bevel of 2 degrees turned by 3 ends at +1 degree, open.
    tip.landSlope = -bevel + motion.rotation;
    tip.faceAngle = Radians(s.holderAngle) - motion.rotation;
    return tip;
}

FlexibleBladeSolution SolveFlexibleBlade(const FlexibleBladeSetting& setting, const FlowLaw& fluid,
                                         long double webSpeed, const CoupledOptions& options) {
    CheckFlexibleBladeSetting(setting, options);
    RequirePositive("web speed U", webSpeed);
    const Cantilever blade(setting.freeLength, setting.plateStiffness);
    const long double L = setting.beadWidth;

    // Maps an assumed motion to the motion its own pressure would cause; the blade is at rest when
    // the two agree. Each call solves the bead once and integrates its pressure twice.
    auto respond = [&](const TipMotion& motion) {
        Response r;
        r.tip = MovedTip(setting, motion);
        const GapProfile gap = TipGap(r.tip);
        r.bead = SolveBead(gap, fluid, webSpeed, options.lubrication);
        // The pressure at x acts at L - x from the tip; the weight's tail
        // from x to L is the influence integrated from the tip to L - x.
        auto deflectionTail = [&](long double x) { return blade.InfluenceFromTipTo(L - x).deflection; };
        auto rotationTail = [&](long double x) { return blade.InfluenceFromTipTo(L - x).rotation; };
        r.motion.deflection =
            WeightedPressureIntegral(gap, fluid, webSpeed, r.bead.flowRate, deflectionTail, options.lubrication);
        r.motion.rotation =
            WeightedPressureIntegral(gap, fluid, webSpeed, r.bead.flowRate, rotationTail, options.lubrication);
        return r;
    };

    const BladeTip unloaded = UnloadedTip(setting);
    const long double unloadedCorner = unloaded.cornerGap;
    // The unknowns: u = log of the corner's gap above the film's least
    // (kept positive through the log) and the rotation. The corner gap
    // follows from the minimum gap and the land's slope.
    auto motionAt = [&](long double minimumGap, long double rotation) {
        const long double slope = -Radians(setting.mode == BladeMode::Bent ? setting.bevelAngle : 0) + rotation;
        const long double land = std::fmin(setting.landLength, L);
        // A land that opens or lies flat has its minimum at the corner. One that closes has it at
        // the exit edge, so the corner stands higher: a minimum of 0.001 cm, a land of 0.1 cm and
        // a slope of -0.01 give a corner of about 0.002 cm.
        const long double corner = slope >= 0 ? minimumGap : minimumGap - land * std::tan(slope);
        return TipMotion{corner - unloadedCorner, rotation};
    };

    // Start: the equilibrium without rotation, a root in the minimum gap.
    auto gapMiss = [&](long double logGap) {
        const TipMotion m = motionAt(std::exp(logGap), 0);
        // Positive when the pressure lifts the tip further than this gap needs, so the balance is
        // sought at a larger gap; negative sends the search to a smaller one.
        return respond(m).motion.deflection - m.deflection;
    };
    const long double unloadedMinimum = MinimumTipGap(unloaded);
    // An interference makes the unloaded minimum negative, so the start falls back on 0.001 cm, or
    // on L if that is less. The loop then doubles the gap until the miss is no longer positive.
    long double high = std::log(std::fmax(2 * unloadedMinimum, std::fmin(L, 1e-3L)));
    long double highMiss = gapMiss(high);
    while (highMiss > 0) {
        high += std::log(2.0L);
        if (high > std::log(L)) throw ModelInputError("set gap", setting.setGap, "leaves no film under the blade");
        highMiss = gapMiss(high);
    }
    // Halving the smaller of the two gaps keeps low below high. An unloaded minimum that is not
    // positive is replaced by 0.0001 cm, as it has no logarithm.
    long double low = std::log(std::fmin(unloadedMinimum > 0 ? unloadedMinimum : 1e-4L, std::exp(high)) / 2);
    long double lowMiss = gapMiss(low);
    while (lowMiss < 0) {
        low -= std::log(2.0L);
        if (low < std::log(ThinnestFilm))
            throw ModelInputError("set gap", setting.setGap,
                                  "presses the blade so hard onto the web that no film of 0.01 micrometre carries it");
        lowMiss = gapMiss(low);
    }
    std::uintmax_t iterations = 200;
    // The misses at both ends are already known and are passed in, which spares two bead solves.
    const auto [a, b] = boost::math::tools::toms748_solve(gapMiss, low, high, lowMiss, highMiss,
                                                          boost::math::tools::eps_tolerance<long double>(40),
                                                          iterations);
    std::array<long double, 2> v{a + (b - a) / 2, 0};

    // Newton's method on the scaled mismatches.
    auto mismatch = [&](const std::array<long double, 2>& at, Response* out) {
        const long double h = std::exp(at[0]);
        const TipMotion m = motionAt(h, at[1]);
        Response r = respond(m);
        const long double angle = r.tip.faceAngle;
        // Dividing by the gap and the face angle makes both misses pure ratios, so one tolerance
        // serves both: a miss of 1e-9 cm at a gap of 0.001 cm counts as 1e-6.
        std::array<long double, 2> f{(r.motion.deflection - m.deflection) / h, (r.motion.rotation - m.rotation) / angle};
        if (out) *out = r;
        return f;
    };
    Response current;
    std::array<long double, 2> f = mismatch(v, &current);
    int steps = 0;
    auto converged = [&](const std::array<long double, 2>& r) {
        return std::fabs(r[0]) <= options.tolerance && std::fabs(r[1]) <= options.tolerance;
    };
    while (!converged(f)) {
        if (steps == MaxNewtonSteps)
            throw std::runtime_error("the blade's equilibrium did not settle within " +
                                     std::to_string(MaxNewtonSteps) + " Newton steps");
        ++steps;
        // The Jacobian by forward differences.
        const std::array<long double, 2> step{1e-6L, 1e-6L * std::fmax(Radians(setting.holderAngle), 1e-3L)};
        long double J[2][2];
        for (int j = 0; j < 2; ++j) {
            auto shifted = v;
            shifted[j] += step[j];
            const auto fj = mismatch(shifted, nullptr);
            for (int i = 0; i < 2; ++i) J[i][j] = (fj[i] - f[i]) / step[j];
        }
        const long double det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
        if (det == 0 || !std::isfinite(det)) throw std::runtime_error("the blade's equilibrium is singular");
        // Cramer's rule for J delta = -f.
        const std::array<long double, 2> delta{-(f[0] * J[1][1] - f[1] * J[0][1]) / det,
                                               -(J[0][0] * f[1] - J[1][0] * f[0]) / det};
        // Halve the step until the mismatch falls (or the tip stays valid).
        long double scale = 1;
        const long double before = std::fmax(std::fabs(f[0]), std::fabs(f[1]));
        // A trial is taken once its larger miss falls below the present one; a tip refused as
        // invalid is halved like any other. The thirtieth halving, about 1e-9 of the full step, is
        // taken even without a gain, or passes its refusal on.
        for (int halving = 0;; ++halving) {
            const std::array<long double, 2> trial{v[0] + scale * delta[0], v[1] + scale * delta[1]};
            try {
                Response r;
                const auto ft = mismatch(trial, &r);
                if (std::fmax(std::fabs(ft[0]), std::fabs(ft[1])) < before || halving == 30) {
                    // Point, misses and response change together, as the result below is read from
                    // all three.
                    v = trial;
                    f = ft;
                    current = r;
                    break;
                }
            } catch (const ModelInputError&) {
                if (halving == 30) throw;
            }
            scale /= 2;
        }
    }

    FlexibleBladeSolution solution;
    solution.tip = current.tip;
    solution.minimumGap = std::exp(v[0]);
    solution.tipAngle = Degrees(current.tip.faceAngle);
    solution.landSlope = Degrees(current.tip.landSlope);
    // This is the trial motion, not the cantilever's answer to it; the residuals report the scaled
    // difference.
    solution.motion = motionAt(solution.minimumGap, v[1]);
    solution.bead = current.bead;
    solution.gapResidual = std::fabs(f[0]);
    solution.rotationResidual = std::fabs(f[1]);
    solution.iterations = steps;
    return solution;
}

}  // namespace vantrel::physics
