#pragma once

#include "UMXComboBox.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <vector>

// An MX combo box whose list shows a check box in front of every row and
// keeps a set of chosen entries. A row click toggles the row, tells the
// parent (0x100200C with the row) and keeps the list open. The caption is
// the first chosen entry's, followed by " +" when more are chosen.
class ZUF_GUI_EXPORT UMutiSelComboBox : public UMXComboBox
{
public:
    UMutiSelComboBox(UObject* parent, int id, short x, short y, short width, short height,
                     UCtrlAbstractFactory* factory = nullptr);
    ~UMutiSelComboBox() override;

    // The list's rows become check-box rows, the chosen ones checked.
    void OpenList(bool selectAll) override;
    void OnListItemSelected(int index) override;
    // Appends the entries of the captions (not cleared first) and updates
    // the caption.
    virtual void SetMultSelFormatString(const std::vector<UString>& captions);
    virtual void UpdateMultCaption();

    // The captions of the chosen entries, in the order chosen.
    std::vector<UString> GetMultSelFormatString() const;
    bool HasSelected() const { return !m_SelItems.empty(); }
    // Empties the choice; the caption stays.
    void ClearAllSel() { m_SelItems.clear(); }
    const std::vector<int>& GetSelItems() const { return m_SelItems; }

protected:
    // The choice becomes the list's selected rows.
    void SetMultCurSel();
    // The caption of entry i; empty for an index outside the entries.
    std::string EntryCaption(int index) const;
    std::vector<int>& SelItems() { return m_SelItems; }

private:
    std::vector<int> m_SelItems;
};
