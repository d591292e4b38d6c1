#pragma once

#include "UMenuItemElem.h"
#include "UString.h"
#include "ZufGuiExport.h"

class UImage;

// A menu cell with a caption on the left and its parameter's value on the
// right, as text or as an icon.
class ZUF_GUI_EXPORT UMenuParamItem : public UMenuItemElem
{
public:
    UMenuParamItem(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuParamItem() override;

    int GetType() const override { return 38; }
    const char* GetClassName() const override { return "UMenuParamItem"; }

    // The value as text; empty when the item has none.
    virtual UString GetParamString() { return mParamString; }
    void SetParamString(const UString& text) { mParamString = text; }
    // The value's icon; null when there is none (not owned).
    virtual const UImage* GetCurIcon() { return m_pCurIcon; }
    void SetCurIcon(const UImage* icon) { m_pCurIcon = icon; }
    bool BeParamToIcon() const { return mParamToIcon; }
    void SetParamToIcon(bool toIcon) { mParamToIcon = toIcon; }
    bool GetIsChildOfTitle() const { return mIsChildOfTitle; }
    void SetIsChildOfTitle(bool child) { mIsChildOfTitle = child; }
    bool Locked() const { return mLocked; }
    void SetLocked(bool locked) { mLocked = locked; }

private:
    UString mParamString;
    const UImage* m_pCurIcon = nullptr;
    bool mParamToIcon = false;
    bool mIsChildOfTitle = false;
    bool mLocked = false;
};
