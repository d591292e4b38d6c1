/*
 * Declares the heart rate dialog, whose OnOK takes the edit's number into m_nValue for the caller
 * to read through GetInputInt.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UMeasMenuInputDlg.h"

class UButton;
class UEnterRequestEditText;

// Asks a heart rate of 1 to 999 bpm, typed or stepped with an up-down
// control.
class GAUGEWORK_EXPORT UHRMenuInputDlg : public UMeasMenuInputDlg
{
public:
    static constexpr int s_nWidth = 335;
    static constexpr int s_nHeight = 200;
    static constexpr int s_nEditId = 0x4001;
    static constexpr int s_nUpDownId = 0x4000;
    static constexpr int s_nMessageManagerId = 0x1000001;
    static constexpr int s_nMsgScrollEnd = 5556;

    UHRMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y);
    ~UHRMenuInputDlg() override;

    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void OnOK() override;
    void Paint(UPainter* p_painter) override;
    int GetInputInt() override { return m_nValue; }

    UEnterRequestEditText* GetEdit() const { return m_pEdit; }

private:
    UEnterRequestEditText* m_pEdit = nullptr;
    // Both limits feed the edit's verifier and the clamp of the up-down steps, so typing and
    // stepping share one range.
    int m_nMin = 1;
    int m_nMax = 999;
    UButton* m_pOkBtn = nullptr;
    UButton* m_pCancelBtn = nullptr;
    // Starts at 0, below m_nMin, so it differs from a heart rate within the range.
    int m_nValue = 0;
};
