#pragma once

#include "VelmoraPlatformExport.h"

#include <string>

// Numbers that DICOM keeps as text (IS, DS) and the settings that give
// numbers, read the same way whatever the process locale: blanks around the
// number are allowed, anything else after it is ignored.
class VELMORA_PLATFORM_EXPORT UDcmNumberText
{
public:
    // An optional sign and decimal digits. False when there is no digit or
    // the value lies outside int.
    static bool ToInt(const std::string& text, int& value);
    // A decimal number with an optional sign, fraction and exponent. False
    // when there is none.
    static bool ToDouble(const std::string& text, double& value);
};
