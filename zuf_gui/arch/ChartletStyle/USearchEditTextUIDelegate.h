#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

class USearchEditText;

// Creates and paints search edits exactly as the edit delegate paints
// edits (same colours, same order). Search edits install it as their own
// delegate.
class ZUF_GUI_EXPORT USearchEditTextUIDelegate : public UWidgetUIDelegate
{
public:
    USearchEditTextUIDelegate();
    ~USearchEditTextUIDelegate() override;

    // A new USearchEditText without a verifier, at least
    // "MinEditTextHeight" high, with a one-pixel border.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    unsigned GetFontColor(UWidget* target) override;
    void PaintEvent(UGraphObject* target) override;
    virtual void PaintCaret(USearchEditText* edit);

protected:
    void PaintEditTextHighlightBkGround(USearchEditText* edit);
};
