#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UGUID;
class UMeasResultSet;
class URulerAdditionalInfoCmd;
class URulerCmd;
class URulerInfo;

// What a ruler calls back on the controller that drives it. The ruler finds
// this interface in its ruler info and calls it synchronously on the main
// task; it never owns or deletes the controller.
class GAUGEWORK_EXPORT UBasicControllerInterface
{
public:
    // The drawing state a controller may put its ruler in directly.
    enum StateType : int
    {
        STATE_TEMPORARY = 0,
        STATE_MEASURING = 1,
        STATE_FINISHED = 2,
    };

    UBasicControllerInterface() = default;
    UBasicControllerInterface(const UBasicControllerInterface&) = delete;
    UBasicControllerInterface& operator=(const UBasicControllerInterface&) = delete;

    virtual void ShowHelpInfo(const char* sz_text) = 0;
    virtual void HideHelpInfo() = 0;
    // The set belongs to the ruler; the callee reads it during the call.
    virtual void HandleRulerResult(const UMeasResultSet& result_set) = 0;
    virtual void HandleRulerStableResult(const UMeasResultSet& result_set) = 0;
    virtual void ClearMeasResult() = 0;
    virtual void OnRulerRemoved() = 0;
    virtual void OnRulerBacked() = 0;
    virtual void OnDoneRulerRemoved() = 0;
    virtual void OnActiveRulerDeleted() = 0;
    virtual void OnRulerDone() = 0;
    virtual void OnRulerStart() = 0;
    virtual void ApplyChannel() = 0;
    virtual void GetRulerInfo(URulerInfo& info) = 0;
    virtual float GetROIWidth() = 0;
    virtual void SaveParallelAngle(int16_t n_angle) = 0;
    virtual int32_t GetParallelAngle() = 0;
    virtual void OnRulerActive() = 0;
    virtual void HandleRulerVisible(bool b_visible) = 0;
    virtual void SetRemainSerialResult(bool b_remain) = 0;
    virtual int32_t GetOpMeasId() = 0;
    virtual int32_t GetMeasOpId() = 0;
    virtual int32_t GetGroupId() = 0;
    virtual void GetValue(int32_t* p_value) = 0;
    virtual void OutputShadow(bool b_output) = 0;
    virtual void OnShadowRulerDeleted(int32_t n_id) = 0;
    // The placing command for the ruler on that image, or null. The caller
    // owns a command it gets and deletes it once read.
    virtual URulerCmd* GetCmdParam(const UGUID* p_image) = 0;
    virtual float GetViewReliability(const UGUID* p_image) = 0;
    virtual void OnRulerPreDeleted() = 0;
    virtual void UploadData(int32_t n_kind, int64_t n_value) = 0;
    // The marker number of the current ruler; false when there is none.
    virtual bool GetCurRulerNum(int32_t& n_num);
    // Fills the caller's command with the user's drawing settings.
    virtual void GetUserDefindSetting(URulerAdditionalInfoCmd& cmd) = 0;
    // The marker text of the current ruler, or null; not the caller's.
    virtual const char* GetCurRulerIdentify() = 0;

protected:
    // Rulers never delete the controller they call.
    ~UBasicControllerInterface() = default;
};
