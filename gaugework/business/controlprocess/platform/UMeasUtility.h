#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <string>
#include <vector>

class UMeasCompositeOpDef;
class UBaseMeasOpDef;
class UStepController;

// Questions about the current measurement that controllers, studies and
// processors share: the ruler of an operation, its result window, its
// function key, the rulers the user can switch between and the follicle
// method rules.
class GAUGEWORK_EXPORT UMeasUtility
{
public:
    static constexpr int s_nNoRuler = 255;

    // The ruler the operation is measured with; 255 when it is no
    // measurement operation.
    static RULER_TYPE GetRulerTypeFromOp(int n_op_id);
    static int GetResultWindowType(int n_op_id);
    // The function key of a measurement, -1 when it has none.
    static int GetFuncIdFromMeasId(int n_meas_id);
    // Whether the sub operation is measured under the current follicle
    // volume method.
    static bool CanDoSubController(int n_op_id, int n_sub_op_id);
    // Whether a follicle volume item needs no calculation.
    static bool IsNotNeedCalc(int n_op_id, int n_item_id);
    static bool HaveToCreateShadowController();
    // The id of the composite's default sub operation, -1 without one.
    static int GetDefaultItem(const UMeasCompositeOpDef* p_op);
    // The rulers the user can choose for the operation, in library order.
    static std::vector<RULER_TYPE> GetRulerList(const UBaseMeasOpDef* p_op);

    // The step controller whose measurement is going on (asked of the
    // whole control tree), or null.
    static UStepController* GetCurrUnFinishedController();
    // The operation of that controller, or null.
    static UBaseMeasOpDef* GetCurrUnFinishedOp();
    // Appends the translated captions of the rulers the controller's
    // operation can be measured with and puts into n_index the last
    // position of the ruler in use (left alone when it is not listed).
    // False when the controller's measurement id names no operation.
    static bool GetStepControllerRulerList(UStepController* p_controller, std::vector<std::string>& captions,
                                           int& n_index);
    // The same for the current unfinished controller; false without one.
    static bool GetCurrUnFinishedControllerRulerList(std::vector<std::string>& captions);

    // The result window type of a ruler's results.
    static int GetResultWindowTypeByRuler(RULER_TYPE e_ruler);

private:
    static bool IsFollicle3Dist(int n_op_id, int n_kind);
    static std::string GetMeasOpUniqueName(int n_op_id);
    static int CurrentViewMask();
};
