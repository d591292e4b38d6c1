#pragma once

#include "HaldenExport.h"
#include "UFractionProgressTouchPadUnit.h"

class UCaptionAndParamLabel;

// The fraction unit of the touch panel's bottom bar: its bar at the bottom
// bar's place and, once there is a sub parameter text, a label with it
// above the bar.
class HALDEN_EXPORT UTouchPadBottomFractionProgressUnit : public UFractionProgressTouchPadUnit
{
public:
    UTouchPadBottomFractionProgressUnit(UObject* parent, short x, short y, short width, short height,
                                        bool withBar);
    ~UTouchPadBottomFractionProgressUnit() override;

    // False while no record is set.
    bool IsHaveCaption() override;
    // Makes the label the first time, then only captions it again.
    void ShowSubLabel() override;
    UCaptionAndParamLabel* GetSubLabel() const { return m_pSubLabel; }

private:
    UCaptionAndParamLabel* m_pSubLabel = nullptr;
};
