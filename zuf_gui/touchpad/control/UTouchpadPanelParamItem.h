#pragma once

#include "UMenuParamItem.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A parameter entry of the shadow's menu panel: besides the menu entry's
// own clicks, a sideways drag steps the value, one step for every tenth of
// the entry's width dragged in one direction.
class ZUF_GUI_EXPORT UTouchpadPanelParamItem : public UMenuParamItem
{
public:
    static constexpr int Type = 102;

    // The function delegate answers the entry's name and value owner (the
    // menus' default one when null).
    UTouchpadPanelParamItem(UObject* parent, int id, long long itemId, const UParamToStr* toStr,
                            UMenuItemFuncDel* del = nullptr);
    ~UTouchpadPanelParamItem() override;

    UTouchpadPanelParamItem(const UTouchpadPanelParamItem&) = delete;
    UTouchpadPanelParamItem& operator=(const UTouchpadPanelParamItem&) = delete;

    int GetType() const override { return Type; }
    const char* GetClassName() const override { return "UTouchpadPanelParamItem"; }
    // lParam is the gesture record. The first and the last event of a
    // gesture clear the distance; a move more sideways than vertical adds
    // to it (or starts it afresh when it turns) and each full step issues
    // a step of +1 or -1, keeping the remainder. An entry narrower than 10
    // pixels has no step and never steps. Every event then goes on to the
    // widget's own handling.
    void TPGesture(UMessage* msg) override;

    int32_t GetDragDistance() const { return m_nDragDistance; }

private:
    int32_t m_nDragDistance = 0;
};
