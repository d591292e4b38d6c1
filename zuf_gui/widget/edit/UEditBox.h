#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;
class UPainter;

// The multi-line edit box. Its text model, caption and focus painting
// belong to the edit model; what the skin reads of it here is whether a
// vertical scroll bar takes room at its right edge.
class ZUF_GUI_EXPORT UEditBox : public UWidget
{
public:
    UEditBox(UObject* parent, int id, short x, short y, short width, short height,
             UCtrlAbstractFactory* factory = nullptr);
    ~UEditBox() override;

    int GetType() const override { return 21; }

    // The text and the focus mark are painted by the text model; the plain
    // box has none yet and paints nothing.
    virtual void PaintCaption(UPainter* painter, unsigned colour);
    virtual void PaintFocus(UPainter* painter, unsigned colour);

    bool HasVScrollBar() const { return mHasVScrollBar; }
    void SetHasVScrollBar(bool has);
    UCtrlAbstractFactory* GetFactory() const { return mFactory; }

private:
    UCtrlAbstractFactory* mFactory;
    bool mHasVScrollBar;
};
