#pragma once

#include "UScrollBar.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;

// The horizontal scroll bar (widget type code 54). A null factory means
// the dialog control factory.
class ZUF_GUI_EXPORT UHScrollBar : public UScrollBar
{
public:
    UHScrollBar(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory,
                UInchingBtnType type);
    ~UHScrollBar() override;

    int GetType() const override { return 54; }
    UOrientation GetOrientation() const override { return Horizontal; }
    UCtrlAbstractFactory* GetFactory() const { return m_pFactory; }

    void HandleChildMessage(UChildMessage* mail) override;
    // Moves the inching buttons with the far end.
    void SetWidth(short width) override;
    // A trough press also takes the focus.
    void MouseLBDown(UMessage* msg) override;
    void ResetSlideBlock() override;
    void OnTPGesture(int delta) override { DoScroll(delta); }
    int GetFirstImagePosiX() override;
    int GetSecondImagePosiX() override;
    int CalcBlockWidth() override { return BlockLength(GetWidth()); }
    int CalcBlockPosition() override { return BlockPosition(false); }
    double GetScrollBound() override;

private:
    UCtrlAbstractFactory* m_pFactory; // not owned
};
