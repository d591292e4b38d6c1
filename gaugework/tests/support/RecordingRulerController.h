#pragma once

// The controller a ruler reports to, played by the test (RulerFake.h plays
// the other direction): it keeps every result set it receives (codes,
// units, values, temporary flag), in order and apart for ordinary and
// stable results, notes every callback by name, and answers the questions
// a ruler asks from fields the test sets.

#include "UBasicControllerInterface.h"
#include "UMeasResult.h"
#include "UMeasResultSet.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerCmd.h"
#include "URulerInfo.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace meas_test
{
struct RecordedResult
{
    int32_t nMeaning = 0;
    int32_t nUnit = 0;
    // The value of a float result.
    std::optional<float> fValue;
    // The rate and cycles of a heart-rate result.
    int32_t nRate = 0;
    int16_t nCycle = 0;
};

struct RecordedSet
{
    bool bStable = false;
    bool bTemp = false;
    int16_t nOriginator = 0;
    int32_t nScanMode = 0;
    std::vector<RecordedResult> vecResults;

    std::vector<int32_t> Meanings() const
    {
        std::vector<int32_t> meanings;
        for (const RecordedResult& r : vecResults)
            meanings.push_back(r.nMeaning);
        return meanings;
    }
};

class RecordingRulerController : public UBasicControllerInterface
{
public:
    RecordingRulerController() = default;
    ~RecordingRulerController() = default;

    std::vector<RecordedSet> vecSets;
    std::vector<std::string> vecCalls;
    std::vector<std::string> vecHelpTexts;
    // Answers.
    std::optional<int32_t> nCurRulerNum;
    const char* szIdentify = nullptr;
    int32_t nMeasOpId = 0;
    int32_t nGroupId = 0;
    // GetRulerInfo copies these fields in.
    URulerInfo refill;
    // Made fresh for each GetCmdParam when set.
    std::function<URulerCmd*()> fnMakeCmd;
    // Filled into the settings command when set.
    std::function<void(URulerAdditionalInfoCmd&)> fnSettings;

    std::vector<RecordedSet> Ordinary() const { return Of(false); }
    std::vector<RecordedSet> Stable() const { return Of(true); }
    int Count(const std::string& str_call) const
    {
        int n = 0;
        for (const std::string& call : vecCalls)
            n += call == str_call ? 1 : 0;
        return n;
    }
    void Forget()
    {
        vecSets.clear();
        vecCalls.clear();
        vecHelpTexts.clear();
    }

    void ShowHelpInfo(const char* sz_text) override
    {
        Note("ShowHelpInfo");
        vecHelpTexts.push_back(sz_text != nullptr ? sz_text : "");
    }
    void HideHelpInfo() override { Note("HideHelpInfo"); }
    void HandleRulerResult(const UMeasResultSet& set) override { Keep(set, false); }
    void HandleRulerStableResult(const UMeasResultSet& set) override { Keep(set, true); }
    void ClearMeasResult() override { Note("ClearMeasResult"); }
    void OnRulerRemoved() override { Note("OnRulerRemoved"); }
    void OnRulerBacked() override { Note("OnRulerBacked"); }
    void OnDoneRulerRemoved() override { Note("OnDoneRulerRemoved"); }
    void OnActiveRulerDeleted() override { Note("OnActiveRulerDeleted"); }
    void OnRulerDone() override { Note("OnRulerDone"); }
    void OnRulerStart() override { Note("OnRulerStart"); }
    void ApplyChannel() override { Note("ApplyChannel"); }
    void GetRulerInfo(URulerInfo& info) override
    {
        Note("GetRulerInfo");
        info.m_nRulerId = refill.m_nRulerId;
        info.m_eRulerType = refill.m_eRulerType;
        info.m_szChannelName = refill.m_szChannelName;
        info.m_nChannel = refill.m_nChannel;
        info.m_vecOutputItem = refill.m_vecOutputItem;
        info.m_pOwner = this;
    }
    // The region width of the intima-media box the controller's item gives.
    float fROIWidth = 0.0F;
    float GetROIWidth() override { return fROIWidth; }
    // The angle the parallel rulers hand over from one to the next.
    int16_t nParallelAngle = 0;
    void SaveParallelAngle(int16_t n_angle) override { nParallelAngle = n_angle; }
    int32_t GetParallelAngle() override { return nParallelAngle; }
    void OnRulerActive() override { Note("OnRulerActive"); }
    void HandleRulerVisible(bool b_visible) override { Note(b_visible ? "Visible 1" : "Visible 0"); }
    void SetRemainSerialResult(bool) override { Note("SetRemainSerialResult"); }
    int32_t GetOpMeasId() override { return 0; }
    int32_t GetMeasOpId() override { return nMeasOpId; }
    int32_t GetGroupId() override { return nGroupId; }
    // The value GetValue writes; nothing is written while unset.
    std::optional<int32_t> nValue;
    void GetValue(int32_t* p_value) override
    {
        if (nValue && p_value != nullptr)
            *p_value = *nValue;
    }
    void OutputShadow(bool) override { ++nOutputShadow; }
    void OnShadowRulerDeleted(int32_t) override {}
    URulerCmd* GetCmdParam(const UGUID*) override { return fnMakeCmd ? fnMakeCmd() : nullptr; }
    float GetViewReliability(const UGUID*) override { return 0.0F; }
    void OnRulerPreDeleted() override { Note("OnRulerPreDeleted"); }
    // Every upload, item and value, in order.
    std::vector<std::pair<int32_t, int64_t>> vecUploads;
    void UploadData(int32_t n_kind, int64_t n_value) override { vecUploads.emplace_back(n_kind, n_value); }
    bool GetCurRulerNum(int32_t& n_num) override
    {
        if (!nCurRulerNum)
            return false;
        n_num = *nCurRulerNum;
        return true;
    }
    void GetUserDefindSetting(URulerAdditionalInfoCmd& cmd) override
    {
        if (fnSettings)
            fnSettings(cmd);
    }
    const char* GetCurRulerIdentify() override { return szIdentify; }

    int nOutputShadow = 0;

private:
    void Note(const char* sz_call) { vecCalls.emplace_back(sz_call); }
    void Keep(const UMeasResultSet& set, bool b_stable)
    {
        Note(b_stable ? "HandleRulerStableResult" : "HandleRulerResult");
        RecordedSet kept;
        kept.bStable = b_stable;
        kept.bTemp = set.GetTempResultState();
        kept.nOriginator = set.GetOriginatorId();
        kept.nScanMode = set.GetScanMode();
        for (const UMeasResult* p_result : set.GetResults())
        {
            RecordedResult r;
            r.nMeaning = p_result->GetValueMeaning();
            r.nUnit = p_result->GetUnitType();
            float f = 0.0F;
            if (p_result->GetFloat(f))
                r.fValue = f;
            p_result->GetHRValue(r.nRate, r.nCycle);
            kept.vecResults.push_back(r);
        }
        vecSets.push_back(kept);
    }
    std::vector<RecordedSet> Of(bool b_stable) const
    {
        std::vector<RecordedSet> of;
        for (const RecordedSet& s : vecSets)
        {
            if (s.bStable == b_stable)
                of.push_back(s);
        }
        return of;
    }
};
} // namespace meas_test
