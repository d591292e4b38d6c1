#pragma once

#include "GaugeworkExport.h"
#include "UComboBox.h"

#include <vector>

// A combo box of the breast mass findings whose list mixes single-choice
// rows with check-box rows, so that several lexicon values (margin,
// calcifications, skin changes) can be chosen at once. A check-box row
// leaves the list open and the other check-box rows chosen; a single-choice
// row clears every other choice and closes the list. The caption joins the
// captions of the chosen values with "\".
class GAUGEWORK_EXPORT UKeenBreastMassComboBox : public UComboBox
{
public:
    // Mailed to the parent after every handled click, wParam the row.
    static constexpr int MAIL_SELECTION_CHANGED = 16785420;

    UKeenBreastMassComboBox(UObject* parent, int id, short x, short y, short width, short height,
                            UCtrlAbstractFactory* factory = nullptr);
    ~UKeenBreastMassComboBox() override;

    // Values that go with others: margins 27..30, calcifications 100..102,
    // skin changes 50..51.
    static bool IsMultiChoiceValue(int n_value);

    void OpenList(bool b_select_text) override;
    void OnListItemSelected(int n_row) override;

    void RefreshCaption();
    void UpdateSelectionFromList();
    // The values of the chosen rows, in selection order.
    std::vector<int> GetSelectedValues();
    // The chosen row indexes.
    const std::vector<int>& GetSelection() const { return m_vecSelection; }
    // Replaces the chosen rows (no caption change; RefreshCaption does it).
    void SetSelection(const std::vector<int>& vec_rows) { m_vecSelection = vec_rows; }

private:
    bool IsMultiChoiceRow(int n_row);
    bool IsChosen(int n_row) const;

    std::vector<int> m_vecSelection;
};

// Chooses the rows of the values of one finding item in the combo and
// refreshes its caption: margin (9046) row 1 for "Circumscribed" (26) and
// v - 24 for the others; skin changes (9054) v - 49; calcifications (9061)
// v - 99, the blank row 0 when none is left. The "none" codes (-1, 0xFFFF,
// and 0 for skin changes, -0xFFFF and -0x10000 for calcifications) choose
// no row.
GAUGEWORK_EXPORT void SetMultiSelection(UKeenBreastMassComboBox* p_combo, int n_item, const std::vector<int>& vec_values);
