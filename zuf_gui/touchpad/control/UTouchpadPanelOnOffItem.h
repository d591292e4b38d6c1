#pragma once

#include "UMenuParamItem.h"
#include "ZufGuiExport.h"

#include <cstdint>

// An on/off entry of the shadow's menu panel. It is made without a parent
// and put under its menu by its creator.
class ZUF_GUI_EXPORT UTouchpadPanelOnOffItem : public UMenuParamItem
{
public:
    static constexpr int Type = 103;

    // The function delegate answers the entry's name and value owner (the
    // menus' default one when null).
    UTouchpadPanelOnOffItem(long long itemId, const UParamToStr* toStr, UMenuItemFuncDel* del = nullptr);
    ~UTouchpadPanelOnOffItem() override;

    UTouchpadPanelOnOffItem(const UTouchpadPanelOnOffItem&) = delete;
    UTouchpadPanelOnOffItem& operator=(const UTouchpadPanelOnOffItem&) = delete;

    int GetType() const override { return Type; }
    const char* GetClassName() const override { return "UTouchpadPanelOnOffItem"; }

    int32_t GetDragDistance() const { return m_nDragDistance; }

private:
    int32_t m_nDragDistance = 0;
};
