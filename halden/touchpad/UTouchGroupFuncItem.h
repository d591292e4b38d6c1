#pragma once

#include "HaldenExport.h"
#include "UTouchFuncItem.h"

#include <string>
#include <vector>

// A set of functions under one caption; it lists as function id -111. It
// owns its items.
class HALDEN_EXPORT UTouchGroupFuncItem : public UTouchFuncItem
{
public:
    static constexpr int kGroupFuncId = -111;

    UTouchGroupFuncItem(const std::string& caption, int statusAttr, int probeAttr);
    ~UTouchGroupFuncItem() override;

    const std::string& GetCaption() const { return m_strCaption; }
    // Takes the item over; a null item is ignored.
    void InsertItem(UTouchFuncItem* item);
    int GetFuncIdNum() const { return static_cast<int>(m_vecItems.size()); }
    // Null outside 0 .. GetFuncIdNum() - 1.
    UTouchFuncItem* GetTouchFuncItem(int index) const;

private:
    std::string m_strCaption;
    std::vector<UTouchFuncItem*> m_vecItems;
};
