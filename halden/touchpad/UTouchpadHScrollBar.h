#pragma once

#include "HaldenExport.h"
#include "UHScrollBar.h"

// The touch panel's horizontal scroll bar: the framework bar with the
// thickness and block image of the touch-panel layout; its bottom edge stays
// where it was placed.
class HALDEN_EXPORT UTouchpadHScrollBar : public UHScrollBar
{
public:
    static constexpr int kType = 97;

    UTouchpadHScrollBar(UObject* parent, int id, short x, short y, short width, short height,
                        UCtrlAbstractFactory* factory, UInchingBtnType type);

    int GetType() const override { return kType; }
    void ReLayoutScrollBar(short x, short y, short width, short height) override;
    bool TurnPageOnMouseLBPressing() override { return false; }

private:
    void ReLayoutScrollBar();
};
