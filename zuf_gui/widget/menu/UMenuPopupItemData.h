#pragma once

#include "UElemData.h"
#include "ZufGuiExport.h"

class UCascadingMenuData;
class UElemPackagetData;

// An entry that pops up a child menu, which it owns. Its item id is 0.
class ZUF_GUI_EXPORT UMenuPopupItemData : public UElemData
{
public:
    // A null name gives the empty name; the child menu starts empty.
    explicit UMenuPopupItemData(const char* name = nullptr);
    UMenuPopupItemData(const UMenuPopupItemData& other);
    UMenuPopupItemData& operator=(const UMenuPopupItemData& other);
    ~UMenuPopupItemData() override;

    UMenuPopupItemData* Clone() const override;
    int GetType() const override;
    // Only the child menu takes the delegate.
    void SetFuncDel(UMenuItemFuncDel* funcDel) override;

    UCascadingMenuData* GetChildPackage() const { return m_pChildPackage; }
    // Destroys the child menu held before and takes the new one over.
    void SetChildPackage(UCascadingMenuData* child);
    // The same with a new child menu holding the package.
    void SetChildPackage(UElemPackagetData* child);
    // Gives an entry of the child menu the child flag; a null entry is
    // reported.
    void DealWithChildBeforeAppend(UElemData* child) const;
    bool GetChildNeedtoRemainSpace() const { return mChildNeedtoRemainSpace; }
    void SetChildNeedtoRemainSpace(bool remain) { mChildNeedtoRemainSpace = remain; }

private:
    bool mChildNeedtoRemainSpace;
    UCascadingMenuData* m_pChildPackage;
};
