#pragma once

#include "HaldenExport.h"
#include "UTouchPresetInfo.h"

#include <vector>

class UTouchFuncItem;

// The catalogue of the functions an application offers as touch-panel
// controls. An application derives from it, fills it in Initialize and
// asks it for the functions that suit the current probe and state.
class HALDEN_EXPORT UTouchFuncLibBase
{
public:
    UTouchFuncLibBase() = default;
    virtual ~UTouchFuncLibBase();
    UTouchFuncLibBase(const UTouchFuncLibBase&) = delete;
    UTouchFuncLibBase& operator=(const UTouchFuncLibBase&) = delete;

    virtual void Initialize() {}

    // Takes the item over; a null item is ignored.
    void InsertItem(UTouchFuncItem* item);
    // The first item with that id, or null.
    const UTouchFuncItem* GetItem(int funcId) const;
    // Every listed item in insertion order; the number listed.
    int GetAllItems(std::vector<UTouchPresetInfo>& out) const;
    // The listed items offered on the probes and in the states of the masks.
    int GetItems(std::vector<UTouchPresetInfo>& out, int probeMask, int statusMask) const;

private:
    std::vector<UTouchFuncItem*> m_vecItems;
};
