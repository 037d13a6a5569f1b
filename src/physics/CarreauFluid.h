#pragma once
#include "physics/CarreauLaw.h"
#include "physics/GeneralizedNewtonianFluid.h"

namespace vantrel::physics {

// A Carreau liquid: viscosity
//   mu(gamma) = mu_inf + (mu0 - mu_inf) (1 + (lambda gamma)^2)^((n-1)/2),
// from mu0 at rest to mu_inf at very high shear, thinning as a power law
// of index n in between, past the shear rate 1/lambda.
//
// Its gradient of a flux (Gradient) is CarreauGapFlow's Newton's method in
// the wall shear rates, a fixed quadrature for each flux; where that does
// not settle, the general bracketing search of FlowLaw::Gradient over the
// flux of GeneralizedNewtonianFluid, the plain form, stands in. In the
// plain form T is inverted by Newton's method, Phi follows in closed form
// (CarreauLaw) and the excess integral is integrated across the gap in
// the shear rate (Gauss-Kronrod, adaptive), where T needs no inverse:
//   ExcessIntegral = integral from gamma0 to gamma1 of (T(g) - taum) g T'(g) dg.
class CarreauFluid : public GeneralizedNewtonianFluid {
public:
    // mu0 > 0, 0 <= mu_inf <= mu0, lambda > 0 (s), 0.1 <= n <= 1.
    CarreauFluid(long double zeroShearViscosity, long double infiniteShearViscosity, long double timeConstant,
                 long double index);

    long double Gradient(long double q, long double H, long double U) const override;

    long double Stress(long double shearRate) const override;
    long double ShearRate(long double stress) const override;
    long double Phi(long double stress) const override;
    long double ExcessIntegral(long double taum, long double a) const override;
    long double ViscosityAt(long double shearRate) const override;

private:
    CarreauLaw law_;
};

}  // namespace vantrel::physics
