#pragma once

#include "UScrollableMenuBody.h"
#include "ZufGuiExport.h"

// The body of the touch-panel shadow's menu panel: a scrolling menu body
// whose scroll bar is always 10 pixels wide, whatever the area or the
// layout says.
class ZUF_GUI_EXPORT UScrollablePanelBody : public UScrollableMenuBody
{
public:
    static constexpr int ScrollbarSize = 10;

    using UScrollableMenuBody::UScrollableMenuBody;
    ~UScrollablePanelBody() override;

    UScrollablePanelBody(const UScrollablePanelBody&) = delete;
    UScrollablePanelBody& operator=(const UScrollablePanelBody&) = delete;

    const char* GetClassName() const override { return "UScrollablePanelBody"; }
    int GetScrollbarSize() override { return ScrollbarSize; }
};
