#pragma once

#include "HaldenExport.h"
#include "UColorChangableWidget.h"

#include <cstdint>
#include <vector>

class UTouchPadButton;

// A framed grid of selectable buttons, 157 pixels from column to column
// and 100 from row to row; it remembers which of them was selected last.
class HALDEN_EXPORT USelectableButtonGroup : public UColorChangableWidget
{
public:
    static constexpr int kType = 193;
    static constexpr int kColumnStep = 157;
    static constexpr int kRowStep = 100;
    static constexpr unsigned kBackground = 0x41422D;

    USelectableButtonGroup(UObject* parent, int id, int x, int y, int width, int height);
    ~USelectableButtonGroup() override;

    int GetType() const override { return kType; }
    UString GetWidgetType() override;
    void HandleChildRequest(UChildMessage* request) override;

    // Sizes the group for the grid and places the buttons (children of the
    // group) row by row; those beyond the grid are hidden for good.
    void SetItems(const std::vector<UTouchPadButton*>& items);
    void SetContainerSize(int rows, int columns);
    // Deletes every child.
    void ClearItems();

    UTouchPadButton* GetSelectedButton() const { return m_pSelected; }
    const std::vector<UTouchPadButton*>& GetItems() const { return m_Items; }
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nColumns; }

private:
    void InitItemsList();

    int32_t m_nRows = -1;
    int32_t m_nColumns = -1;
    UTouchPadButton* m_pSelected = nullptr;
    std::vector<UTouchPadButton*> m_Items;
};
