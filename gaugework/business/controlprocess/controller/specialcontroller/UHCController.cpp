/*
 * Chooses where the rulers of a head circumference start and whether its results are saved. Line
 * and point rulers start on the BPD line, which is looked up anew on each request: a walk over the
 * controller tree collects ruler ids, then the measurement layer picks the latest of them. An
 * ellipse starts on axes from the volume image when one is active and from the recognition
 * otherwise. The same volume test also affects where the cursor goes and which values are saved.
 */
#include "UHCController.h"

#include "UAutoEllipseController.h"
#include "UAutoLineController.h"
#include "UFindControllerByUniqueId.h"
#include "ULatestRulerLineParam.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerEllipseLocate.h"
#include "URulerInfo.h"
#include "URulerLineLocate.h"
#include "URulerPointLocate.h"

#include <vector>

namespace
{
long long HCAddress(const void* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}
} // namespace

UHCController::UHCController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                             int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                             bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UHCController::~UHCController() = default;

bool UHCController::GetBPDRulerPosi(ULine& line)
{
    UFindControllerByUniqueId finder(s_szBPDOp);
    RequestToParent(s_nReqTravel, 0, HCAddress(&finder));
    std::vector<int32_t> vec_ruler_ids;
    for (UStepController* p_found : finder.m_vecFound)
    {
        auto* p_bpd = dynamic_cast<UMeasStepController*>(p_found);
        // With twins there can be one BPD per fetus, so the index must match; otherwise the head
        // of one could start on the line of the other. The ruler id is read only once a ruler
        // controller is known to exist.
        if (p_bpd == nullptr || p_bpd->GetFetusIndex() != GetFetusIndex() || !p_bpd->HasRulerController())
            continue;
        vec_ruler_ids.push_back(p_bpd->GetRulerId());
    }
    ULatestRulerLineParam param;
    param.pRulerIds = &vec_ruler_ids;
    param.pLine = &line;
    // The parameter holds addresses of a local list and the caller's line, so this has to be a
    // synchronous message. The id list may be empty; a zero answer means no line.
    return SendSyncMessage(s_nMeasLayerId, s_nMsgLatestRulerLine, 0, HCAddress(&param)) != 0;
}

URulerCmd* UHCController::CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image)
{
    const int32_t n_type = static_cast<int32_t>(e_ruler_type);
    ULine bpd(0, 0, 0, 0);
    const bool b_bpd = GetBPDRulerPosi(bpd);
    if (n_type == UAutoEllipseController::s_nLineRuler)
        return b_bpd ? new URulerLineLocate(bpd.GetStart(), bpd.GetEnd()) : nullptr;
    // A point ruler needs one position and takes the start of the BPD line, the same point to
    // which SetRulerSpecialBehavior moves the cursor.
    if (UAutoEllipseController::IsPointRuler(n_type))
        return b_bpd ? new URulerPointLocate(bpd.GetStart()) : nullptr;
    if (n_type != UAutoEllipseController::s_nEllipseRuler)
        return nullptr;
    ULine first(0, 0, 0, 0);
    ULine second(0, 0, 0, 0);
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (UAutoLineController::IsVolumeImgActive(*this))
    {
        if (p_img != nullptr)
            p_img->GetAutoMeasEllipse(GetMeasId(), first, second);
    }
    else
    {
        UAutoEllipseController::GetOBEllipse(this, image, first, second, nullptr);
    }
    // Axes left at zero, as in the volume case without an image interface, still give an ellipse
    // command, not null.
    return new URulerEllipseLocate(first, second);
}

void UHCController::SetRulerSpecialBehavior(URulerInfo* p_ruler_info)
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img != nullptr && UAutoLineController::IsVolumeImgActive(*this) &&
        p_img->IsKeenPlansMeasItemValid(GetMeasId()))
    {
        ULine first(0, 0, 0, 0);
        ULine second(0, 0, 0, 0);
        p_img->GetAutoMeasEllipse(GetMeasId(), first, second);
        if (p_ruler_info != nullptr)
        {
            p_ruler_info->m_cursorPoint = second.GetStart();
            p_ruler_info->m_bPlaceCursor = true;
        }
        // A valid volume item settles the matter, so the BPD line is not consulted even when no
        // ruler info was passed.
        return;
    }
    ULine bpd(0, 0, 0, 0);
    if (!GetBPDRulerPosi(bpd) || p_ruler_info == nullptr)
        return;
    const int32_t n_type = static_cast<int32_t>(p_ruler_info->m_eRulerType);
    if (n_type != UAutoEllipseController::s_nLineRuler && !UAutoEllipseController::IsPointRuler(n_type))
        return;
    p_ruler_info->m_cursorPoint = bpd.GetStart();
    p_ruler_info->m_bPlaceCursor = true;
}

float UHCController::GetViewReliability(RULER_TYPE e_ruler_type, const UGUID& image)
{
    return UAutoEllipseController::EllipseViewReliability(this, static_cast<int32_t>(e_ruler_type), image);
}

int16_t UHCController::GetIndexFromDB(int32_t n_item_id, const UMeasQualifier& qualifier)
{
    // Item 112485 is looked up as 110515; other ids pass unchanged.
    return UMeasStepController::GetIndexFromDB(n_item_id == s_nHCResultItem ? s_nStoredHCItem : n_item_id,
                                               qualifier);
}

bool UHCController::NeedSaveResult(const UUnivMeasData& data) const
{
    auto& sender = const_cast<UHCController&>(*this);
    if (!UAutoLineController::IsVolumeImgActive(sender))
        return true;
    // With a volume image active the volume module decides item by item, and a zero answer means
    // the value is not to be saved.
    return sender.SendSyncMessage(UAutoLineController::s_nVolumeModuleId, UAutoLineController::s_nMsgVolumeSaveItem,
                                  0, data.m_nItemId) != 0;
}
