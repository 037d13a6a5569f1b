#pragma once
#include "physics/GeneralizedNewtonianFluid.h"

namespace vantrel::physics {

// A power-law liquid: tau = m |gamma|^(n-1) gamma, consistency m (Pa.s^n)
// and index n (below 1 it thins with shear, 1 is Newtonian with mu = m).
// With s = 1/n, f(tau) = sign(tau) (|tau|/m)^s, so that
//   Phi(tau) = m^-s |tau|^(s+1) / (s+1),   Psi(tau) = sign(tau) m^-s |tau|^(s+2) / (s+2),
//   ExcessIntegral = Psi(tau1) - Psi(tau0) - taum (Phi(tau1) - Phi(tau0)),
// the flux in closed form for each trial stress; where the stress varies
// little across the gap (|a| < |taum| / 2) that difference would lose
// digits, and f, smooth there, is integrated by 20-point Gauss-Legendre. The index is accepted
// from 0.1 to 3: the powers 1/n of a stress stay far inside the range of
// the numbers there, and coating colours lie between 0.2 and 1.
class PowerLawFluid : public GeneralizedNewtonianFluid {
public:
    PowerLawFluid(long double consistency, long double index);

    long double Stress(long double shearRate) const override;
    long double ShearRate(long double stress) const override;
    long double Phi(long double stress) const override;
    long double ExcessIntegral(long double taum, long double a) const override;
    long double ViscosityAt(long double shearRate) const override;
    // f(tau) ~ |tau|^(1/n) is not smooth at tau = 0 unless 1/n is odd: the
    // shear at the web vanishes at H = (s+2) Hp / (s+1), at the blade at
    // H = (s+2) Hp.
    std::vector<long double> KinkGapRatios() const override;

    long double Consistency() const { return m_; }
    long double Index() const { return n_; }

private:
    long double Psi(long double stress) const;
    long double m_, n_, s_;
};

}  // namespace vantrel::physics
