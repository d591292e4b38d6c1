/*
 * Builds the starting cross ruler from the bladder recognition of an image and keeps the three
 * values that came with it. CreateRulerCmd asks the image interface for axes and edge;
 * UAutoBladderLineController later reads the stored values through GetBladderValues.
 */
#include "UAutoBladderCrossController.h"

#include "NLSTranslate.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerCrossEdgeCmd.h"
#include "USelectionPromptManager.h"

#include <string>
#include <vector>

UAutoBladderCrossController::UAutoBladderCrossController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                                         const char* sz_name, int16_t n_channel,
                                                         UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                                         bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UAutoBladderCrossController::~UAutoBladderCrossController() = default;

void UAutoBladderCrossController::HandleChildMessage(UChildMessage* p_mail)
{
    UMeasStepController::HandleChildMessage(p_mail);
}

void UAutoBladderCrossController::ShowUnrecognized()
{
    std::string str_key = s_szUnrecognized;
    const char* sz_text = NLSTranslate(str_key.data());
    // Without a translation the English key itself is shown.
    ZufWarningBox(sz_text != nullptr ? sz_text : s_szUnrecognized);
}

URulerCmd* UAutoBladderCrossController::CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image)
{
    const int32_t n_type = static_cast<int32_t>(e_ruler_type);
    // Other ruler types return null without being marked as served, unlike a failed recognition
    // below.
    if (n_type != s_nCrossEdgeRuler)
        return nullptr;
    std::vector<UPoint> vec_edge;
    UPoint points[4];
    float f_values[3] = {0.0F, 0.0F, 0.0F};
    if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        p_img->GetBladderParam(image, s_nTransversePlane, vec_edge, points, 4, f_values[0], f_values[1],
                               f_values[2]);
    // The edge decides, not the host's answer: axes without an edge cannot
    // make the cross ruler.
    if (!vec_edge.empty())
    {
        // Stored only when an edge was found, so a failed attempt keeps the values of the last
        // good one.
        m_aBladderValues = {f_values[0], f_values[1], f_values[2]};
        // The pairs change places: points 2 and 3 form the first line, points 0 and 1 the second.
        return new URulerCrossEdgeCmd(ULine(points[2], points[3]), ULine(points[0], points[1]), std::move(vec_edge));
    }
    MarkRulerCmdServed(n_type);
    ShowUnrecognized();
    return nullptr;
}
