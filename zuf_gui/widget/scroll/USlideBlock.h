#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UMouseResApplicant;

// The draggable block of a scroll bar; it moves along one axis.
class ZUF_GUI_EXPORT USlideBlock : public UWidget
{
public:
    USlideBlock(UObject* parent, int id, short x, short y, short width, short height);
    ~USlideBlock() override;

    int GetType() const override { return 62; }
    // Pressed while its applicant holds the mouse.
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    virtual void SetIsVertical(bool vertical) { m_bVertical = vertical; }
    virtual bool GetIsVertical() { return m_bVertical; }

    unsigned GetParentBKColor() const { return m_nParentBkColor; }
    void SetParentBKColor(unsigned colour) { m_nParentBkColor = colour; }
    UMouseResApplicant* GetMouseApplicant() const { return m_pMouseApplicant; }

private:
    short m_nLastCursorX;
    short m_nLastCursorY;
    UMouseResApplicant* m_pMouseApplicant;
    bool m_bVertical;
    unsigned m_nParentBkColor;
    int m_nMinCursorPosi;
    int m_nMaxCursorPosi;
    int m_nGrabOffset;
};
