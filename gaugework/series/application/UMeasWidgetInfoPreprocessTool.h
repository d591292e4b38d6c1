#pragma once

#include "GaugeworkExport.h"
#include "UWidgetInfoPreprocessToolBase.h"

class UMeasWidgetInfoPreprocessToolInterface;

// Builds every widget of the extra measurement pages' layout files itself:
// the result-window switch gets its own class, the popping-list buttons
// their function, the picture areas their delegate, and the page's extend
// hears of each widget made.
class GAUGEWORK_EXPORT UMeasWidgetInfoPreprocessTool : public UWidgetInfoPreprocessToolBase
{
public:
    UMeasWidgetInfoPreprocessTool() = default;
    ~UMeasWidgetInfoPreprocessTool() override;

    // False: the layout builder hands every widget to CreatSubstituteWidget.
    bool CanCreatWidget(const UNewWidgetInfo& info, UGraphObject* parent) override;
    // The widget of one description, null when its position is no position
    // and for a popping-list button (whose description and children the
    // builder must then leave alone).
    UGraphObject* CreatSubstituteWidget(const UNewWidgetInfo& info, UGraphObject* parent) override;

    void SetExtendInterface(UMeasWidgetInfoPreprocessToolInterface* sink) { m_pExtendInterface = sink; }
    UMeasWidgetInfoPreprocessToolInterface* GetExtendInterface() const { return m_pExtendInterface; }

private:
    UMeasWidgetInfoPreprocessToolInterface* m_pExtendInterface = nullptr;
};
