#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>
#include <memory>

class UBaseMeasItemDefEx;
class UCalcItemDefEx;
class UMeasResultGroup;
struct UMeasInputValue;

// The step controller of an item whose value is typed into an input dialog
// instead of measured with a ruler. The item's first start is deferred
// through the message loop; the next start opens the dialog once, and the
// confirmed value becomes the item's result.
class GAUGEWORK_EXPORT UMeasMenuInputController : public UMeasStepController
{
public:
    // The study restarts its current item from the message loop.
    static constexpr int32_t s_nMsgRestartItem = 26159;
    static constexpr int32_t s_nManagerId = 2471;
    static constexpr int32_t s_nMsgResultsRefreshed = 5376;
    static constexpr int32_t s_nMsgDialogClosed = 5542;
    static constexpr int32_t s_nMsgResultGroup = 5421;
    static constexpr int32_t s_nReqItemFinished = 26523;
    static constexpr int32_t s_nReqRegisterResults = 26561;
    static constexpr int32_t s_nReqNotifyChain = 26557;
    // The special-controller kind of a menu-input frame record.
    static constexpr int32_t s_nMenuInputKind = 6;
    // The definition manager's built-in operation.
    static constexpr int32_t s_nBuiltInOpId = 101;

    UMeasMenuInputController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                             int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                             bool b_root, CALCITEMMEASMETHOD e_method);
    ~UMeasMenuInputController() override;

    UMeasMenuInputController(const UMeasMenuInputController&) = delete;
    UMeasMenuInputController& operator=(const UMeasMenuInputController&) = delete;

    bool IsCompleted() override;
    void NotifyResult() override;
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;
    bool IsMenuInput() override;
    bool Start() override;
    bool IsNoRelativeRuler() override;
    bool HasFinishedRuler() override;
    bool IsValidMeas() override;
    bool IsVisibleMeas() override;
    void GetRulerInfo(URulerInfo& info) override;

    virtual RULER_TYPE GetRuler() = 0;
    virtual void OrganizeResult(const UBaseMeasItemDefEx* p_item, UMeasResultGroup& group, float f_value,
                                bool b_valid);
    virtual void OrganizeCalcResult(const UCalcItemDefEx* p_item, UMeasResultGroup& group);
    virtual void SubMeasFinished();
    virtual bool IsValidValue(int n_value);
    virtual void GetInitValue(UMeasInputValue& value) const = 0;
    virtual void OnInputFinished(bool b_confirmed, const UMeasInputValue& value) = 0;

    // True while the dialog is open.
    bool IsInputState() const { return m_bInputState; }
    int GetInputValue() const { return m_nInputValue; }

protected:
    void NotifySubMeasFinished();
    // Writes one result record of the op's output: prepared from the
    // definition matched with the output and, when b_present, holding one
    // value with the unit, value type and the definition's validity.
    void WriteInputResult(int32_t n_output, int32_t n_unit, int32_t n_value_type, int32_t n_value, bool b_present);
    void WriteInputResult(int32_t n_output, int32_t n_unit, int32_t n_value_type, float f_value, bool b_present);
    // Another controller of this item (with a result on the current side),
    // or null.
    UStepController* FindOtherControllerOfItem();
    // Registers this controller's results with the study (26561).
    void RegisterResults();
    // Posts the restart of the study's current item to the manager.
    void PostRestartItem();

    bool m_bFirstStart = true;
    bool m_bStarted = false;
    bool m_bVisibleMeas = false;
    int m_nInputValue = -1;
    bool m_bInputState = false;

private:
    // False when this controller was deleted while the dialog ran; the
    // caller must not touch it then.
    bool OnInput();

    // The result of a whole or decimal input value; the two public writers
    // differ only in the value's kind.
    template <typename T>
    void WriteInputValue(int32_t n_output, int32_t n_unit, int32_t n_value_type, T value, bool b_present);

    // Cleared by the destructor, so that a modal dialog that returns into a
    // deleted controller can tell.
    std::shared_ptr<bool> m_pAlive;
};
