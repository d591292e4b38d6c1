#include "UProcedoRulerToStr.h"

#include "UMeasParamTextTools.h"
#include "UMeasUtility.h"
#include "UStepController.h"
#include <vector>

#include <cstdint>
#include <string>

char* UProcedoRulerToStr::Execute(long long value) const
{
    UStepController* p_controller = UMeasUtility::GetCurrUnFinishedController();
    if (p_controller == nullptr || value < 0)
        return meas_param_text::NewText("");
    std::vector<std::string> vec_captions;
    int n_current = -1;
    UMeasUtility::GetStepControllerRulerList(p_controller, vec_captions, n_current);
    if (value >= static_cast<long long>(vec_captions.size()))
        return meas_param_text::NewText("");
    return meas_param_text::NewText(vec_captions[static_cast<size_t>(value)]);
}
