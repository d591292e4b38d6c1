#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UImage;
class UListCell;
class UListView;

// One row of a list view: its own text, icon and thumbnail, one cell per
// column, and the selection and highlight flags.
class ZUF_GUI_EXPORT UListItem
{
public:
    // count cells, cell i with texts[i] when texts are given.
    UListItem(int count, const char* const* texts);
    // No cells; text and tip become copies of the text.
    explicit UListItem(const char* text);
    UListItem(const UListItem&) = delete;
    UListItem& operator=(const UListItem&) = delete;
    virtual ~UListItem();

    virtual void SetIcon(const char* name, unsigned maskColour);

    // Takes the cell (owned).
    void InsertCell(UListCell* cell);
    // Null for a column the row has no cell of.
    UListCell* GetCell(short column) const;
    int GetCellNum() const { return static_cast<int>(m_Cells.size()); }
    bool IsLegalCellNum(short column) const { return column >= 0 && column < GetCellNum(); }
    // The sum of the widths of the visible columns left of the column.
    int GetCellXPosi(short column) const;
    // The view's item width and height; without a view the width is 0
    // (reported) and the height the layout value.
    int GetWidth() const;
    int GetHeight() const;
    // Not disabled and the view's current row.
    bool GetHasFocus() const;

    UListView* GetListView() const { return m_pListView; }
    void SetListView(UListView* view) { m_pListView = view; }
    const char* GetText() const { return m_bHasText ? m_Text.c_str() : nullptr; }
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
    // Nothing for a disabled row.
    void SetSelected(bool selected);
    bool IsDisabled() const { return m_bDisabled; }
    void SetDisabled(bool disabled) { m_bDisabled = disabled; }
    bool IsHeightLight() const { return m_bHighlighted; }
    // Nothing for a disabled row.
    void SetHeightLight(bool on);
    int64_t GetData() const { return m_nData; }
    void SetData(int64_t data) { m_nData = data; }
    bool GetTransparentToParent() const { return m_bTransparentToParent; }
    void SetTransparentToParent(bool transparent) { m_bTransparentToParent = transparent; }
    bool GetHasBorder() const { return m_bHasBorder; }
    void SetHasBorder(bool has) { m_bHasBorder = has; }

private:
    UListView* m_pListView = nullptr;
    std::vector<UListCell*> m_Cells;
    bool m_bSelected = false;
    bool m_bDisabled = false;
    std::string m_Text;
    bool m_bHasText = false;
    UImage* m_pThumbnail = nullptr;
    std::string m_IconName;
    unsigned m_nIconMaskColor = 0;
    int64_t m_nData = 0;
    std::string m_Tip;
    bool m_bHasTip = false;
    bool m_bHighlighted = false;
    bool m_bHasBorder = false;
    bool m_bTransparentToParent = false;
};
