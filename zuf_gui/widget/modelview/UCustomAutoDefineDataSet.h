#pragma once

#include "UCustomAutoDefineDataItem.h"
#include "ZufGuiExport.h"

#include <vector>

// The free-placed texts and icons drawn over one thumbnail, in the order
// they were added.
class ZUF_GUI_EXPORT UCustomAutoDefineDataSet
{
public:
    explicit UCustomAutoDefineDataSet(bool flag = false);
    // The other set's items and flag; the flag argument is overwritten.
    UCustomAutoDefineDataSet(const UCustomAutoDefineDataSet& other, bool flag = false);
    UCustomAutoDefineDataSet& operator=(const UCustomAutoDefineDataSet& other) = default;
    virtual ~UCustomAutoDefineDataSet();

    void AddItem(const UCustomAutoDefineDataItem& item) { m_Items.push_back(item); }
    void ClearItem() { m_Items.clear(); }
    int Count() const { return static_cast<int>(m_Items.size()); }
    const UCustomAutoDefineDataItem& Item(int i) const { return m_Items[static_cast<size_t>(i)]; }
    bool GetFlag() const { return m_bFlag; }

private:
    std::vector<UCustomAutoDefineDataItem> m_Items;
    bool m_bFlag;
};
