#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"

class UButton;
class UEditText;
struct UChildMessage;

// The LVOT diameter the Keen VTI results use, typed in cm and saved straight
// into the current measurement store (as item "CAR.LVOT.Diam"). Without a
// store nothing is shown or saved.
class GAUGEWORK_EXPORT UMeasKeenVTILVOTDiamInputDlg : public UBaseDialog
{
public:
    static constexpr const char* s_szItemName = "CAR.LVOT.Diam";
    static constexpr int32_t s_nUnitCm = 3001;

    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UMeasKeenVTILVOTDiamInputDlg(int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UMeasKeenVTILVOTDiamInputDlg() override;
    UMeasKeenVTILVOTDiamInputDlg(const UMeasKeenVTILVOTDiamInputDlg&) = delete;
    UMeasKeenVTILVOTDiamInputDlg& operator=(const UMeasKeenVTILVOTDiamInputDlg&) = delete;

    bool OnButtonPressed(UChildMessage* p_msg);
    UEditText* GetEdit() const { return m_pDiamEdit; }

protected:
    void init();
    void OnOKBtn();
    void OnCancelBtn();

private:
    friend class UMeasKeenVTILVOTDiamInputDlg_UIBuilder;

    UButton* m_pOkBtn = nullptr;
    UButton* m_pCancelBtn = nullptr;
    UEditText* m_pDiamEdit = nullptr;
};
