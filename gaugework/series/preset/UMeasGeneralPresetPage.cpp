#include "UMeasGeneralPresetPage.h"

#include "UMeasPresetMessages.h"

UMeasPresetPageTools::ViewCreator UMeasGeneralPresetPage::m_pViewCreator = nullptr;

void UMeasGeneralPresetPage::Construct()
{
    UAbstractPage::Construct();
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UMeasGeneralPresetPage");
    Init(static_cast<MEAS_VIEW_TYPE>(RequestToParent(MSG_PRESET_GET_VIEW_TYPE, 0, 0)));
}
