#pragma once

#include "ZufGuiExport.h"

#include <vector>

class UCascadingMenuData;
class UMultiButtonPackageSpec;
class UWidgetInfo;

// The touch-pad mirror of a menu: the menu, the buttons under it and the
// widget descriptions above it, all owned, and whether the mirror follows
// the menu's current entry. Copies are deep.
class ZUF_GUI_EXPORT UCascadingShadowData final
{
public:
    // Keeps clones of the menu and of the buttons when given.
    explicit UCascadingShadowData(const UCascadingMenuData* data = nullptr,
                                  const UMultiButtonPackageSpec* bottom = nullptr, bool sync = false);
    UCascadingShadowData(const UCascadingShadowData& other);
    UCascadingShadowData& operator=(const UCascadingShadowData& other);
    ~UCascadingShadowData();

    virtual UCascadingShadowData* Clone() const;

    UCascadingMenuData* GetData() const { return m_pData; }
    UMultiButtonPackageSpec* GetBottomSpecs() const { return m_pBottomSpecs; }
    std::vector<UWidgetInfo*>& GetAppSpecs() { return mAppSpecs; }
    // Destroys the descriptions held and keeps clones of the given ones.
    void SetTopAppSepcs(const std::vector<UWidgetInfo*>& specs);
    bool GetSyncCurItem() const { return mSyncCurItem; }
    void SetSyncCurItem(bool sync) { mSyncCurItem = sync; }

private:
    void FreeAppSpecs();

    UCascadingMenuData* m_pData;
    UMultiButtonPackageSpec* m_pBottomSpecs;
    std::vector<UWidgetInfo*> mAppSpecs;
    bool mSyncCurItem;
};
