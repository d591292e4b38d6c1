#pragma once

#include "UColorChangableWidget.h"
#include "ZufGuiExport.h"

#include <map>

// A colour-changeable label whose caption colour follows its widget state:
// a colour per state (0 to 17), falling back on the label's own caption
// colour for a state without one.
class ZUF_GUI_EXPORT UColorMultChangableWidget : public UColorChangableWidget
{
public:
    UColorMultChangableWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UColorMultChangableWidget() override;

    const char* GetClassName() const override { return "UColorMultChangableWidget"; }
    using UColorChangableWidget::SetFgColor;
    // The colour of one state; 18 sets every state's.
    virtual void SetFgColor(unsigned colour, UWidgetState state);
    unsigned GetFgColor() override;

private:
    std::map<UWidgetState, unsigned> m_StateColors;
};
