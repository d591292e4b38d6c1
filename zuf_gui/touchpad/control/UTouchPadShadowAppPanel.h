#pragma once

#include "UWidget.h"

// The shadow's panel of big application buttons along the top of the
// touch panel.
class ZUF_GUI_EXPORT UTouchPadShadowAppPanel : public UWidget
{
public:
    using UWidget::UWidget;
    ~UTouchPadShadowAppPanel() override;
    UTouchPadShadowAppPanel(const UTouchPadShadowAppPanel&) = delete;
    UTouchPadShadowAppPanel& operator=(const UTouchPadShadowAppPanel&) = delete;

    const char* GetClassName() const override { return "UTouchPadShadowAppPanel"; }
};
