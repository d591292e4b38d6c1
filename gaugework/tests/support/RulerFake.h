#pragma once

// The test plays the ruler. Two ways in:
// * RulerFake calls the callbacks of a ruler controller's basic interface,
//   as a ruler of the measurement layer does (the result sets are the
//   rulers' own records and reach the controller unchanged);
// * RulerOutputChild stands where a ruler controller sits below a step
//   controller and sends that step controller the child requests a ruler
//   controller sends, with arrays of ruler outputs built by RulerOutputs.

#include "UBasicControllerInterface.h"
#include "UMeasControllerResult.h"
#include "UMeasValue.h"
#include "UObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace meas_test
{
class RulerFake
{
public:
    explicit RulerFake(UBasicControllerInterface* p_controller) : m_pController(p_controller) {}

    UBasicControllerInterface* Controller() const { return m_pController; }

    // A result set of the ruler (the ruler library's set type).
    template <class Set> void Result(const Set& set) { m_pController->HandleRulerResult(set); }
    template <class Set> void StableResult(const Set& set) { m_pController->HandleRulerStableResult(set); }

    void Start() { m_pController->OnRulerStart(); }
    void Active() { m_pController->OnRulerActive(); }
    void Done() { m_pController->OnRulerDone(); }
    void Back() { m_pController->OnRulerBacked(); }
    void Cleared() { m_pController->ClearMeasResult(); }
    void Removed() { m_pController->OnRulerRemoved(); }
    void DoneRemoved() { m_pController->OnDoneRulerRemoved(); }
    void ActiveDeleted() { m_pController->OnActiveRulerDeleted(); }
    void PreDeleted() { m_pController->OnRulerPreDeleted(); }
    void Visible(bool b_visible) { m_pController->HandleRulerVisible(b_visible); }
    void Help(const char* sz_text) { m_pController->ShowHelpInfo(sz_text); }
    void HideHelp() { m_pController->HideHelpInfo(); }
    void ApplyChannel() { m_pController->ApplyChannel(); }

private:
    UBasicControllerInterface* m_pController;
};

// Ruler outputs as a ruler controller hands them to its step controller.
class RulerOutputs
{
public:
    explicit RulerOutputs(int32_t n_ruler_id = 1, int32_t n_scan_mode = 0)
        : m_nRulerId(n_ruler_id), m_nScanMode(n_scan_mode)
    {
    }

    RulerOutputs& Float(int16_t n_output, float f_value, int32_t n_unit, bool b_temporary = false)
    {
        UMeasControllerResult& r = Append(n_output, b_temporary);
        r.m_bHasValue = true;
        r.m_nUnit = n_unit;
        r.m_pValue = new UFloatMeasValue(f_value);
        return *this;
    }
    // An output the ruler has no value for.
    RulerOutputs& Empty(int16_t n_output, bool b_temporary = false)
    {
        Append(n_output, b_temporary);
        return *this;
    }

    UMeasControllerResult* Data() { return m_vecResults.data(); }
    int16_t Count() const { return static_cast<int16_t>(m_vecResults.size()); }
    std::vector<UMeasControllerResult>& Results() { return m_vecResults; }

private:
    UMeasControllerResult& Append(int16_t n_output, bool b_temporary)
    {
        UMeasControllerResult& r = m_vecResults.emplace_back();
        r.m_nRulerId = m_nRulerId;
        r.m_nOutputItem = n_output;
        r.m_nScanMode = m_nScanMode;
        r.m_bTemporary = b_temporary;
        return r;
    }

    int32_t m_nRulerId;
    int32_t m_nScanMode;
    std::vector<UMeasControllerResult> m_vecResults;
};

// A child of a step controller standing where its ruler controller would:
// it sends the ruler controller's child requests and answers nothing
// itself (requests from below go on to the step controller).
class RulerOutputChild : public UObject
{
public:
    static constexpr int s_nReqResults = 26524;
    static constexpr int s_nReqStableResults = 26527;
    static constexpr int s_nReqCleared = 26525;
    static constexpr int s_nReqRulerExists = 26522;
    static constexpr int s_nReqDone = 26523;
    static constexpr int s_nReqActive = 26532;
    static constexpr int s_nReqHelpText = 26526;
    static constexpr int s_nMailRulerRemoved = 26555;

    explicit RulerOutputChild(UObject* p_step_controller) : UObject(p_step_controller, 0) {}

    long long Results(RulerOutputs& outputs)
    {
        return RequestToParent(s_nReqResults, outputs.Count(), Address(outputs.Data()));
    }
    long long StableResults(RulerOutputs& outputs)
    {
        return RequestToParent(s_nReqStableResults, outputs.Count(), Address(outputs.Data()));
    }
    long long Exists() { return RequestToParent(s_nReqRulerExists, 0, 0); }
    long long Done(int16_t n_ruler_type) { return RequestToParent(s_nReqDone, n_ruler_type, 0); }
    long long Active() { return RequestToParent(s_nReqActive, 0, 0); }
    long long Cleared() { return RequestToParent(s_nReqCleared, 0, 0); }
    long long Help(const char* sz_text) { return RequestToParent(s_nReqHelpText, 1, Address(sz_text)); }
    long long Request(int n_message, short n_wparam, long long n_lparam)
    {
        return RequestToParent(n_message, n_wparam, n_lparam);
    }
    void RemovedMail(short n_wparam) { MailToParent(s_nMailRulerRemoved, n_wparam, 0); }

private:
    static long long Address(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }
};
} // namespace meas_test
