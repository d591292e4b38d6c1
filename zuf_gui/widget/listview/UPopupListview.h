#pragma once

#include "UListView.h"
#include "ZufGuiExport.h"

// The drop-down list of a combo box; in thumbnail mode it shows a grid of
// rows with a fixed number of columns.
class ZUF_GUI_EXPORT UPopupListview : public UListView
{
public:
    UPopupListview(UObject* parent, int id, short x, short y, short width, short height,
                   UCtrlAbstractFactory* factory);
    ~UPopupListview() override;

    int GetType() const override { return 90; }
    // Columns per row in thumbnail mode.
    int GetColumnNum() const { return m_nColumnNum; }
    void SetColumnNum(int columns) { m_nColumnNum = columns; }

private:
    int m_nColumnNum = 1;
};
