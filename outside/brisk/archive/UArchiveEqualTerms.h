#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class UQueryExpression;

// Takes apart a caller's condition of "column equals value" terms, as
// UQueryExpression::EqualExp writes them and And joins them, into column
// names and values, so that the archive can bind each value as a parameter
// instead of running the caller's text. Anything else (OR, other
// comparisons, functions, a second statement) is refused.
class UArchiveEqualTerms {
public:
    using Value = std::variant<std::int64_t, std::string>;
    struct Term {
        std::string strColumn;
        Value value;
    };

    // The terms of the condition's text in order; false for a text of any
    // other form. A null condition or an empty text has no terms.
    static bool Parse(UQueryExpression* condition, std::vector<Term>& terms);
    static bool Parse(const std::string& text, std::vector<Term>& terms);
};
