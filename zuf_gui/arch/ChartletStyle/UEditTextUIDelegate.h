#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

class UEditText;

// Creates and paints single-line edits. The edit draws its own caption
// runs, caret rectangle and invalid-input area; the delegate chooses the
// order and the colours: background, selection highlight, invalid-input
// area, caret, caption.
class ZUF_GUI_EXPORT UEditTextUIDelegate : public UWidgetUIDelegate
{
public:
    UEditTextUIDelegate();
    ~UEditTextUIDelegate() override;

    // The edit font role of the widget's state (see EditFontColour).
    unsigned GetFontColor(UWidget* target) override;
    // A new UEditText without a verifier, at least "MinEditTextHeight"
    // high, with a one-pixel border.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
    // The caret of a focused edit in its blink phase, in the font colour.
    virtual void PaintCaret(UEditText* edit);

    // The colour of the edit font role of a state in a colour group; 0
    // without a group. Shared with the search edit's delegate.
    static unsigned EditFontColour(UColorGroup* group, UWidgetState state);
    // The minimum of the layout key "MinEditTextHeight" applied to a
    // requested height.
    static short EditHeight(short requested);
    // The caret rectangle filled in the colour.
    static void FillCaret(UPainter* painter, UEditText* edit, unsigned colour);
    // The selection highlight: from the anchor (never left of the first
    // visible character) to the caret, cut at the user area, one glyph
    // high, stopping one pixel above the bottom border.
    static void PaintHighlight(UPainter* painter, UEditText* edit, unsigned colour);

protected:
    void PaintEditTextHighlightBkGround(UEditText* edit);
};
