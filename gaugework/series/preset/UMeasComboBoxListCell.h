#pragma once

#include "GaugeworkExport.h"
#include "UListCell.h"

#include <cstdint>
#include <string>
#include <vector>

class UComboBox;

// A list cell that shows a value as text and, while the list has it
// active, holds a combo box over itself with the owner's entries; a choice
// asks the list's parent with 0x100200C (row index in the high, cell index
// in the low 16 bits of lParam) and ends the edit on deactivation.
class GAUGEWORK_EXPORT UMeasComboBoxListCell : public UListCell
{
public:
    static constexpr int kComboId = 0x7001;
    static constexpr int REQ_VALUE_CHANGED = 0x100200C;

    struct Entry
    {
        std::string strText; // translated already
        int nPos = -1;       // -1 appends
        int32_t nValue = 0;  // the combo's item data
        const char* szIcon = nullptr;
        unsigned nMaskColor = 0;
        // Shown as the cell's text when it is the value, never offered.
        bool bHidden = false;
    };

    explicit UMeasComboBoxListCell(UListItem* row);
    ~UMeasComboBoxListCell() override;
    UMeasComboBoxListCell(const UMeasComboBoxListCell&) = delete;
    UMeasComboBoxListCell& operator=(const UMeasComboBoxListCell&) = delete;

    void Activate(short x, short y, short width, short height, UMessage* msg) override;
    void Deactivate() override;
    bool HandleChildMessage(UChildMessage* mail) override;

    // The value shown from outside: with a combo open only its selection
    // follows; otherwise value and text (when one is given) are taken.
    void SetValue(int32_t n_value, const char* sz_text);
    // Filled by the owner before the cell is activated.
    void AddEntry(Entry entry) { m_vecEntries.push_back(std::move(entry)); }
    const std::vector<Entry>& GetEntries() const { return m_vecEntries; }

    UComboBox* GetComboBox() const { return m_pCombo; }
    int32_t GetValue() const { return m_nValue; }
    int32_t GetOldValue() const { return m_nOldValue; }
    // The open combo's selected value, else the cell's value.
    int32_t GetChosenValue() const;
    // Value and text together, without a combo (the owner's first fill).
    void InitValue(int32_t n_value, const char* sz_text);
    short GetLastX() const { return m_nX; }
    short GetLastY() const { return m_nY; }

private:
    UComboBox* m_pCombo = nullptr;
    std::vector<Entry> m_vecEntries;
    short m_nX = -1;
    short m_nY = -1;
    int32_t m_nValue = 0;
    int32_t m_nOldValue = 0;
};
