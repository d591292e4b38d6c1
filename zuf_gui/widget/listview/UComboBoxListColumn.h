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
    // A copy has its own copies of the choices and the last opening place;
    // the combo box of an active cell stays with its owner.
    UComboBoxListColumn(const UComboBoxListColumn& other);
    UComboBoxListColumn& operator=(const UComboBoxListColumn& other);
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
    // Where the combo box was last opened; -1 before the first time.
    short GetLastX() const { return mLastX; }
    short GetLastY() const { return mLastY; }

private:
    UComboBox* m_pComboBox = nullptr;
    std::vector<std::string> mStrings;
    short mLastX = -1;
    short mLastY = -1;
};
