#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UImage;
class UListCell;
class UListView;
struct UMessage;

// One row of a list view: its own text, icon and thumbnail, one cell per
// column, and the selection and highlight flags. A disabled row ignores
// selection, highlight and the mouse.
class ZUF_GUI_EXPORT UListItem
{
public:
    // count cells, cell i with texts[i] when texts are given.
    UListItem(int count, const char* const* texts);
    // No cells; text and tip become copies of the text.
    explicit UListItem(const char* text);
    UListItem(const UListItem&) = delete;
    UListItem& operator=(const UListItem&) = delete;
    // Deactivates and deletes the cells; a view whose mouse habitat row
    // this was forgets it.
    virtual ~UListItem();

    // Stores the icon and marks the view's content for resizing.
    virtual void SetIcon(const char* name, unsigned maskColour);
    // StringCompare of the rows' own texts in the view's font.
    virtual bool LessThan(const UListItem* other);

    // A copy with plain cells of the same texts, icons and alignments
    // (whatever the source cells' kinds), in no view, not selected.
    UListItem* Clone() const;
    // Takes the cell (owned).
    void InsertCell(UListCell* cell);
    // Removes and deletes the last cell (nothing without cells).
    void RemoveLastCell();
    // Null for a column the row has no cell of.
    UListCell* GetCell(short column) const;
    int GetCellNum() const { return static_cast<int>(m_Cells.size()); }
    bool IsLegalCellNum(short column) const { return column >= 0 && column < GetCellNum(); }
    // The cell's column, -1 for a cell of another row.
    int GetCellIndex(const UListCell* cell) const;
    UListCell* GetCurCell() const { return m_pCurCell; }
    // The sum of the widths of the visible columns left of the column.
    int GetCellXPosi(short column) const;
    // The view's item width and height; without a view the width is 0
    // (reported) and the height the layout value.
    int GetWidth() const;
    int GetHeight() const;
    // An enabled row in a view sets the height of every row of the view.
    void SetHeight(short height);
    // Not disabled and the view's current row.
    bool GetHasFocus() const;

    UListView* GetListView() const { return m_pListView; }
    void SetListView(UListView* view) { m_pListView = view; }
    const char* GetText() const { return m_bHasText ? m_Text.c_str() : nullptr; }
    // Marks the view's content for resizing.
    void SetText(const char* text);
    const char* GetTip() const { return m_bHasTip ? m_Tip.c_str() : nullptr; }
    void SetTip(const char* tip);
    // The icon of the icon name; null without a name.
    const UImage* GetIcon() const;
    const char* GetIconName() const { return m_IconName.c_str(); }
    unsigned GetIconMaskColor() const { return m_nIconMaskColor; }
    void SetIconMaskColor(unsigned colour) { m_nIconMaskColor = colour; }
    // The picture shown in thumbnail mode; may be null.
    UImage* GetThumbPicture() const { return m_pThumbnail; }
    // Adopts the picture; the old one is deleted.
    void SetThumbPicture(UImage* picture);
    bool IsSelected() const { return m_bSelected; }
    // Nothing for a disabled row or no change; a deselected row deactivates
    // its current cell; the row is repainted and the view's select column
    // follows.
    void SetSelected(bool selected);
    // As SetSelected, repainted as row `index`, the select column left to
    // the caller (the provider changing every row).
    void SetSelectedFromAll(bool selected, int index);
    // Nothing for a disabled row.
    void ToggleSelect();
    bool IsDisabled() const { return m_bDisabled; }
    // Passed on to every cell when it changes.
    void SetDisabled(bool disabled);
    bool IsHeightLight() const { return m_bHighlighted; }
    // Nothing for a disabled row or no change; repaints the row.
    void SetHeightLight(bool on);
    // Deactivates every cell.
    void Deactivate();
    // The sort order of the view: the cells of its sort column (a row
    // lacking that cell sorts first), or the rows' texts without cells.
    bool CompareWith(UListItem* other);
    // A click on the row in details mode: the cell under the click becomes
    // current and takes it.
    void MouseLBDown(short y, UMessage* msg);
    // The cell under screen x becomes the hovered cell.
    void MouseMove(int x, short y);
    void OnMouseIn();
    // The hovered cell is told and forgotten.
    void OnMouseOut();

    int64_t GetData() const { return m_nData; }
    void SetData(int64_t data) { m_nData = data; }
    bool GetListItemLoaded() const { return m_bLoaded; }
    void SetListItemLoaded(bool loaded) { m_bLoaded = loaded; }
    int64_t GetIndexData() const { return m_nIndexData; }
    void SetIndexData(int64_t data) { m_nIndexData = data; }
    bool GetTransparentToParent() const { return m_bTransparentToParent; }
    void SetTransparentToParent(bool transparent) { m_bTransparentToParent = transparent; }
    bool GetHasBorder() const { return m_bHasBorder; }
    void SetHasBorder(bool has) { m_bHasBorder = has; }
    bool GetActiveGroup() const { return m_bActiveGroup; }
    void ActiveGroup(bool active) { m_bActiveGroup = active; }

private:
    void Repaint(int index);

    UListView* m_pListView = nullptr;
    std::vector<UListCell*> m_Cells;
    bool m_bSelected = false;
    bool m_bDisabled = false;
    UListCell* m_pCurCell = nullptr;
    std::string m_Text;
    bool m_bHasText = false;
    UImage* m_pThumbnail = nullptr;
    std::string m_IconName;
    unsigned m_nIconMaskColor = 0;
    int64_t m_nData = 0;
    std::string m_Tip;
    bool m_bHasTip = false;
    UListCell* m_pHoveredCell = nullptr;
    bool m_bHighlighted = false;
    bool m_bLoaded = false;
    int64_t m_nIndexData = -1;
    bool m_bHasBorder = false;
    bool m_bActiveGroup = false;
    bool m_bTransparentToParent = false;
};
