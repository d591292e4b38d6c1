#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadPageEditAssistant.h"

// The page edit assistant of a measurement page: the library makes no
// blank areas there, the page's own deleting and filling leave the blank
// places.
class GAUGEWORK_EXPORT UMeasMainEditAssistant : public UTouchPadPageEditAssistant
{
public:
    UMeasMainEditAssistant() = default;
    UMeasMainEditAssistant(const UMeasMainEditAssistant&) = default;
    ~UMeasMainEditAssistant() override;

    void GenerateBlankAreaWidget(UGraphObject* page) override;
    void ClearNeedlessBlankWidget(UWidget* page) override;
    URegion GetBlankAreaRegion(UWidget* page) override;
    UPageEditAssistantBase* Clone() override;
};
