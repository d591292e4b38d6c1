#pragma once

#include "USelectControlWidget.h"
#include "ZufGuiExport.h"

// The select control whose segments are transparent to it, with a gap of 2.
class ZUF_GUI_EXPORT UNoBorderSelectControlWidget : public USelectControlWidget
{
public:
    UNoBorderSelectControlWidget(UObject* parent, int id, short x, short y, short width, short height);

protected:
    void PrepareSegment(UButtonWithPtn* segment) override;
};
