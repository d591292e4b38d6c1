/*
 * Declares a stateless digit check that can be copied through Clone by a caller holding only the
 * base type.
 */
#pragma once

#include "UEditCtrlVerifier.h"
#include "ZufGuiExport.h"

// Digits only.
class ZUF_GUI_EXPORT U0to9Verifier : public UEditCtrlVerifier
{
public:
    U0to9Verifier() = default;

    bool IsValid(const char* text) const override;
    bool IsValid(char c) const override;
    bool IsFormatValid(const char* text) const override;
    UEditCtrlVerifier* Clone() const override;
};
