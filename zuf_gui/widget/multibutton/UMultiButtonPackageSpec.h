#pragma once

#include "ZufGuiExport.h"

// The description of a row of multi-function buttons; the multi-button
// work adds its buttons. Copies are made through Clone.
class ZUF_GUI_EXPORT UMultiButtonPackageSpec
{
public:
    UMultiButtonPackageSpec() = default;
    UMultiButtonPackageSpec(const UMultiButtonPackageSpec&) = default;
    UMultiButtonPackageSpec& operator=(const UMultiButtonPackageSpec&) = default;
    virtual ~UMultiButtonPackageSpec();
    virtual UMultiButtonPackageSpec* Clone() const;
};
