#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

// A month calendar; its delegate shows the icon named by its paste image.
class ZUF_GUI_EXPORT UCalendar : public UWidget
{
public:
    UCalendar(UObject* parent, int id, short x, short y, short width, short height);
    ~UCalendar() override;

    int GetType() const override { return 23; }
};
