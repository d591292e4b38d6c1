#pragma once

#include "UStringArray.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <vector>

class UListView;

// The row-number column at the left edge of a list view: labels 1, 2, 3 ...
// as high as the view's rows, scrolled with them. Its optional head cell
// "-/+" opens a pop-up of the view's column titles with check boxes; when
// the pop-up closes, the view learns the new column visibility (request
// 0x10020BC, lParam a std::vector<bool>*, one bit per column).
class ZUF_GUI_EXPORT UViewNumberWidget : public UWidget
{
public:
    enum : int
    {
        ID_HEADER = 0x8000,
        REQ_COLUMN_VISIBILITY = 0x10020BC,
    };

    UViewNumberWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UViewNumberWidget() override;

    // A press on the head cell opens or closes the column chooser; presses
    // of other children are dropped.
    void HandleChildRequest(UChildMessage* request) override;

    void CreateHeaderPanel(int height);
    void CreateNumberPanel(int itemHeight, int count);
    void AddNumberItem();
    void RemoveNumberItem();
    // The view passes the y of its first row, relative to this widget.
    void ScrollNumberPanel(int y);
    void SetHeaderInfo(short count, const UStringArray* titles, const std::vector<bool>* selects);
    void SetItemSelects(short count, const std::vector<bool>* selects);
    void ShowCellSelectList();

    UWidget* GetHeaderPanel() const { return m_pHeaderPanel; }
    UWidget* GetNumberPanel() const { return m_pNumberPanel; }
    UWidget* GetLineWidget() const { return m_pLine; }
    UListView* GetSelectList() const { return m_pSelectList; }
    const std::vector<UWidget*>& GetNumberItems() const { return m_NumberItems; }
    const std::vector<bool>& GetItemSelects() const { return m_vItemSelects; }
    int GetItemHeight() const { return m_nItemHeight; }

private:
    // Stores the chooser's choice, tells the view when it changed, and
    // deletes the chooser.
    void CloseCellSelectList();

    int m_nItemHeight = 0;
    UListView* m_pSelectList = nullptr;
    UWidget* m_pLine = nullptr;
    UWidget* m_pHeaderPanel = nullptr;
    UWidget* m_pNumberPanel = nullptr;
    UStringArray m_Titles;
    std::vector<bool> m_vItemSelects;
    std::vector<UWidget*> m_NumberItems;
};
