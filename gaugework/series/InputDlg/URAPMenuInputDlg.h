#pragma once

#include "GaugeworkExport.h"
#include "UMeasMenuInputDlg.h"
#include "UMeasPresetPageTools.h"

class UButton;
class UGroupBox;
class URadioButton;
class URAPRadioButton;

// Asks a right atrial pressure: one of 0, 5, 10 and 15 mmHg, or a typed
// value of 0 to 50 (an empty edit gives -1, no value). The encoder moves
// the choice cyclically and its press accepts.
class GAUGEWORK_EXPORT URAPMenuInputDlg : public UMeasMenuInputDlg
{
public:
    static constexpr int s_nWidth = 450;
    static constexpr int s_nHeight = 300;
    static constexpr int s_nChoiceNum = 5;
    static constexpr int s_nMsgEncoderPress = 0x1001109;
    static constexpr int s_nMsgEncoderTurn = 0x100100D;

    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    URAPMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y, int n_initial_rap);
    ~URAPMenuInputDlg() override;

    void HandleMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void OnOK() override;
    void OnCancel() override;
    int GetInputInt() override { return m_nValue; }

    bool OnButtonPressed(UChildMessage* p_msg);
    // A new selection of the group box (from any other sender: false).
    bool OnRadioSelected(UChildMessage* p_msg);

    UGroupBox* GetGroupBox() const { return m_pGroupBox; }
    URAPRadioButton* GetEditChoice() const { return m_pEditChoice; }

private:
    friend class URAPMenuInputDlg_UIBuilder;

    void SetChoiceValue(int n_choice);
    void ReadEditValue();
    void AcceptChoice();
    int SelectedChoice();

    UButton* m_pCancelBtn = nullptr;
    UButton* m_pOkBtn = nullptr;
    UGroupBox* m_pGroupBox = nullptr;
    URadioButton* m_apChoice[4] = {};
    URAPRadioButton* m_pEditChoice = nullptr;
    int m_nValue = -1;
};
