#pragma once

#include "GaugeworkExport.h"
#include "UMeasMenuInputDlg.h"

#include <string>

class UButton;
class UEnterRequestEditText;

// Asks an ankle or brachial systolic pressure of 0 to 750 mmHg for a
// measurement item; the title names the side the measurement is on.
class GAUGEWORK_EXPORT USPMenuInputDlg : public UMeasMenuInputDlg
{
public:
    static constexpr int s_nWidth = 400;
    static constexpr int s_nHeight = 200;
    static constexpr int s_nEditId = 0x4001;
    // The operation parameter that says the measurement has a side.
    static constexpr int32_t s_nSideParam = 2;

    USPMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y, int32_t n_item_id);
    ~USPMenuInputDlg() override;

    void HandleChildRequest(UChildMessage* p_request) override;
    void OnOK() override;
    void Paint(UPainter* p_painter) override;
    int GetInputInt() override { return m_nValue; }

    UEnterRequestEditText* GetEdit() const { return m_pEdit; }
    const std::string& GetCaptionOfOperation() const { return m_strCaption; }

private:
    void BuildSPTitle(int32_t n_item_id);

    UEnterRequestEditText* m_pEdit = nullptr;
    UButton* m_pOkBtn = nullptr;
    UButton* m_pCancelBtn = nullptr;
    std::string m_strCaption;
    int m_nValue = 0;
};
