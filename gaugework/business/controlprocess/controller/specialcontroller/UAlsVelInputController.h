/*
 * Ties the menu input steps to one float that starts empty, is offered as the initial value and is
 * replaced on confirmation.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UMeasMenuInputController.h"

#include <cstdint>

// The ALS velocity typed in, as a float; -1.0 stands for no value.
class GAUGEWORK_EXPORT UAlsVelInputController : public UMeasMenuInputController
{
public:
    static constexpr int32_t s_nOutput = 32;
    static constexpr int32_t s_nUnit = 5002;
    static constexpr int32_t s_nValueType = 16;
    static constexpr float s_fNoValue = -1.0f;
    // Half-width of the band around s_fNoValue, so -1.0000005 still counts as empty.
    static constexpr float s_fNoValueTolerance = 0.000001f;

    using UMeasMenuInputController::UMeasMenuInputController;
    ~UAlsVelInputController() override;

    void NotifyResult() override;
    RULER_TYPE GetRuler() override;
    void GetInitValue(UMeasInputValue& value) const override;
    void OnInputFinished(bool b_confirmed, const UMeasInputValue& value) override;

    float GetVelocity() const { return m_fVelocity; }

private:
    // Starts equal to s_fNoValue; keep the two the same.
    float m_fVelocity = -1.0f;
};
