#pragma once

#include <cstdint>
#include <string>
#include <vector>

class UBaseMeasOpDef;

// Lookups the measurement touch pages share: definition nodes, function
// items of the function package and the framework's answers about the
// measurement.
namespace meastouch
{
constexpr int32_t kMeasManagerId = 2471;
constexpr int32_t kMeasLayerId = 2469;
constexpr int32_t kMenuManagerId = 2474;
constexpr int32_t kMsgManagerState = 26119;
constexpr int32_t kMsgViewMask = 26132;
constexpr int32_t kMsgStudyDesc = 26140;
// The measurement manager's state while the caliper package runs.
constexpr int32_t kCaliperState = 2;
constexpr int32_t kParamPosition = 22;
constexpr int32_t kParamAngle = 15;
constexpr int32_t kParamExpand = 6;
constexpr int32_t kQualPosition = 12;
constexpr int32_t kQualAngle = 4;

// The operation node of a measurement id, null when there is none.
UBaseMeasOpDef* OpOf(int32_t n_id);
// The measurement id a function's command item stands for, -1 otherwise.
int32_t MeasIdOfFunc(int32_t n_func_id);
// The function id of the function package's item for (id, study, choice);
// -1 without item.
int32_t FuncIdFor(int32_t n_meas_id, int32_t n_study_id, int32_t n_choice);
// The name of a function item of the function library; empty without one.
std::string FuncName(int32_t n_func_id);
// A position property as its caption is looked up: the thyroid items use
// their own values for three of them.
int32_t CaptionPositionValue(int32_t n_meas_id, int32_t n_value);
// The caption of a qualifier value, "" when none.
std::string QualCaption(int32_t n_category, int32_t n_value);
// The angles of an intima-media operation on the side the parameters hold.
void AnglesOf(UBaseMeasOpDef* p_op, std::vector<int32_t>& vec_angles);
// The framework's touch panel is busy (no scrolling then).
bool TouchPanelBusy();
// A synchronous message from a temporary object with no parent and id 0.
long long AskObject(int32_t n_dest, int32_t n_msg, short w_param, long long l_param);
} // namespace meastouch
