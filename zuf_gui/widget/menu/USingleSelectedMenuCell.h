#pragma once

#include "UMenuItemElem.h"
#include "UString.h"
#include "ZufGuiExport.h"

// One cell of a single-selected menu row: one value of the parameter, the
// marked cell standing for the current value. Its painter finds the
// background ("LCD_Menu_Property_Left", "_Mid" or "_Right") and the icon
// by base name.
class ZUF_GUI_EXPORT USingleSelectedMenuCell : public UMenuItemElem
{
public:
    USingleSelectedMenuCell(UObject* parent, int id, short x, short y, short width, short height);
    ~USingleSelectedMenuCell() override;

    int GetType() const override { return 41; }
    const char* GetClassName() const override { return "USingleSelectedMenuCell"; }
    using UMenuItemElem::GetWidgetState;
    // 1 disabled; pressed 9 when marked, else 3; 2 under the mouse; 7
    // marked; else 0.
    UWidgetState GetWidgetState() override;
    // Centred in the cell.
    UPoint GetTextPosi(const UString& text) override;
    // The cell when its row stands for the id and the cell is the marked one.
    UMenuElement* IsMe(int64_t id) override;
    bool CanBeDefaultCurrentItem() override { return false; }

    bool IsMarked() const { return mMarked; }
    void SetMarked(bool marked) { mMarked = marked; }
    // The background's base name.
    const UString& GetImageBaseName() const { return mImageBaseName; }
    void SetImageBaseName(const UString& name) { mImageBaseName = name; }
    // Empty when the cell shows its caption instead of an icon.
    const UString& GetIconBaseName() const { return mIconBaseName; }
    void SetIconBaseName(const UString& name) { mIconBaseName = name; }

private:
    bool mMarked = false;
    UString mImageBaseName;
    UString mIconBaseName;
};
