#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetWidgetInfo.h"

#include <string>

// A plain widget with a pasted picture ("PasteImgName"), transparent to the
// mouse. Its id is a fresh GUID text.
class HALDEN_EXPORT UTouchpadPanelSpec : public UTouchPadPresetWidgetInfo
{
public:
    UTouchpadPanelSpec(int x, int y, int width, int height);
    UTouchpadPanelSpec(const UTouchpadPanelSpec&) = default;
    ~UTouchpadPanelSpec() override;

    UWidgetInfo* Clone() const override;
    UWidget* Create(UGraphObject* parent) override;
    // The abstract spec's form: no function id in it.
    std::string CreateDefaultStrId(const char* prefix, int index) const override;
};
