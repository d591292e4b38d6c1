#pragma once

#include "UScrollBar.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;

// The vertical scroll bar (widget type code 53). A null factory means the
// dialog control factory.
class ZUF_GUI_EXPORT UVScrollBar : public UScrollBar
{
public:
    UVScrollBar(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory,
                UInchingBtnType type);
    ~UVScrollBar() override;

    int GetType() const override { return 53; }
    UOrientation GetOrientation() const override { return Vertical; }
    UCtrlAbstractFactory* GetFactory() const { return m_pFactory; }

    void HandleChildMessage(UChildMessage* mail) override;
    // Moves the inching buttons with the far end.
    void SetHeight(short height) override;
    void ResetSlideBlock() override;
    void OnTPGesture(int delta) override { DoScroll(delta); }
    int GetFirstImagePosiY() override;
    int GetSecondImagePosiY() override;
    int CalcBlockWidth() override { return BlockLength(GetHeight()); }
    // Rounded to the nearest pixel, unlike the horizontal bar.
    int CalcBlockPosition() override { return BlockPosition(true); }
    double GetScrollBound() override;

private:
    UCtrlAbstractFactory* m_pFactory; // not owned
};
