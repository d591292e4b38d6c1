/*
 * Declares a stateless check for unaccented letters that can be copied through Clone by a caller
 * holding only the base type.
 */
#pragma once

#include "UEditCtrlVerifier.h"
#include "ZufGuiExport.h"

// Latin letters only, either case.
class ZUF_GUI_EXPORT UAtoZVerifier : public UEditCtrlVerifier
{
public:
    UAtoZVerifier() = default;

    bool IsValid(const char* text) const override;
    bool IsValid(char c) const override;
    bool IsFormatValid(const char* text) const override;
    UEditCtrlVerifier* Clone() const override;
};
