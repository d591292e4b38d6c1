#pragma once

#include "ZufGuiExport.h"

// The root of the menu element specs: a description of one menu element
// that can be copied deeply.
class ZUF_GUI_EXPORT UAbstractMenuElemSpec
{
public:
    virtual ~UAbstractMenuElemSpec();
    virtual UAbstractMenuElemSpec* Clone() const = 0;

protected:
    UAbstractMenuElemSpec() = default;
    UAbstractMenuElemSpec(const UAbstractMenuElemSpec&) = default;
    UAbstractMenuElemSpec& operator=(const UAbstractMenuElemSpec&) = default;
};
