/*
 * Builds the starting line ruler of the sagittal bladder, feeding the recognition with values from
 * a transverse measurement. CreateRulerCmd collects controllers through a request to the parent,
 * picks one cross controller, and passes its values to the image interface.
 */
#include "UAutoBladderLineController.h"

#include "UAutoBladderCrossController.h"
#include "UFindControllerByUniqueId.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerLineEdgeCmd.h"

#include <vector>

UAutoBladderLineController::UAutoBladderLineController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                                       const char* sz_name, int16_t n_channel,
                                                       UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                                       bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UAutoBladderLineController::~UAutoBladderLineController() = default;

URulerCmd* UAutoBladderLineController::CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image)
{
    const int32_t n_type = static_cast<int32_t>(e_ruler_type);
    if (n_type != s_nLineEdgeRuler)
        return nullptr;
    std::vector<UPoint> vec_edge;
    UPoint points[4];
    float f_values[3] = {0.0F, 0.0F, 0.0F};
    UFindControllerByUniqueId finder(s_szTransverseOp);
    // The finder travels as an integer address and is a local object, so its matches are read
    // right after the request.
    RequestToParent(s_nReqTravel, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&finder)));
    const UAutoBladderCrossController* p_newest = nullptr;
    for (UStepController* p_found : finder.m_vecFound)
    {
        const auto* p_cross = dynamic_cast<const UAutoBladderCrossController*>(p_found);
        // The highest group id wins, and a tie keeps the first one found: of groups 3, 7 and 7,
        // the first 7 is used.
        if (p_cross != nullptr && (p_newest == nullptr || p_cross->GetGroupId() > p_newest->GetGroupId()))
            p_newest = p_cross;
    }
    if (p_newest != nullptr)
    {
        // Without a cross controller the three inputs stay 0, as they do when the chosen one has
        // had no successful recognition.
        for (size_t i = 0; i < 3; ++i)
            f_values[i] = p_newest->GetBladderValues()[i];
    }
    bool b_found = false;
    if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        b_found = p_img->GetBladderParam(image, s_nSagittalPlane, vec_edge, points, 4, f_values[0], f_values[1],
                                         f_values[2]);
    if (b_found)
        return new URulerLineEdgeCmd(ULine(points[0], points[1]), std::move(vec_edge));
    MarkRulerCmdServed(n_type);
    UAutoBladderCrossController::ShowUnrecognized();
    return nullptr;
}
