#pragma once

#include "UMenuItemElem.h"
#include "UString.h"
#include "ZufGuiExport.h"

// A command cell showing its current choice after the caption and a
// drop-down mark at the right.
class ZUF_GUI_EXPORT UMenuCmdSelectableItem : public UMenuItemElem
{
public:
    UMenuCmdSelectableItem(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuCmdSelectableItem() override;

    int GetType() const override { return 35; }
    const char* GetClassName() const override { return "UMenuCmdSelectableItem"; }

    // The text of the current choice; empty for none.
    const UString& GetSelectionText() const { return mSelectionText; }
    void SetSelectionText(const UString& text) { mSelectionText = text; }
    int GetParamAreaWidth() const { return mParamAreaWidth; }
    void SetParamAreaWidth(int width) { mParamAreaWidth = width; }
    // The mark's dot record (see MenuCtrlGlyphs.h); DownCtrl by default,
    // null for none. Not owned.
    const short* GetMarkGlyph() const { return m_pMarkGlyph; }
    void SetMarkGlyph(const short* glyph) { m_pMarkGlyph = glyph; }

private:
    UString mSelectionText;
    int mParamAreaWidth = 0;
    const short* m_pMarkGlyph;
};
