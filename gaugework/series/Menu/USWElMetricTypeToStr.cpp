#include "USWElMetricTypeToStr.h"

#include "UMeasParamTextTools.h"
#include "UException.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

#include <cstdint>
#include <string>

char* USWElMetricTypeToStr::Execute(long long value) const
{
    (void)value;
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const int n_elas_type = p_img != nullptr ? p_img->GetElastoType() : 0;
    ZUF_ASSERT(1 == n_elas_type);
    const char* sz_name = p_img != nullptr ? p_img->GetSWElasTypeName() : nullptr;
    if (sz_name == nullptr)
        return meas_param_text::NewText("");
    return meas_param_text::NewText(std::string(sz_name).substr(0, 7));
}
