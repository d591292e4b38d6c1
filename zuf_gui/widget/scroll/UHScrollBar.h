#pragma once

#include "UScrollBar.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;

// The horizontal scroll bar (widget type code 54).
class ZUF_GUI_EXPORT UHScrollBar : public UScrollBar
{
public:
    UHScrollBar(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory,
                UInchingBtnType type);
    ~UHScrollBar() override;

    int GetType() const override { return 54; }
    UOrientation GetOrientation() const override { return Horizontal; }
    UCtrlAbstractFactory* GetFactory() const { return m_pFactory; }

private:
    UCtrlAbstractFactory* m_pFactory; // not owned
};
