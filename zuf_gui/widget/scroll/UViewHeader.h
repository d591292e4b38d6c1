#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <vector>

// The row of column titles above a view (widget type 3): one title per
// column and their widths.
class ZUF_GUI_EXPORT UViewHeader : public UWidget
{
public:
    // Header button i has id ID_BUTTON_BEGIN + i, divider i ID_BOLT_BEGIN + i.
    static constexpr int ID_BUTTON_BEGIN = 0x8000;
    static constexpr int ID_BOLT_BEGIN = 0x8010;

    UViewHeader(UObject* parent, int id, short x, short y, short width, short height);
    ~UViewHeader() override;

    int GetType() const override { return 3; }
    int GetColumnCount() const { return static_cast<int>(m_Widths.size()); }
    void SetColumns(const std::vector<int>& widths) { m_Widths = widths; }
    // 0 for a column the header lacks.
    int GetColumnWidth(int column) const;

private:
    std::vector<int> m_Widths;
};
