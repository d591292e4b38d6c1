/*
 * Starts the liver and kidney circles at detected centres, or passes on only a size when detection
 * fails. UpdateCircleInfo stores a chosen diameter in the shared measurement parameters, and both
 * detection and the fallback read it back from there.
 */
#include "UHRIController.h"

#include "ULine.h"
#include "UMeasDefFacade.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "URulerLineLocate.h"

UHRIController::UHRIController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                               int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                               bool b_root, CALCITEMMEASMETHOD e_method)
    : UBrightnessRatioController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root,
                                 e_method)
{
}

UHRIController::~UHRIController() = default;

void UHRIController::UpdateCircleInfo()
{
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    // Both sizes live in one record, so it is read first and written back with one field changed;
    // the other organ keeps its size.
    UHRICircleInfo info = p_params->GetHRICirleInfo();
    if (UMeasDefFacade::IsHRILiverOp(GetMeasId()))
        info.fFirst = GetCircleDiameter();
    else if (UMeasDefFacade::IsHRIRenalOp(GetMeasId()))
        info.fSecond = GetCircleDiameter();
    else
        return;
    p_params->SetHRICircleInfo(info);
}

bool UHRIController::AutoLiverDetection(const UGUID& image, ULine& liver, ULine& kidney)
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img == nullptr)
        return false;
    UPoint liver_point(0, 0);
    UPoint kidney_point(0, 0);
    float f_liver = -1.0F;
    float f_kidney = -1.0F;
    p_img->AutoLiverDetection(image, liver_point, f_liver, kidney_point, f_kidney);
    // A centre of (0, 0) counts as not found, and one missing centre fails the pair: a kidney
    // found alone is not used for the renal circle either.
    if (liver_point == UPoint(0, 0) || kidney_point == UPoint(0, 0))
        return false;
    // The sizes are the user's, not the host's.
    const UHRICircleInfo info = UMeasParamMng::GetInstance()->GetHRICirleInfo();
    f_liver = info.fFirst > 0.0F ? info.fFirst : s_fDefaultLiver;
    f_kidney = info.fSecond > 0.0F ? info.fSecond : s_fDefaultKidney;
    // The line carries two unrelated things: a size, cut to a whole number, and a position. A
    // liver at (120, 80) with no stored size gives (6, 0) to (120, 80); a stored size of 6.7 also
    // gives 6.
    liver = ULine(UPoint(static_cast<int16_t>(f_liver), 0), liver_point);
    kidney = ULine(UPoint(static_cast<int16_t>(f_kidney), 0), kidney_point);
    return true;
}

URulerCmd* UHRIController::CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image)
{
    const bool b_liver = UMeasDefFacade::IsHRILiverOp(GetMeasId());
    const bool b_renal = UMeasDefFacade::IsHRIRenalOp(GetMeasId());
    ULine liver;
    ULine kidney;
    if (AutoLiverDetection(image, liver, kidney))
    {
        // A ruler type served before gets the size only.
        if (IsRulerCmdServed(static_cast<int32_t>(e_ruler_type)))
        {
            liver.SetEnd(UPoint(0, 0));
            kidney.SetEnd(UPoint(0, 0));
        }
        if (b_liver)
            return new URulerLineLocate(liver.GetStart(), liver.GetEnd());
        if (b_renal)
            return new URulerLineLocate(kidney.GetStart(), kidney.GetEnd());
        return nullptr;
    }
    // The defaults 6 and 4 are not applied on this path; the stored size reaches SizeCommand as it
    // is.
    const UHRICircleInfo info = UMeasParamMng::GetInstance()->GetHRICirleInfo();
    if (b_liver)
        return SizeCommand(info.fFirst);
    if (b_renal)
        return SizeCommand(info.fSecond);
    return nullptr;
}
