#pragma once

#include "UTouchPadCtrlSpec.h"

// Describes a plain touch-panel button; reads its rectangle from the
// layout element.
class HALDEN_EXPORT UTouchPadButtonSpec : public UTouchPadCtrlSpec
{
public:
    UTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height);
    UTouchPadButtonSpec(const UTouchPadButtonSpec&) = default;
    UTouchPadButtonSpec& operator=(const UTouchPadButtonSpec&) = default;
    ~UTouchPadButtonSpec() override;

    UWidget* CreateCtrl(UObject* parent) override;
    // A button spec with the page, type text, parameters and rectangle.
    UTouchPadCtrlSpec* Clone() const override;
    void InitSpecByXmlNode(UXmlNode* node) override;
};
