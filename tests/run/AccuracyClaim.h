#pragma once
// The statements of docs/validation.md on how close the grid comes to the
// continuous solution, in the small form the note writes beside each of
// them, and their check over a set of cases (the note's table rows, the
// runs of its glance table, a generated set of runs).
//
// The form, inside an HTML comment beside the sentence:
//
//   check Pmax over runs where land >= 10, wedge >= 100, slope <= 0.1: |e| <= 1 %; worst +0.95 %; cases 1234
//
// - the figure: Hp, Pmax, load (e is the relative difference, grid against
//   continuous) or xPmax (e is the difference of the position in spacings);
// - the scope: table, glance or runs;
// - the conditions: slope (tan(theta) * dx / H0), wedge and land (their
//   lengths in spacings), L_mm, ht_mm, gap_um, theta (degrees), each
//   compared with <, <=, >, >= or = to a number;
// - the claims: a bound on e or |e| (one side, or both as A < e < B), whose
//   ends are sums of terms such as 1 %, 0.5*slope, 3/wedge, with a leading
//   minus sign or -( ... ) for the whole sum; "worst V": the largest |e|
//   among the cases is V to V's printed digits; "closest V": the smallest
//   |e| is V (for a bound from below); "cases N": N cases meet the
//   conditions.
#include <optional>
#include <string>
#include <vector>

namespace vantrel::test {

enum class AccuracyFigure { Hp, Pmax, Load, XPmax };
enum class AccuracyScope { Table, Glance, Runs };

// One run, with the measures of its grid's error and its differences.
struct AccuracyCase {
    std::string name;  // its conditions, for the failure messages
    double L_mm = 0, ht_mm = 0, gap_um = 0, theta = 0;
    double slope = 0, wedge = 0, land = 0;
    bool hasPressure = true;  // false: the bead lies on the land alone
    double Hp = 0, Pmax = 0, load = 0, xPmax = 0;
};

struct AccuracyCheck {
    std::string text;  // as the note writes it
    AccuracyFigure figure = AccuracyFigure::Hp;
    AccuracyScope scope = AccuracyScope::Runs;
    struct Condition {
        std::string variable, op;
        double value = 0;
    };
    std::vector<Condition> conditions;
    // A + B*slope + C/wedge + D/land, each coefficient as written.
    struct Bound {
        double constant = 0, perSlope = 0, overWedge = 0, overLand = 0;
    };
    struct Inequality {
        bool absolute = false;  // |e| rather than e
        std::optional<Bound> lower, upper;
        bool lowerStrict = true, upperStrict = true;
    };
    std::vector<Inequality> bounds;
    std::optional<std::string> worst;    // the text after "worst"
    std::optional<std::string> closest;  // the text after "closest"
    std::optional<long> cases;
};

// The check written in `text` (what follows "check "), or the reason it
// cannot be read.
struct ParsedCheck {
    std::optional<AccuracyCheck> check;
    std::string error;
};
ParsedCheck ParseAccuracyCheck(const std::string& text);

// Whether `c` meets the check's conditions and has its figure.
bool Applies(const AccuracyCheck& check, const AccuracyCase& c);

// One line for every claim of `check` that `cases` contradict; empty when
// all of them hold.
std::vector<std::string> Contradictions(const AccuracyCheck& check, const std::vector<AccuracyCase>& cases);

}  // namespace vantrel::test
