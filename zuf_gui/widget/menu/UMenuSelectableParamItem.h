#pragma once

#include "UMenuParamItem.h"
#include "ZufGuiExport.h"

// A parameter cell whose value is chosen from a list: caption, value of a
// fixed width, then a centred mark.
class ZUF_GUI_EXPORT UMenuSelectableParamItem : public UMenuParamItem
{
public:
    UMenuSelectableParamItem(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuSelectableParamItem() override;

    int GetType() const override { return 39; }
    const char* GetClassName() const override { return "UMenuSelectableParamItem"; }

    int GetParamWidth() const { return mParamWidth; }
    void SetParamWidth(int width) { mParamWidth = width; }
    // DownCtrl by default; null for none. Not owned.
    const short* GetMarkGlyph() const { return m_pMarkGlyph; }
    void SetMarkGlyph(const short* glyph) { m_pMarkGlyph = glyph; }

private:
    int mParamWidth = 0;
    const short* m_pMarkGlyph;
};
