#pragma once

#include "UListCell.h"
#include "ZufGuiExport.h"

#include <string>
#include <vector>

class UComboBox;

// A list cell chosen from a list of texts: activated, it opens a combo box
// over itself with its drop-down open; deactivated, the choice becomes the
// cell's text.
class ZUF_GUI_EXPORT UComboBoxListColumn : public UListCell
{
public:
    static constexpr int ID_COMBO_BOX = 28673;

    explicit UComboBoxListColumn(UListItem* row);
    ~UComboBoxListColumn() override;

    // The open combo box's caption while there is one.
    const char* GetText() override;
    // While a combo box is open only its caption changes.
    void SetText(const char* text) override;
    void Activate(short x, short y, short width, short height, UMessage* msg) override;
    void Deactivate() override;

    // Nothing for null or a text already held (byte for byte).
    void InsertString(const char* text);
    void Clear();
    const std::vector<std::string>& GetStrings() const { return mStrings; }
    UComboBox* GetComboBox() const { return m_pComboBox; }

private:
    UComboBox* m_pComboBox = nullptr;
    std::vector<std::string> mStrings;
};
