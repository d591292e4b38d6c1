/*
 * Keeps the last confirmed answer, so that reopening the dialog offers it again through
 * GetInitValue; subclasses supply the ruler type.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UMeasMenuInputController.h"

#include <cstdint>

// A PW checklist answered in the input dialog; the answer is one int.
class GAUGEWORK_EXPORT UPwChecklistInputController : public UMeasMenuInputController
{
public:
    static constexpr int32_t s_nOutput = 68;
    static constexpr int32_t s_nUnit = 13000;
    static constexpr int32_t s_nValueType = 13;

    using UMeasMenuInputController::UMeasMenuInputController;
    ~UPwChecklistInputController() override;

    void NotifyResult() override;
    void GetInitValue(UMeasInputValue& value) const override;
    void OnInputFinished(bool b_confirmed, const UMeasInputValue& value) override;

    int GetChecklistValue() const { return m_nChecklistValue; }

private:
    // Stays 0 until a dialog is confirmed; 0 is also the answer for which no value is written.
    int m_nChecklistValue = 0;
};
