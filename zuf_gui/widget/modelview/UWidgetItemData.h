#pragma once

#include "UVariant.h"
#include "ZufGuiExport.h"

// One value a tree node stores in a column, under its role key.
class ZUF_GUI_EXPORT UWidgetItemData
{
public:
    UWidgetItemData() = default;
    UWidgetItemData(int role, const UVariant& value) : m_nRole(role), m_Value(value) {}
    UWidgetItemData(const UWidgetItemData& other) = default;
    UWidgetItemData& operator=(const UWidgetItemData& other) = default;
    virtual ~UWidgetItemData() = default;

    int m_nRole = -1;
    UVariant m_Value;
};
