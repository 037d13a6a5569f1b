#pragma once
#include "physics/FlowLaw.h"

namespace vantrel::physics {

// A Newtonian liquid of viscosity mu (Pa.s):
//   q = U H / 2 - H^3 G / (12 mu),   G = 12 mu (U H / 2 - q) / H^3,
// the law of the program's grid, solved both ways in closed form.
class NewtonianFluid : public FlowLaw {
public:
    explicit NewtonianFluid(long double viscosity);

    long double Flux(long double G, long double H, long double U) const override;
    long double Gradient(long double q, long double H, long double U) const override;
    WallShear Shear(long double G, long double H, long double U) const override;
    long double ViscosityAt(long double) const override { return mu_; }

private:
    long double mu_;
};

}  // namespace vantrel::physics
