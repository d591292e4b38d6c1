/*
 * Starts the ellipse ruler on two axes obtained from the image side's recognition and reports how
 * reliable that recognition is. Ruler creation and the reliability query both go through
 * GetOBEllipse, which collects the gestational-age hints with the help of UAutoLineController and
 * passes them on. Line and point rulers are also served, but they start at (0, 0) without asking
 * the recognition.
 */
#include "UAutoEllipseController.h"

#include "UAutoLineController.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerEllipseLocate.h"
#include "URulerLineLocate.h"
#include "URulerPointLocate.h"

#include <algorithm>

UAutoEllipseController::UAutoEllipseController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                               const char* sz_name, int16_t n_channel,
                                               UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                               bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UAutoEllipseController::~UAutoEllipseController() = default;

bool UAutoEllipseController::IsPointRuler(int32_t n_ruler_type)
{
    return std::find(std::begin(s_aPointRulers), std::end(s_aPointRulers), n_ruler_type) != std::end(s_aPointRulers);
}

void UAutoEllipseController::GetOBEllipse(UMeasStepController* p_controller, const UGUID& image, ULine& first,
                                          ULine& second, float* p_reliability)
{
    // The list starts zeroed, and 0 is also what the helpers give for an age that is not
    // available.
    int32_t ga[UAutoLineController::s_nGaCount] = {};
    UAutoLineController::GetGaList(p_controller, ga, UAutoLineController::s_nGaCount);
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    // The size is passed in bytes, so six 32-bit ages make 24, not 6. Without an interface the
    // axes and the reliability keep the values the caller put in.
    if (p_img != nullptr)
        p_img->GetOBEllipse(p_controller->GetMeasId(), image, first, second, ga, static_cast<int>(sizeof(ga)),
                            p_reliability);
}

float UAutoEllipseController::EllipseViewReliability(UMeasStepController* p_controller, int32_t n_ruler_type,
                                                     const UGUID& image)
{
    // The fixed 0.5 equals what the conversion below gives for a reliability of 0: (0 + 0.005) x
    // 100 = 0.5. So other rulers rate the same as an ellipse the recognition gave no reliability
    // for.
    if (n_ruler_type != s_nEllipseRuler)
        return 0.5F;
    float f_reliability = 0.0F;
    ULine first(0, 0, 0, 0);
    ULine second(0, 0, 0, 0);
    GetOBEllipse(p_controller, image, first, second, &f_reliability);
    return UAutoLineController::ReliabilityPercent(f_reliability);
}

URulerCmd* UAutoEllipseController::CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image)
{
    const int32_t n_type = static_cast<int32_t>(e_ruler_type);
    if (n_type == s_nLineRuler)
        return new URulerLineLocate(UPoint(0, 0), UPoint(0, 0));
    if (IsPointRuler(n_type))
        return new URulerPointLocate(UPoint(0, 0));
    // A null command is the answer for a ruler type this controller does not serve.
    if (n_type != s_nEllipseRuler)
        return nullptr;
    ULine first(0, 0, 0, 0);
    ULine second(0, 0, 0, 0);
    // The reliability is not needed for placing the ruler, so null is passed; GetViewReliability
    // makes its own recognition call for it.
    GetOBEllipse(this, image, first, second, nullptr);
    return new URulerEllipseLocate(first, second);
}

float UAutoEllipseController::GetViewReliability(RULER_TYPE e_ruler_type, const UGUID& image)
{
    return EllipseViewReliability(this, static_cast<int32_t>(e_ruler_type), image);
}
