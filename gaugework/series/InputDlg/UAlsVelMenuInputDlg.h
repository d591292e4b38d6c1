#pragma once

#include "GaugeworkExport.h"
#include "UMeasMenuInputDlg.h"
#include "UMeasPresetPageTools.h"

class UButton;
class UEditText;
class UGroupBox;
class ULabel;
class URadioButton;
class URAPRadioButton;

// Asks a colour aliasing velocity: the top or the bottom aliasing velocity
// of the first colour image, or a typed value of 0 to below 501 cm/s (an
// empty edit gives -1.0, no value).
class GAUGEWORK_EXPORT UAlsVelMenuInputDlg : public UMeasMenuInputDlg
{
public:
    static constexpr int s_nWidth = 450;
    static constexpr int s_nHeight = 300;
    static constexpr int s_nEditChoice = 3;
    static constexpr int s_nMeasLayerId = 2469;
    static constexpr int s_nMsgAliasingVelocity = 26188;

    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UAlsVelMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y);
    ~UAlsVelMenuInputDlg() override;

    void OnOK() override;
    void OnCancel() override;
    void GetInputFloat(float& f_out) override { f_out = m_fValue; }

    bool OnButtonPressed(UChildMessage* p_msg);
    // A new selection of the group box (from any other sender: false).
    bool OnRadioSelected(UChildMessage* p_msg);

    UGroupBox* GetGroupBox() const { return m_pGroupBox; }
    URadioButton* GetTopChoice() const { return m_pTopRadio; }
    URadioButton* GetBottomChoice() const { return m_pBottomRadio; }
    URAPRadioButton* GetEditChoice() const { return m_pEditChoice; }

private:
    friend class UAlsVelMenuInputDlg_UIBuilder;

    // False (after the warning) for an invalid typed value.
    bool TakeChoice(bool b_warn);

    UButton* m_pCancelBtn = nullptr;
    UButton* m_pOkBtn = nullptr;
    UGroupBox* m_pGroupBox = nullptr;
    URadioButton* m_pTopRadio = nullptr;
    URadioButton* m_pBottomRadio = nullptr;
    URAPRadioButton* m_pEditChoice = nullptr;
    ULabel* m_pHintLabel = nullptr;
    UEditText* m_pEdit = nullptr;
    float m_fValue = -1.0f;
    float m_fTopVelocity = 0.0f;
    float m_fBottomVelocity = 0.0f;
};
