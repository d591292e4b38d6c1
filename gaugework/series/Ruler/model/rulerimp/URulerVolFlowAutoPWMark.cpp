#include "URulerVolFlowAutoPWMark.h"

#include "UMeasPresetInfoAccessor.h"
#include "UPWAutoDataReader.h"
#include "UPWVolFlowAutoTraceDrawer.h"
#include "URect.h"

void URulerVolFlowAutoPWMark::CreateAutoTraceDrawer(const URulerInfo*)
{
    const URect rect = ReadImageRect();
    const int n_level = CurrentBaseLineLevel();
    // The plain automatic drawer goes first (binding the new one deletes
    // it); its reader after it.
    auto p_reader = std::make_unique<UPWAutoDataReader>(ViewImage(), m_bVRevert);
    auto* p_drawer = new UPWVolFlowAutoTraceDrawer(this, n_level, rect, p_reader.get());
    InstallDrawer(p_drawer, std::move(p_reader));
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    p_drawer->SetDrawMeanTrace(p_preset != nullptr && p_preset->GetVolFlowMethod() == s_nMeanVelocityMethod);
}
