#pragma once

#include "UEditCtrlVerifier.h"
#include "ZufGuiExport.h"

#include <string>

// Decimal numbers in single precision within a range whose maximum is
// excluded. The radix characters are a set the caller keeps alive.
class ZUF_GUI_EXPORT UFloatVerifier : public UEditCtrlVerifier
{
public:
    // Positive values only: the minimum is the smallest normal float.
    UFloatVerifier();
    UFloatVerifier(float minimum, float maximum);
    // A copy starts without a warning text and shares the radix set.
    UFloatVerifier(const UFloatVerifier& other);
    UFloatVerifier& operator=(const UFloatVerifier& other) = default;

    bool IsValid(const char* text) const override;
    bool IsValid(char c) const override;
    // Accepted characters, '-' only first, at most one radix character.
    bool IsFormatValid(const char* text) const override;
    UEditCtrlVerifier* Clone() const override;
    const char* GetWarnTip() const override;

    void SetMinValue(float minimum) { mMinValue = minimum; }
    void SetMaxValue(float maximum) { mMaxValue = maximum; }
    void SetEmptyAsZero(bool emptyAsZero) { mEmptyAsZero = emptyAsZero; }
    // Keeps the pointer; the text must outlive the verifier and its clones.
    void SetRadixPoint(const char* radix) { mRadixPoint = radix; }

private:
    bool IsRadixPoint(char c) const;

    mutable std::string mWarnTip;
    float mMaxValue;
    float mMinValue;
    bool mEmptyAsZero;
    const char* mRadixPoint;
};
