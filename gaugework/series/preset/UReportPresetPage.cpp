#include "UReportPresetPage.h"

UMeasPresetPageTools::ViewCreator UReportPresetPage::m_pViewCreator = nullptr;

void UReportPresetPage::Construct()
{
    UAbstractPage::Construct();
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UReportPresetPage");
}
