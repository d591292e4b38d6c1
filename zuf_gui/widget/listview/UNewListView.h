#pragma once

#include "UAbstractItemView.h"
#include "UViewItemStyleOption.h"
#include "ZufGuiExport.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class UAbstractNewListViewUserDataLoadStrategy;

// The model-based list: the rows of one model column, shown as a plain
// list (icon and text) or as a grid of thumbnails.
class ZUF_GUI_EXPORT UNewListView : public UAbstractItemView
{
public:
    // Items fill columns top to bottom (0) or rows left to right (1).
    enum ULayoutType : int
    {
        HorizontalLayout = 0,
        VerticalLayout = 1,
    };
    enum ViewMode : int
    {
        ListMode = 0,
        IconMode = 1,
    };
    // Page-wise (1) or item-wise (0) scrolling.
    enum UIncrementType : int
    {
        ItemIncrement = 0,
        PageIncrement = 1,
    };
    // The slots of the thumbnail image-name table.
    static constexpr int ThumbnaiClipCount = 25;
    // The gap between an item's icon and its text in list mode.
    static constexpr int mIconTextMargin = 2;

    UNewListView(UObject* parent, int id, short x, short y, short width, short height,
                 UCtrlAbstractFactory* factory);
    ~UNewListView() override;

    int GetType() const override { return 57; }
    bool IsEmpty() override;
    int GetContentSizeX() override;
    int GetContentSizeY() override;

    int GetViewMode() const { return m_eViewMode; }
    void SetViewMode(ViewMode mode) { m_eViewMode = mode; }
    int GetShowMode() const { return m_nShowMode; }
    void SetShowMode(int mode) { m_nShowMode = mode; }
    int GetIncrementType() const { return m_eIncrementType; }
    void SetIncrementType(UIncrementType type) { m_eIncrementType = type; }
    int GetLayoutType() const { return m_eLayoutType; }
    void SetLayoutType(ULayoutType type) { m_eLayoutType = type; }
    bool IsWrapping() const { return m_bWrapping; }
    void SetWrapping(bool wrapping) { m_bWrapping = wrapping; }
    int GetModelColumn() const { return m_nModelColumn; }
    void SetModelColumn(int column) { m_nModelColumn = column; }
    short ItemHeight() const { return m_nItemHeight; }
    void SetItemHeight(short height) { m_nItemHeight = height; }
    short ItemWidth() const { return m_nItemWidth; }
    void SetItemWidth(short width) { m_nItemWidth = width; }
    short GetThumbBorderXIndent() const { return m_nThumbBorderXIndent; }
    void SetThumbBorderXIndent(short indent) { m_nThumbBorderXIndent = indent; }
    short GetThumbBorderYIndent() const { return m_nThumbBorderYIndent; }
    void SetThumbBorderYIndent(short indent) { m_nThumbBorderYIndent = indent; }
    int GetAttendedItem() const { return m_nAttendItem; }
    void SetAttendedItem(int item) { m_nAttendItem = item; }
    int GetCurrentItem() const { return m_nCurItem; }
    void SetCurrentItem(int item) { m_nCurItem = item; }

    // The first row on screen and how far it is scrolled out of view.
    void GetFirstVisibleRowIndex(int& row, int& offset) const;
    void SetFirstVisibleRowIndex(int row, int offset);
    bool IsRowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);
    // The number of rows shown: the model's rows under the root less the
    // hidden ones; 0 without a model.
    int ViewRowCount() const;
    // The position of the index's row among the shown rows; -1 when the
    // row is hidden or not a row of this view.
    int ViewIndex(const UModelIndex& index) const;
    // The state of an item (position among the shown rows): selected,
    // attended, current of a focused view; the view's font; cut texts.
    UViewItemStyleOption ItemStyleOption(int item) const;
    // Slot 0..24; empty outside.
    const char* GetThumbnaiClipPasteImgName(int slot) const;
    void SetThumbnaiClipPasteImgName(int slot, const char* name);
    // Owned; the old one is deleted.
    void SetUserDataLoadStrategy(UAbstractNewListViewUserDataLoadStrategy* strategy);
    UAbstractNewListViewUserDataLoadStrategy* GetUserDataLoadStrategy() const { return m_pUserDataLoadStrategy; }

private:
    // The model row of a position among the shown rows; -1 when none.
    int ModelRowOf(int item) const;

    ViewMode m_eViewMode = ListMode;
    int m_nShowMode = 0;
    UIncrementType m_eIncrementType = PageIncrement;
    ULayoutType m_eLayoutType = VerticalLayout;
    bool m_bWrapping = true;
    int m_nModelColumn = -1;
    std::vector<int> m_HiddenRows;
    short m_nItemHeight;
    short m_nItemWidth = -1;
    int m_nAttendItem = -1;
    int m_nCurItem = -1;
    short m_nThumbBorderXIndent = -1;
    short m_nThumbBorderYIndent = -1;
    std::array<std::string, ThumbnaiClipCount> m_ClipPasteImgNames;
    UAbstractNewListViewUserDataLoadStrategy* m_pUserDataLoadStrategy = nullptr;
    int m_nFirstVisibleRow = 0;
    int m_nFirstVisibleOffset = 0;
};
