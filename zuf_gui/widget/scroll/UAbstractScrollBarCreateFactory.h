#pragma once

#include "ZufGuiExport.h"

class UObject;
class UScrollBar;

// Makes the bars of a scroll area in place of its control factory, for
// areas whose bars are of a kind of their own. The area owns it once given.
class ZUF_GUI_EXPORT UAbstractScrollBarCreateFactory
{
public:
    virtual ~UAbstractScrollBarCreateFactory();
    virtual UScrollBar* CreateHScrollBar(UObject* parent, int id, short x, short y, short width, short height) = 0;
    virtual UScrollBar* CreateVScrollBar(UObject* parent, int id, short x, short y, short width, short height) = 0;
};
