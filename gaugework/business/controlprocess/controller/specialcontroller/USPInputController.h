#pragma once

#include "GaugeworkExport.h"
#include "UMeasMenuInputController.h"

#include <string>

// An ankle or brachial systolic pressure typed in. The dialog is handed the
// item id; another controller of the same item is replaced.
class GAUGEWORK_EXPORT USPInputController : public UMeasMenuInputController
{
public:
    static constexpr int32_t s_nOutput = 77;
    static constexpr int32_t s_nUnit = 4002;
    static constexpr int32_t s_nValueType = 16;

    using UMeasMenuInputController::UMeasMenuInputController;
    ~USPInputController() override;

    void NotifyResult() override;
    RULER_TYPE GetRuler() override;
    void GetInitValue(UMeasInputValue& value) const override;
    void OnInputFinished(bool b_confirmed, const UMeasInputValue& value) override;

    // The side prefix and the pressure name of the dialog.
    std::string GetDialogTitle();
};
