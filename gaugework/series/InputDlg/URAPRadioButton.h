#pragma once

#include "GaugeworkExport.h"
#include "URadioButton.h"

class UEnterRequestEditText;
class ULabel;

// The last choice of the RAP and aliasing-velocity dialogs: a radio button
// that holds an edit for a typed value (0 to 50 by default) and its unit.
class GAUGEWORK_EXPORT URAPRadioButton : public URadioButton
{
public:
    static constexpr int s_nEditId = 0x4201;
    static constexpr int s_nUnitLabelId = 0x4202;
    static constexpr int s_nReqEditFocus = 0x1002053;

    URAPRadioButton(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~URAPRadioButton() override;
    URAPRadioButton(const URAPRadioButton&) = delete;
    URAPRadioButton& operator=(const URAPRadioButton&) = delete;

    // The edit asking for the focus is raised to the parent as the radio
    // button's request.
    void HandleChildRequest(UChildMessage* p_request) override;

    UEnterRequestEditText* GetEdit() const { return m_pEdit; }
    ULabel* GetUnitLabel() const { return m_pUnitLabel; }

private:
    UEnterRequestEditText* m_pEdit = nullptr;
    ULabel* m_pUnitLabel = nullptr;
};
