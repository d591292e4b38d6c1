#pragma once

#include "UEditCtrlVerifier.h"
#include "ZufGuiExport.h"

// Telephone numbers: digits, spaces, brackets, dashes and one leading plus.
class ZUF_GUI_EXPORT UTelephoneNumVerifier : public UEditCtrlVerifier
{
public:
    UTelephoneNumVerifier() = default;

    bool IsValid(const char* text) const override;
    bool IsValid(char c) const override;
    bool IsFormatValid(const char* text) const override;
    UEditCtrlVerifier* Clone() const override;
};
