#include "UTouchPadMeasAppPage.h"

#include "UTouchMeasItemPackageSpec.h"

UTouchPadMeasAppPage::UTouchPadMeasAppPage() = default;

UTouchPadMeasAppPage::~UTouchPadMeasAppPage() = default;

void UTouchPadMeasAppPage::SetSpec(UTouchMeasItemPackageSpec* spec)
{
    UTouchPadMeasPage::SetSpec(spec);
    if (spec != nullptr)
        m_bHasSubStudy = spec->m_bHasSubStudy;
}

void UTouchPadMeasAppPage::Construct()
{
    Build(100, IsMethodPanelWanted() ? 1220 : 1490, 790, m_bHasSubStudy, IsMethodPanelWanted(), 1235);
}
