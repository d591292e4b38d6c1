#pragma once

#include "UValidator.h"
#include "ZufGuiExport.h"

#include <cstdint>

// Whole numbers from a minimum to a maximum. A partly typed number is judged
// by the values its remaining placeholders can still reach.
class ZUF_GUI_EXPORT UIntValidator : public UValidator
{
public:
    UIntValidator(int minimum, int maximum);

    ValidState Validate(const char* text, const char* mask) const override;
    // Digits and the mask's placeholder; '-' only first, only for a negative
    // minimum and only when the placeholder is '-' too.
    bool IsFormatable(const char* text, const char* mask) const override;

    int GetMin() const { return mMin; }
    int GetMax() const { return mMax; }

private:
    int32_t mMin;
    int32_t mMax;
};
