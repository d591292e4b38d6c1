#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadMeasPage.h"

// The page of a measurement package: two levels of 395 in view with
// sub-studies, one of 790 without.
class GAUGEWORK_EXPORT UTouchPadMeasAppPage : public UTouchPadMeasPage
{
public:
    UTouchPadMeasAppPage();
    ~UTouchPadMeasAppPage() override;

    void Construct() override;
    void SetSpec(UTouchMeasItemPackageSpec* spec) override;

    bool HasSubStudy() const { return m_bHasSubStudy; }

private:
    bool m_bHasSubStudy = false;
};
