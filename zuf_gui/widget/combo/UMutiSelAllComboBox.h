#pragma once

#include "UMutiSelComboBox.h"
#include "ZufGuiExport.h"

// A multi-select combo box with one entry that stands for all entries:
// choosing it chooses every row, and choosing every other row chooses it.
// While it is chosen the caption is its caption.
class ZUF_GUI_EXPORT UMutiSelAllComboBox : public UMutiSelComboBox
{
public:
    UMutiSelAllComboBox(UObject* parent, int id, short x, short y, short width, short height,
                        UCtrlAbstractFactory* factory = nullptr);
    ~UMutiSelAllComboBox() override;

    void OnListItemSelected(int index) override;
    // The select-all caption among the captions chooses every entry; all
    // other entries' captions choose the select-all entry too (first).
    void SetMultSelFormatString(const std::vector<UString>& captions) override;
    void UpdateMultCaption() override;

    // -1: no select-all entry.
    void SetAllSelectedIndex(int index) { m_nAllSelIndex = index; }
    int GetAllSelectedIndex() const { return m_nAllSelIndex; }

private:
    // Every row checked and selected, or none; needs an open list.
    void SetListItemAllSelected(bool selected);

    int m_nAllSelIndex = -1;
};
