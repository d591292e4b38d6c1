#pragma once

#include "UEditCtrlVerifier.h"
#include "ZufGuiExport.h"

// Person names of the DICOM files: anything but the value separator.
class ZUF_GUI_EXPORT UDcmNameVerifier : public UEditCtrlVerifier
{
public:
    UDcmNameVerifier() = default;

    bool IsValid(const char* text) const override;
    bool IsValid(char c) const override;
    bool IsFormatValid(const char* text) const override;
    UEditCtrlVerifier* Clone() const override;
};
