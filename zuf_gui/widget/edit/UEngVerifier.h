#pragma once

#include "UEditCtrlVerifier.h"
#include "ZufGuiExport.h"

// Seven-bit bytes only: no byte of a multi-byte character.
class ZUF_GUI_EXPORT UEngVerifier : public UEditCtrlVerifier
{
public:
    UEngVerifier() = default;

    bool IsValid(const char* text) const override;
    bool IsValid(char c) const override;
    bool IsFormatValid(const char* text) const override;
    UEditCtrlVerifier* Clone() const override;
};
