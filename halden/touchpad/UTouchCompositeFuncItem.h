#pragma once

#include "HaldenExport.h"
#include "UTouchFuncItem.h"

#include <string>
#include <vector>

class UTouchElementFuncItem;

// One control that carries several element functions under one caption.
// It owns its elements.
class HALDEN_EXPORT UTouchCompositeFuncItem : public UTouchFuncItem
{
public:
    // The touch type of every composite control.
    static constexpr ETouchType kCompositeTouchType = static_cast<ETouchType>(18);

    UTouchCompositeFuncItem(int funcId, const std::string& caption, int statusAttr, int probeAttr);
    ~UTouchCompositeFuncItem() override;

    const std::string& GetCaption() const { return m_strCaption; }
    // Takes the element over; a null element is ignored.
    void InsertItem(UTouchElementFuncItem* item);
    int GetFuncIdNum() const { return static_cast<int>(m_vecItems.size()); }
    // Null outside 0 .. GetFuncIdNum() - 1.
    UTouchElementFuncItem* GetTouchFuncItem(int index) const;

private:
    std::string m_strCaption;
    std::vector<UTouchElementFuncItem*> m_vecItems;
};
