#pragma once

#include "UEditCtrlVerifier.h"
#include "ZufGuiExport.h"

// One label of a host name: letters, digits and dashes, no dot.
class ZUF_GUI_EXPORT UHostNameVerifier : public UEditCtrlVerifier
{
public:
    UHostNameVerifier() = default;

    bool IsValid(const char* text) const override;
    bool IsValid(char c) const override;
    bool IsFormatValid(const char* text) const override;
    UEditCtrlVerifier* Clone() const override;
};
