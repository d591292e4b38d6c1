/*
 * Places the first line ruler of a fetal biometry at the position the image side proposes. With an
 * active volume image the line comes from the volume side, by measurement id alone; otherwise the
 * recognition gets the image and a list of six gestational ages as hints. The same volume check
 * also governs the reliability, the cursor position and whether a result is saved. The static
 * helpers gather the hints and convert the reliability, and other controllers can call them
 * without an instance.
 */
#include "UAutoLineController.h"

#include "UBaseMeasItemDefEx.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "URulerInfo.h"
#include "URulerLineLocate.h"

#include <algorithm>

namespace
{
// The biometry items whose latest GA goes to the recognition, in order;
// the LMP age follows them.
constexpr const char* kAutoLineGaItems[] = {"OB.BPD", "OB.OFD", "OB.HC", "OB.AC", "OB.FL"};
// The flag value a stored age must carry to count; an age with any other flag is treated as
// missing and becomes 0.
constexpr int32_t kAutoLineValidGa = 2;

UMeasImgInterface* AutoLineImg()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}
} // namespace

UAutoLineController::UAutoLineController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                         const char* sz_name, int16_t n_channel, UDataStrategyBase* p_candidate,
                                         UDataStrategyBase* p_save, bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UAutoLineController::~UAutoLineController() = default;

void UAutoLineController::GetGaList(UStepController* p_controller, int32_t* p_ga, int32_t n_count)
{
    const int32_t ga_num = n_count;
    ZUF_ASSERT(ga_num == 6);
    if (p_ga == nullptr || n_count <= 0)
        return;
    UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    UDBInterface db_interface(p_store);
    // The list is always built in full, with the order fixed: indexes 0 to 4 follow
    // kAutoLineGaItems and index 5 is the LMP age. A missing age stays 0 in its own place, so the
    // others do not shift.
    int32_t values[s_nGaCount] = {};
    for (size_t i = 0; i < std::size(kAutoLineGaItems); ++i)
        values[i] = GetLatestGa(p_controller, &db_interface, kAutoLineGaItems[i]);
    values[s_nGaCount - 1] = GetLMPGA(p_store);
    // The smaller of both counts limits the copy: a count of 3 would deliver only BPD, OFD and HC,
    // and one of 8 would leave the last two entries untouched.
    std::copy_n(values, std::min(n_count, s_nGaCount), p_ga);
}

int32_t UAutoLineController::GetLatestGa(UStepController* p_controller, UDBInterface* p_db_interface,
                                         const char* sz_name)
{
    ZUF_ASSERT(p_db_interface);
    if (p_db_interface == nullptr || sz_name == nullptr)
        return 0;
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemByUniqueName(sz_name);
    if (p_item == nullptr)
        return 0;
    UMeasQualifier qualifier;
    // The controller narrows the query with its own qualifier settings for the item; with a null
    // controller the default qualifier is used.
    if (p_controller != nullptr)
        p_controller->ApplyItemQualifier(qualifier, p_item);
    UDBIntData data;
    // The flag is cleared before the query, so a query that leaves the data untouched cannot pass
    // the validity test below.
    data.SetFlag(0);
    data.SetUnit(13000);
    p_db_interface->GetGAValueByMethod(data, p_item->GetNodeId(), &qualifier, MEAN_USE_LATEST);
    return data.GetFlag() == kAutoLineValidGa ? data.GetValue() : 0;
}

int32_t UAutoLineController::GetLMPGA(UDataBase* p_store)
{
    if (p_store == nullptr)
        return 0;
    UDBInterface db_interface(p_store);
    const UMeasPatientInfoDataDef* p_info = db_interface.GetPatientInfo();
    if (p_info == nullptr)
        return 0;
    UDBIntData data;
    p_info->GetLMPGAValue(data);
    return data.GetFlag() == kAutoLineValidGa ? data.GetValue() : 0;
}

bool UAutoLineController::IsVolumeImgActive(UObject& sender)
{
    return sender.SendSyncMessage(s_nVolumeModuleId, s_nMsgVolumeActive, 0, 0) != 0;
}

float UAutoLineController::ReliabilityPercent(float f_reliability)
{
    // A fraction becomes a percentage with half a point added, so 0.87 gives 87.5 and cutting off
    // the decimals then yields 87. The offset also makes an unknown reliability of 0 come out as
    // 0.5.
    return (f_reliability + 0.005F) * 100.0F;
}

URulerCmd* UAutoLineController::CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image)
{
    if (static_cast<int32_t>(e_ruler_type) != s_nLineRuler)
        return nullptr;
    int32_t ga[s_nGaCount] = {};
    GetGaList(this, ga, s_nGaCount);
    UPoint start(0, 0);
    UPoint end(0, 0);
    UMeasImgInterface* p_img = AutoLineImg();
    // Without an image interface both points stay at (0, 0) and the line ruler is still created
    // there.
    if (p_img != nullptr)
    {
        if (IsVolumeImgActive(*this))
            p_img->GetAutoMeasLine(GetMeasId(), start, end);
        else
            p_img->GetOBLine(GetMeasId(), image, start, end, ga, static_cast<int>(sizeof(ga)), nullptr);
    }
    return new URulerLineLocate(start, end);
}

float UAutoLineController::GetViewReliability(RULER_TYPE e_ruler_type, const UGUID& image)
{
    float f_reliability = 0.0F;
    UMeasImgInterface* p_img = AutoLineImg();
    // Only the recognition on a normal image supplies a reliability. For another ruler type, an
    // active volume image or no interface it stays 0, and 0.5 is returned.
    if (static_cast<int32_t>(e_ruler_type) == s_nLineRuler && p_img != nullptr && !IsVolumeImgActive(*this))
    {
        int32_t ga[s_nGaCount] = {};
        GetGaList(this, ga, s_nGaCount);
        UPoint start(0, 0);
        UPoint end(0, 0);
        p_img->GetOBLine(GetMeasId(), image, start, end, ga, static_cast<int>(sizeof(ga)), &f_reliability);
    }
    return ReliabilityPercent(f_reliability);
}

void UAutoLineController::SetRulerSpecialBehavior(URulerInfo* p_ruler_info)
{
    // The cursor is moved only for an active volume image whose plan holds a valid item for this
    // measurement; in every other case the ruler information is left unchanged.
    UMeasImgInterface* p_img = AutoLineImg();
    if (p_ruler_info == nullptr || p_img == nullptr || !IsVolumeImgActive(*this) ||
        !p_img->IsKeenPlansMeasItemValid(GetMeasId()))
        return;
    UPoint start(0, 0);
    UPoint end(0, 0);
    p_img->GetAutoMeasLine(GetMeasId(), start, end);
    // Only the start of the proposed line is used, so the cursor waits where the first point
    // belongs.
    p_ruler_info->m_cursorPoint = start;
    p_ruler_info->m_bPlaceCursor = true;
}

bool UAutoLineController::NeedSaveResult(const UUnivMeasData& data) const
{
    // Asking is no change of this controller.
    auto& sender = const_cast<UAutoLineController&>(*this);
    // Outside volume imaging every result is saved. With an active volume image the volume module
    // decides for each item by its id, and an answer of 0 keeps the result from being saved.
    if (!IsVolumeImgActive(sender))
        return true;
    return sender.SendSyncMessage(s_nVolumeModuleId, s_nMsgVolumeSaveItem, 0, data.m_nItemId) != 0;
}
