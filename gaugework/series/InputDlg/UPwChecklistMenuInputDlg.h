#pragma once

#include "GaugeworkExport.h"
#include "UMeasMenuInputDlg.h"

#include <utility>
#include <vector>

class UButton;
class UCheckBox;
class UComboBox;

// Asks the flags of a PW checklist (vein, aneurysm or fluid: types 1, 2 and
// 4). "NA" is checked exactly when no other flag is. An item whose
// operation has a position gets a combo box of its positions; a chosen
// position is stored at once.
class GAUGEWORK_EXPORT UPwChecklistMenuInputDlg : public UMeasMenuInputDlg
{
public:
    static constexpr int s_nWidth = 550;
    static constexpr int s_nHeight = 320;
    static constexpr int s_nComboId = 0x4001;
    static constexpr int s_nFirstBoxId = 0x4100;
    static constexpr int s_nExclusiveFlag = 256;
    static constexpr int32_t s_nPositionParam = 22;
    static constexpr int s_nPositionCategory = 12;
    static constexpr int s_nMsgRunningParent = 5436;
    static constexpr int s_nMsgFunctionOfPath = 5453;
    static constexpr int s_nMsgFunctionSelection = 0x1000017;

    UPwChecklistMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y);
    ~UPwChecklistMenuInputDlg() override;

    void BuildChecklist(int32_t n_item_id, int n_ruler_type);

    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void OnOK() override;
    int GetInputInt() override { return m_nValue; }

    // (flag value, box) in list order.
    const std::vector<std::pair<int, UCheckBox*>>& GetEntries() const { return m_vecEntries; }
    UComboBox* GetPositionCombo() const { return m_pPositionCombo; }
    int GetChecklistType() const { return m_nChecklistType; }

private:
    void LayoutCheckBoxes();
    void OnEntryToggled(UCheckBox* p_box);

    UCheckBox* m_pExclusive = nullptr;
    std::vector<std::pair<int, UCheckBox*>> m_vecEntries;
    UButton* m_pOkBtn = nullptr;
    UButton* m_pCancelBtn = nullptr;
    UComboBox* m_pPositionCombo = nullptr;
    int32_t m_nItemId = 0;
    int m_nChecklistType = -1;
    int m_nValue = 0;
};
