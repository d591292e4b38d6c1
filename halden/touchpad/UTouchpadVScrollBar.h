#pragma once

#include "HaldenExport.h"
#include "UVScrollBar.h"

// The touch panel's vertical scroll bar: the framework bar with the
// thickness and block image of the touch-panel layout; its right edge stays
// where it was placed.
class HALDEN_EXPORT UTouchpadVScrollBar : public UVScrollBar
{
public:
    static constexpr int kType = 96;

    UTouchpadVScrollBar(UObject* parent, int id, short x, short y, short width, short height,
                        UCtrlAbstractFactory* factory, UInchingBtnType type);

    int GetType() const override { return kType; }
    void ReLayoutScrollBar(short x, short y, short width, short height) override;
    bool TurnPageOnMouseLBPressing() override { return false; }
    const char* GetPasteImgName() override { return nullptr; }

private:
    void ReLayoutScrollBar();
};
