#pragma once

#include "HaldenExport.h"
#include "UPageEditAssistantBase.h"

// The page edit assistant of the touch panel's pages: blank-area buttons
// are the editor's null buttons; placeholders and substitutes keep the
// descriptions they stand for.
class HALDEN_EXPORT UTouchPadPageEditAssistant : public UPageEditAssistantBase
{
public:
    ~UTouchPadPageEditAssistant() override;

    UWidget* CreatBlankAreaWidget(UGraphObject* parent, int id, int x, int y, int width, int height) override;
    UString GetBlankAreaWidgetType() override;
    UWidget* CreatSubstituteWidget(UNewWidgetInfo& description, UGraphObject* parent) override;
    UWidget* CreatPlacehoderWidget(UNewWidgetInfo& description, UGraphObject* parent) override;
    UPageEditAssistantBase* Clone() override;

private:
    // A stand-in of the kind at the description's place, keeping it.
    template <class W> UWidget* CreateStandIn(UNewWidgetInfo& description, UGraphObject* parent);
};
