#pragma once

#include "UPanelCtrl.h"
#include "ZufGuiExport.h"

// A time of day edited in fields on a panel. `timeFormat` chooses the
// fields (0: a 24-hour clock, 1 to 4: 12-hour clocks; any other value is
// reported and taken as 0); `withButtons` adds the step buttons.
class ZUF_GUI_EXPORT UTimeEditCtrl : public UPanelCtrl
{
public:
    UTimeEditCtrl(UObject* parent, int id, short x, short y, short width, short height,
                  int timeFormat = 0, bool withButtons = true);
    ~UTimeEditCtrl() override;

    int GetType() const override { return 69; }
    int GetTimeFormat() const { return mTimeFormat; }
    bool GetWithButtons() const { return mWithButtons; }

private:
    int mTimeFormat;
    bool mWithButtons;
};
