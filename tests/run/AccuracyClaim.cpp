/*
 * Reads a claim about the grid's accuracy, written as one line of text, and tests it against a
 * list of computed cases. ParseAccuracyCheck splits the line into figure, scope, conditions and
 * claims, and hands each inequality to ParseInequality, which has ParseBound read its limits.
 * Contradictions then selects the cases with Applies, evaluates the limits for each one and
 * returns a sentence for each disagreement. Parsing reports an error as text beside an empty
 * check, so a caller must see that there is a check before using it.
 */
#include "AccuracyClaim.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

namespace vantrel::test {

namespace {

// Only blanks and tabs are removed; a text made up of them gives an empty string.
std::string Trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// An empty part between two separators is kept and later refused as not understood, but a
// separator that ends the text adds no part, and an empty text gives none.
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, separator)) parts.push_back(Trimmed(part));
    return parts;
}

// strtod stops at the first character it cannot use, so asking that it reach the end refuses "3x".
// The empty text needs its own test, since there the start is already the end.
bool Number(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// "1 %", "0.5*slope", "3/wedge", "-(0.5*slope + 0.2/wedge)".
std::optional<AccuracyCheck::Bound> ParseBound(std::string text) {
    // Without its blanks "1 %" reads the same as "1%", and the suffixes below need only one
    // spelling.
    std::string compact;
    for (char c : text) {
        if (c != ' ') compact += c;
    }
    double sign = 1;
    if (compact.rfind("-(", 0) == 0 && compact.back() == ')') {
        sign = -1;
        // Drops the leading "-(" and the closing ")", three characters; the sign then applies to
        // each term inside.
        compact = compact.substr(2, compact.size() - 3);
    } else if (compact.rfind('-', 0) == 0) {
        sign = -1;
        compact.erase(0, 1);
    }
    AccuracyCheck::Bound bound;
    // Since "+" separates terms, a number such as "1e+3" is cut in two and refused; "1e3" is
    // accepted.
    for (std::string term : Split(compact, '+')) {
        double* coefficient = &bound.constant;
        for (const auto& [suffix, target] : {std::pair<const char*, double*>{"*slope", &bound.perSlope},
                                             {"/wedge", &bound.overWedge},
                                             {"/land", &bound.overLand}}) {
            const std::string s(suffix);
            // The term must be longer than the suffix, so a factor always has to be written:
            // "1*slope" is accepted and "slope" is not.
            if (term.size() > s.size() && term.compare(term.size() - s.size(), s.size(), s) == 0) {
                coefficient = target;
                term.erase(term.size() - s.size());
            }
        }
        double scale = 1;
        // Tested after the suffix is gone, so "2%*slope" adds 0.02 to perSlope just as "2%" adds
        // 0.02 to the constant.
        if (!term.empty() && term.back() == '%') {
            scale = 0.01;
            term.pop_back();
        }
        double value = 0;
        // One unreadable term refuses the whole bound; dropping it would test a different claim
        // from the one written.
        if (!Number(term, value)) return std::nullopt;
        *coefficient += sign * value * scale;
    }
    return bound;
}

// With slope 0.1 and wedge 10, "-(0.5*slope + 0.2/wedge)" gives -0.05 - 0.02 = -0.07.
double ValueOf(const AccuracyCheck::Bound& b, const AccuracyCase& c) {
    double value = b.constant + b.perSlope * c.slope;
    // The division is made only when the claim uses the term, so a case with a zero wedge or land
    // does not turn an unrelated bound into NaN.
    if (b.overWedge != 0) value += b.overWedge / c.wedge;
    if (b.overLand != 0) value += b.overLand / c.land;
    return value;
}

// "|e| <= 1 %", "-(0.5*slope) < e < 0", "e > -3 %".
std::optional<AccuracyCheck::Inequality> ParseInequality(const std::string& text) {
    // The two-character operators come first because the alternatives are tried in order;
    // otherwise "<=" would match as "<" and leave "=" in the operand.
    static const std::regex pieces(R"(\s*(<=|>=|<|>)\s*)");
    std::vector<std::string> parts, ops;
    // Selecting -1 and 1 yields in turn the text between matches and the operator matched,
    // starting with text even when it is empty, so the operand flag stays in step.
    std::sregex_token_iterator it(text.begin(), text.end(), pieces, {-1, 1}), end;
    for (bool operand = true; it != end; ++it, operand = !operand) (operand ? parts : ops).push_back(Trimmed(*it));
    AccuracyCheck::Inequality q;
    // Besides recognising the middle term, this records in q that the claim is about the
    // magnitude.
    const auto isE = [&](const std::string& p) {
        if (p == "e") return true;
        if (p == "|e|") return q.absolute = true;
        return false;
    };
    // A double inequality is read only in rising order, lower < e < upper; "0 > e > -1" falls
    // through and is refused by the count below.
    if (parts.size() == 3 && isE(parts[1]) && ops[0][0] == '<' && ops[1][0] == '<') {
        q.lower = ParseBound(parts[0]);
        q.upper = ParseBound(parts[2]);
        q.lowerStrict = ops[0] == "<";
        q.upperStrict = ops[1] == "<";
        if (!q.lower || !q.upper) return std::nullopt;
        return q;
    }
    if (parts.size() != 2) return std::nullopt;
    // The error may stand on either side: "1 % >= |e|" sets the upper bound just as "|e| <= 1 %"
    // does, and neither is strict.
    const bool eFirst = isE(parts[0]);
    if (!eFirst && !isE(parts[1])) return std::nullopt;
    const std::optional<AccuracyCheck::Bound> bound = ParseBound(eFirst ? parts[1] : parts[0]);
    if (!bound) return std::nullopt;
    // e < B and B > e bound e from above.
    const bool above = (ops[0][0] == '<') == eFirst;
    (above ? q.upper : q.lower) = bound;
    (above ? q.upperStrict : q.lowerStrict) = ops[0].size() == 1;
    return q;
}

double FigureOf(AccuracyFigure figure, const AccuracyCase& c) {
    switch (figure) {
        case AccuracyFigure::Hp: return c.Hp;
        case AccuracyFigure::Pmax: return c.Pmax;
        case AccuracyFigure::Load: return c.load;
        case AccuracyFigure::XPmax: return c.xPmax;
    }
    return 0;
}

// The names must match those in the condition pattern of ParseAccuracyCheck. One added there but
// not here would silently be read as theta.
double VariableOf(const std::string& name, const AccuracyCase& c) {
    if (name == "slope") return c.slope;
    if (name == "wedge") return c.wedge;
    if (name == "land") return c.land;
    if (name == "L_mm") return c.L_mm;
    if (name == "ht_mm") return c.ht_mm;
    if (name == "gap_um") return c.gap_um;
    return c.theta;  // the parser admits no other name
}

// `value` written with as many decimals as `like` has, in percent when
// `like` ends with "%".
std::string WrittenLike(double value, const std::string& like) {
    // Lets a computed value be compared with a claim at the claim's own precision: 0.0123 written
    // like "+1.5 %" is "+1.2 %". A percentage comes back with one blank before the sign, so the
    // claim must be spelt that way to match.
    std::string digits = like;
    const bool percent = !digits.empty() && digits.back() == '%';
    if (percent) digits = Trimmed(digits.substr(0, digits.size() - 1));
    const std::size_t point = digits.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
    char text[64];
    std::snprintf(text, sizeof text, digits[0] == '+' ? "%+.*f" : "%.*f", decimals, percent ? value * 100 : value);
    return std::string(text) + (percent ? " %" : "");
}

}  // namespace

ParsedCheck ParseAccuracyCheck(const std::string& text) {
    // Conditions may not contain a colon, as the first one after them starts the claims. Commas
    // separate the conditions and semicolons the claims.
    static const std::regex head(R"(\s*(Hp|Pmax|load|xPmax) over (table|glance|runs)( where ([^:]*))?:(.*))");
    std::smatch m;
    if (!std::regex_match(text, m, head)) return {std::nullopt, "not of the form 'FIGURE over SCOPE [where ...]: ...'"};
    AccuracyCheck check;
    check.text = Trimmed(text);
    const std::string figure = m[1], scope = m[2];
    check.figure = figure == "Hp"     ? AccuracyFigure::Hp
                   : figure == "Pmax" ? AccuracyFigure::Pmax
                   : figure == "load" ? AccuracyFigure::Load
                                      : AccuracyFigure::XPmax;
    check.scope = scope == "table" ? AccuracyScope::Table : scope == "glance" ? AccuracyScope::Glance : AccuracyScope::Runs;
    if (m[3].matched) {
        static const std::regex condition(R"((slope|wedge|land|L_mm|ht_mm|gap_um|theta)\s*(<=|>=|<|>|=)\s*(\S+))");
        for (const std::string& part : Split(m[4], ',')) {
            std::smatch c;
            double value = 0;
            if (!std::regex_match(part, c, condition) || !Number(c[3], value)) {
                return {std::nullopt, "a condition not understood: " + part};
            }
            check.conditions.push_back({c[1], c[2], value});
        }
    }
    for (const std::string& claim : Split(m[5], ';')) {
        if (claim.rfind("worst ", 0) == 0) {
            // Kept as text, because its decimals and sign decide how the computed value is rounded
            // for the comparison.
            check.worst = Trimmed(claim.substr(6));
        } else if (claim.rfind("closest ", 0) == 0) {
            check.closest = Trimmed(claim.substr(8));
        } else if (claim.rfind("cases ", 0) == 0) {
            check.cases = std::atol(claim.c_str() + 6);
        } else if (std::optional<AccuracyCheck::Inequality> q = ParseInequality(claim)) {
            check.bounds.push_back(*q);
        } else {
            return {std::nullopt, "a claim not understood: " + claim};
        }
    }
    // A check that claims nothing would agree with any data, so it is refused.
    if (check.bounds.empty() && !check.worst && !check.closest && !check.cases) return {std::nullopt, "no claim"};
    return {check, ""};
}

bool Applies(const AccuracyCheck& check, const AccuracyCase& c) {
    // A case without pressure figures can still be used for Hp, but not for the other three.
    if (check.figure != AccuracyFigure::Hp && !c.hasPressure) return false;
    for (const AccuracyCheck::Condition& k : check.conditions) {
        const double v = VariableOf(k.variable, c);
        // The last branch is "=", an exact comparison of doubles, so it suits values that the
        // cases hold as typed and not computed ones.
        const bool met = k.op == "<"    ? v < k.value
                         : k.op == "<=" ? v <= k.value
                         : k.op == ">"  ? v > k.value
                         : k.op == ">=" ? v >= k.value
                                        : v == k.value;
        if (!met) return false;
    }
    return true;
}

// An empty result means the check holds. The scope is not looked at here, so the caller has to
// pass the cases that belong to it.
std::vector<std::string> Contradictions(const AccuracyCheck& check, const std::vector<AccuracyCase>& cases) {
    std::vector<std::string> found;
    long applying = 0;
    double worst = 0, closest = 0;
    for (const AccuracyCase& c : cases) {
        if (!Applies(check, c)) continue;
        ++applying;
        const double e = FigureOf(check.figure, c);
        if (std::fabs(e) > std::fabs(worst)) worst = e;
        // The first applying case has to set the closest value, since no magnitude is below the
        // initial 0. Both extremes keep their sign, and the first of equal magnitudes stays.
        if (applying == 1 || std::fabs(e) < std::fabs(closest)) closest = e;
        for (const AccuracyCheck::Inequality& q : check.bounds) {
            const double v = q.absolute ? std::fabs(e) : e;
            bool holds = true;
            // The limits are evaluated anew for each case, as they may depend on its slope, wedge
            // or land. A NaN error meets neither kind of limit and is reported.
            if (q.lower) holds = holds && (q.lowerStrict ? v > ValueOf(*q.lower, c) : v >= ValueOf(*q.lower, c));
            if (q.upper) holds = holds && (q.upperStrict ? v < ValueOf(*q.upper, c) : v <= ValueOf(*q.upper, c));
            if (!holds) {
                char text[64];
                std::snprintf(text, sizeof text, "%.4g", e);
                found.push_back("e = " + std::string(text) + " at " + c.name);
            }
        }
    }
    // Conditions that select nothing count as a contradiction, so a mistyped range cannot pass
    // unnoticed.
    if (applying == 0) found.push_back("no case meets the conditions");
    if (check.worst && WrittenLike(worst, *check.worst) != *check.worst) {
        found.push_back("the worst is " + WrittenLike(worst, *check.worst) + ", not " + *check.worst);
    }
    if (check.closest && WrittenLike(closest, *check.closest) != *check.closest) {
        found.push_back("the closest is " + WrittenLike(closest, *check.closest) + ", not " + *check.closest);
    }
    if (check.cases && *check.cases != applying) {
        found.push_back(std::to_string(applying) + " cases meet the conditions, not " + std::to_string(*check.cases));
    }
    return found;
}

}  // namespace vantrel::test
