#pragma once

#include "UAbstractAutoCalPosiStrategy.h"
#include "ZufGuiExport.h"

// Below the centre widget, else above it (centred on it and kept on the
// screen), else at its right or left side (centred vertically, 6 pixels off
// the screen's top and bottom edges); the box unchanged without a centre
// widget, and the screen's corner when no side has room.
class ZUF_GUI_EXPORT UNormalAutoCalPosiStrategy : public UAbstractAutoCalPosiStrategy
{
public:
    UNormalAutoCalPosiStrategy();
    ~UNormalAutoCalPosiStrategy() override;

    URect CalPosi(UGraphObject* centre, const URect& box) override;
};
