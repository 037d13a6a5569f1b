"""The results of one run."""

import numpy as np


class Result:
    """The results of a solved run, in the run's unit.

    Summary values (floats): q (flow rate per unit width), hp (coating
    thickness), hp_ratio, pmax (Pa), x_pmax; n (the exit node's index);
    load (the blade load, N/m); hp_continuous, pmax_continuous,
    x_pmax_continuous and load_continuous (the continuous solution of the
    same conditions, beside the grid's values).
    Node arrays (length n + 1): x, h, p (Pa), p_ratio, dpdx, load_to_x (the
    load carried between the upstream end and x, N/m); v has shape
    (n + 1, 11): the velocity at eleven heights across the gap. unit is
    "mm" or "cm". Each number equals the one the node table and the sweep
    CSV hold for the same run, bit for bit.
    """

    # The summary first, then the arrays; new fields join the end.
    SUMMARY = ("unit", "q", "hp", "hp_ratio", "pmax", "x_pmax", "n", "load")

    def __init__(self, fields):
        self._fields = dict(fields)

    def __getattr__(self, name):
        fields = self.__dict__.get("_fields")
        if fields is not None and name in fields:
            return fields[name]
        raise AttributeError(f"Result has no field {name!r}")

    def __dir__(self):
        return sorted(set(super().__dir__()) | set(self._fields))

    def to_dict(self):
        """Every field by name; the arrays are copies."""
        return {k: (v.copy() if isinstance(v, np.ndarray) else v) for k, v in self._fields.items()}

    def __repr__(self):
        unit = self._fields["unit"]
        flow = "mm3/s.mm" if unit == "mm" else "cm3/s.cm"
        return (
            f"<vantrel.Result ({unit}) Q={self.q!r} {flow}, Hp={self.hp!r} {unit}, "
            f"Hp/H0={self.hp_ratio!r}, Pmax={self.pmax!r} Pa at x={self.x_pmax!r} {unit}, "
            f"load={self.load!r} N/m, "
            f"nodes 0..{self.n}>"
        )
