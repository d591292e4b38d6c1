#pragma once

#include "UScrollBar.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;

// The vertical scroll bar (widget type code 53).
class ZUF_GUI_EXPORT UVScrollBar : public UScrollBar
{
public:
    UVScrollBar(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory,
                UInchingBtnType type);
    ~UVScrollBar() override;

    int GetType() const override { return 53; }
    UOrientation GetOrientation() const override { return Vertical; }
    UCtrlAbstractFactory* GetFactory() const { return m_pFactory; }

private:
    UCtrlAbstractFactory* m_pFactory; // not owned
};
