#pragma once

#include "UEditCtrlVerifier.h"
#include "ZufGuiExport.h"

// The characters of a dotted address; the shape is not checked.
class ZUF_GUI_EXPORT UIPVerifier : public UEditCtrlVerifier
{
public:
    UIPVerifier() = default;

    bool IsValid(const char* text) const override;
    bool IsValid(char c) const override;
    bool IsFormatValid(const char* text) const override;
    UEditCtrlVerifier* Clone() const override;
};
