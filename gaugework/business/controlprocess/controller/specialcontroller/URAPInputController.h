#pragma once

#include "GaugeworkExport.h"
#include "UMeasMenuInputController.h"

class UDBMeasManage;

// The right atrial pressure typed in: kept in the patient record of the
// measurement store and shown through the item's definition tree. A
// cancelled dialog records -2 and still finishes the item.
class GAUGEWORK_EXPORT URAPInputController : public UMeasMenuInputController
{
public:
    static constexpr int s_nCancelled = -2;
    static constexpr int32_t s_nMsgRecalculate = 5435;
    static constexpr int32_t s_nReqTravelTree = 26552;

    using UMeasMenuInputController::UMeasMenuInputController;
    ~URAPInputController() override;

    void HandleSyncMessage(UMessage* p_msg) override;
    RULER_TYPE GetRuler() override;
    bool IsValidValue(int n_value) override;
    void GetInitValue(UMeasInputValue& value) const override;
    void OnInputFinished(bool b_confirmed, const UMeasInputValue& value) override;

private:
    // The store's RAP, or -1 (after an assertion) without a store.
    static int ReadStoredRAP();
};
