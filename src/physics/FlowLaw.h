#pragma once
#include <vector>

namespace vantrel::physics {

// The shear at the two walls of a gap: the web (y = 0) and the blade (y = H).
struct WallShear {
    long double webShearRate = 0;    // du/dy at the web, 1/s
    long double bladeShearRate = 0;  // du/dy at the blade, 1/s
    // The larger of the two in size, and the apparent viscosity
    // (shear stress over shear rate) at that wall, Pa.s.
    long double shearRate = 0;
    long double apparentViscosity = 0;
};

// What a liquid gives the lubrication problem: the flux q (cm^2/s, per unit
// width) through a gap H (cm) between the web, moving at U (cm/s), and the
// blade at rest, under the pressure gradient G = dP/dx (Pa/cm); and its
// inverse. For every liquid here the flux falls as G grows and equals the
// plain drag flow U H / 2 at G = 0.
class FlowLaw {
public:
    virtual ~FlowLaw() = default;

    virtual long double Flux(long double G, long double H, long double U) const = 0;

    // U H / 2 - Flux(G, H, U), formed without the loss of digits of that
    // difference where G is small (next to the pressure's turning point).
    virtual long double DragExcess(long double G, long double H, long double U) const {
        return U * H / 2 - Flux(G, H, U);
    }

    // The G at which Flux(G, H, U) = q. The general form brackets and
    // refines the root of the flux (Boost.Math's TOMS 748) to the last bits.
    virtual long double Gradient(long double q, long double H, long double U) const;

    virtual WallShear Shear(long double G, long double H, long double U) const = 0;

    // The gaps, as multiples of Hp = q / U, at which G(q, H) is not smooth
    // in H (where the shear at a wall passes through zero and the law has a
    // weak singularity there): the solver splits its integrals at them.
    virtual std::vector<long double> KinkGapRatios() const { return {}; }

    // The viscosity at a shear rate (1/s): the scale the searches start from.
    virtual long double ViscosityAt(long double shearRate) const = 0;
};

}  // namespace vantrel::physics
