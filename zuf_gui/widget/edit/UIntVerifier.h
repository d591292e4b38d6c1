#pragma once

#include "UEditCtrlVerifier.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>

// Whole numbers within a range (both ends included). A failed range check
// leaves a warning text the control's parent may show.
class ZUF_GUI_EXPORT UIntVerifier : public UEditCtrlVerifier
{
public:
    // The whole signed 32-bit range; an empty text counts as zero.
    UIntVerifier();
    UIntVerifier(int minimum, int maximum, bool emptyAsZero);
    // A copy starts without a warning text.
    UIntVerifier(const UIntVerifier& other);
    // Assignment takes the warning text too.
    UIntVerifier& operator=(const UIntVerifier& other) = default;

    bool IsValid(const char* text) const override;
    // Digits; '-' only when negative values are allowed.
    bool IsValid(char c) const override;
    // Accepted characters, '-' only first.
    bool IsFormatValid(const char* text) const override;
    UEditCtrlVerifier* Clone() const override;
    const char* GetWarnTip() const override;

    void SetMinValue(int minimum) { mMinValue = minimum; }
    void SetMaxValue(int maximum) { mMaxValue = maximum; }
    void SetEmptyAsZero(bool emptyAsZero) { mEmptyAsZero = emptyAsZero; }

    // The value of a text of digits (after an optional leading '-' when
    // signed is true) in 64 bits; a value past the signed 32-bit range
    // stops one beyond it, so every range check refuses it.
    static int64_t AccumulateDigits(const char* text, bool signedText);

private:
    mutable std::string mWarnTip;
    int32_t mMaxValue;
    int32_t mMinValue;
    bool mEmptyAsZero;
};
