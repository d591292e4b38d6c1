/*
 * Puts plain functions in front of the manager, package and library singletons, and turns a
 * missing operation, name or caption into null or an empty string. Nothing is cached here: each
 * lookup asks its source again.
 */
#include "UMeasTouchSupport.h"

#include "UBaseMeasOpDef.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMeasDefManagerEx.h"
#include "UMeasMenuFuncPackage.h"
#include "UMeasParamMng.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasThyroidQualModify.h"
#include "UObject.h"

namespace meastouch
{
namespace
{
constexpr int32_t kSupTouchScreenId = 0x1001002;
constexpr int32_t kSupMsgBusy = 0x100118D;
} // namespace

UBaseMeasOpDef* OpOf(int32_t n_id)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    return p_manager != nullptr ? p_manager->GetOpItemById(n_id) : nullptr;
}

int32_t MeasIdOfFunc(int32_t n_func_id)
{
    return UMeasMenuFuncPackage::GetInstance()->GetMeasIdFromFuncId(n_func_id);
}

int32_t FuncIdFor(int32_t n_meas_id, int32_t n_study_id, int32_t n_choice)
{
    return UMeasMenuFuncPackage::GetInstance()->GetFuncIdForMeasId(n_meas_id, n_study_id, n_choice);
}

std::string FuncName(int32_t n_func_id)
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(n_func_id);
    // An item with id -10 counts as not found, so its name is not read.
    if (item.GetFuncId() == -10)
        return std::string();
    // The text is tested for null first because building a std::string from a null pointer is
    // undefined.
    return item.GetName().CStr() != nullptr ? std::string(item.GetName().CStr()) : std::string();
}

int32_t CaptionPositionValue(int32_t n_meas_id, int32_t n_value)
{
    // Remapping applies only to ids that pass this check: for them 15 becomes 62, while for any
    // other id 15 stays 15.
    if (!UMeasThyroidQualModify::IsCanModify(n_meas_id))
        return n_value;
    switch (n_value)
    {
    case 15: return 62;
    case 14: return 61;
    case 30: return 63;
    default: return n_value;
    }
}

std::string QualCaption(int32_t n_category, int32_t n_value)
{
    const char* sz_caption = UMeasQualInfoWrapper::GetQualValueCaption(n_category, n_value);
    return sz_caption != nullptr ? std::string(sz_caption) : std::string();
}

void AnglesOf(UBaseMeasOpDef* p_op, std::vector<int32_t>& vec_angles)
{
    // Cleared before the cast, so a null or non-pseudo operation gives an empty list rather than
    // the angles of a previous call.
    vec_angles.clear();
    const auto* p_pseudo = dynamic_cast<const UMeasPseudoOpDef*>(p_op);
    if (p_pseudo != nullptr)
        p_pseudo->GetIMTAngle(vec_angles, UMeasParamMng::GetInstance()->GetMeasSideQualifier() == 1);
}

bool TouchPanelBusy() { return AskObject(kSupTouchScreenId, kSupMsgBusy, 0, 0) != 0; }

long long AskObject(int32_t n_dest, int32_t n_msg, short w_param, long long l_param)
{
    // A sender on the stack is enough because the call returns its answer before the sender is
    // destroyed.
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_dest, n_msg, w_param, l_param);
}
} // namespace meastouch
