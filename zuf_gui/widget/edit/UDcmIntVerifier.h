#pragma once

#include "UEditCtrlVerifier.h"
#include "ZufGuiExport.h"

#include <cstdint>

// Integer strings of the DICOM files: unsigned digits within a range. An
// empty text reads as 0.
class ZUF_GUI_EXPORT UDcmIntVerifier : public UEditCtrlVerifier
{
public:
    UDcmIntVerifier(int minimum, int maximum);

    bool IsValid(const char* text) const override;
    bool IsValid(char c) const override;
    // Digits whose value does not pass the maximum.
    bool IsFormatValid(const char* text) const override;
    UEditCtrlVerifier* Clone() const override;

private:
    // The decimal value of a text of digits; values past the 32-bit range
    // are held as one beyond it, so that they never pass a range check.
    static int64_t Value(const char* text);

    int32_t mMinValue;
    int32_t mMaxValue;
};
