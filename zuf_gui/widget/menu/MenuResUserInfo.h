#pragma once

#include "ResUserInfo.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <map>

class UAbstractData;

// The layer a menu widget is built on.
using UMenuLayer = int32_t;

// The remembered current item of every menu key (key to item id), as the
// menu resource manager keeps it.
using MenuLastItemTable = std::map<int32_t, int32_t>;

// A request for the system menu: the user's menu (owned), the item to make
// current at the next reset (while pending) and whether the cursor moves
// onto it, and the user's display wishes. Copies are deep.
class ZUF_GUI_EXPORT MenuResUserInfo : public ResUserInfo
{
public:
    MenuResUserInfo() = default;
    MenuResUserInfo(const MenuResUserInfo& other);
    MenuResUserInfo& operator=(const MenuResUserInfo& other);
    ~MenuResUserInfo() override;

    ResUserInfo* Clone() const override;
    // Destroys the menu data.
    void FreeRes() override;
    // Keeps a clone of the data (none for null).
    void SetMenuData(const UAbstractData* data);

    UAbstractData* m_pMenuData = nullptr;
    int32_t mAppointedItemId = -10;
    bool mAppointedPending = false;
    bool mMoveCursor = false;
    bool mAutoHide = true;
    int32_t mReturnFuncId = -10;
    UMenuLayer mMenuLayer = 1;
    bool mResCompatible = false;
    UString mContextType;
};
