#pragma once

#include "UModelIndex.h"
#include "ZufGuiExport.h"

// One row of a list control: the model index it shows.
class ZUF_GUI_EXPORT UListControlItem
{
public:
    UListControlItem() = default;
    explicit UListControlItem(const UModelIndex& index) : m_Index(index) {}
    UListControlItem(const UListControlItem&) = default;
    UListControlItem& operator=(const UListControlItem&) = default;
    virtual ~UListControlItem() = default;

    const UModelIndex& GetIndex() const { return m_Index; }

private:
    UModelIndex m_Index;
};
