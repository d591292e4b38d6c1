#pragma once

#include "ResUserInfo.h"
#include "UInsertPosi.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UAbstractData;

// A request to insert one entry into the system menu beside an anchor, or
// to remove an entry: the item id (the anchor or the entry to remove), the
// element data to insert (owned) and where it goes. Copies are deep.
class ZUF_GUI_EXPORT MenuItemResUserInfo : public ResUserInfo
{
public:
    explicit MenuItemResUserInfo(UResourceApplicant* applicant = nullptr);
    MenuItemResUserInfo(const MenuItemResUserInfo& other);
    MenuItemResUserInfo& operator=(const MenuItemResUserInfo&) = delete;
    ~MenuItemResUserInfo() override;

    ResUserInfo* Clone() const override;
    // Destroys the element data.
    void FreeRes() override;

    int32_t mItemId = -10;
    UAbstractData* m_pData = nullptr;
    UInsertPosi mInsertPosi = InsertPosi_Before;
};
