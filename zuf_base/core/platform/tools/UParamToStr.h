#pragma once

#include "ZufBaseExport.h"

// The display text of a parameter that a control holds as a 64-bit integer.
// Controls keep a formatter per parameter and ask it for text whenever the
// value changes; the framework's formatters cover booleans, integers,
// percentages, packed fractions and texts, and packages derive their own.
class ZUF_BASE_EXPORT UParamToStr
{
public:
    virtual ~UParamToStr();

    // The value is the address of a text rather than a number.
    virtual bool IsStrParam() const;
    // The value is an integer (controls may then show it as a position).
    virtual bool IsIntParam() const;
    // A new text that the caller frees with delete[], or null when the
    // formatter has no text for the value.
    virtual char* Execute(long long value) const = 0;
    // The unit shown beside the value; it belongs to the formatter. The value
    // does not change the unit of any formatter so far, so this form asks the
    // other.
    virtual char* GetUnitText(long long value) const;
    virtual char* GetUnitText() const;

protected:
    // Integer formatters show an empty text for a value whose bits 16 to 31 hold
    // exactly 1: owners use that pattern for "no value to show".
    static bool IsNoValueMark(long long value);

    UParamToStr() = default;
    UParamToStr(const UParamToStr&) = default;
    UParamToStr& operator=(const UParamToStr&) = default;
};
