#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetWidgetInfo.h"

class UTouchpadEditNullButton;

// The description of an empty place of the layout editor: no function, a
// fresh GUID as id, a hidden placeholder button that never shows.
class HALDEN_EXPORT UTouchpadEditNullButtonSpec : public UTouchPadPresetWidgetInfo
{
public:
    UTouchpadEditNullButtonSpec(int x, int y, int width, int height);
    ~UTouchpadEditNullButtonSpec() override;

    UWidgetInfo* Clone() const override;
    UWidget* Create(UGraphObject* parent) override;
    // The base form, without a function id.
    std::string CreateDefaultStrId(const char* prefix, int index) const override;

protected:
    UTouchpadEditNullButtonSpec(int x, int y, int width, int height, ETouchType type);
    // Never visible, and hidden.
    static UWidget* Hidden(UTouchpadEditNullButton* button);
};
