#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetWidgetInfo.h"

#include <vector>

class UWidgetInfo;

// The description of a landscape (touch type 62) or folder (66) button with
// the descriptions of the controls of its box, which it owns; other touch
// types make nothing. The button builds its box from its own layout entry.
class HALDEN_EXPORT UTouchPadSpreadLandscapeButtonSpec : public UTouchPadPresetWidgetInfo
{
public:
    UTouchPadSpreadLandscapeButtonSpec(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra,
                                       int secondExtra, int x, int y, int width, int height);
    // The children are cloned.
    UTouchPadSpreadLandscapeButtonSpec(const UTouchPadSpreadLandscapeButtonSpec& other);
    UTouchPadSpreadLandscapeButtonSpec& operator=(const UTouchPadSpreadLandscapeButtonSpec& other);
    ~UTouchPadSpreadLandscapeButtonSpec() override;

    UWidgetInfo* Clone() const override;
    UWidget* Create(UGraphObject* parent) override;

    // Ownership passes; null is ignored.
    void AddChildWidget(UWidgetInfo* child);
    const std::vector<UWidgetInfo*>& GetChildWidgets() const { return m_Children; }

private:
    void FreeChildren();

    std::vector<UWidgetInfo*> m_Children;
};
