#pragma once

#include "UColorChangableWidget.h"
#include "ZufGuiExport.h"

#include <map>

// A colour-changeable widget with one background colour per paint state
// and a selected flag that enters the state.
class ZUF_GUI_EXPORT UColorChangableWidgetEx : public UColorChangableWidget
{
public:
    UColorChangableWidgetEx(UObject* parent, int id, short x, short y, short width, short height);
    ~UColorChangableWidgetEx() override;

    using UColorChangableWidget::GetWidgetState;
    // Editing, disabled, sunk and selected, sunk, selected, highlighted,
    // else normal: the first that holds.
    UWidgetState GetWidgetState() override;
    // The colour of the current state; a state never given a colour takes
    // the base background colour.
    unsigned GetBgColor() override;
    using UColorChangableWidget::SetBgColor;
    // state STATE_MAX sets every state; a state outside 0..18 is reported
    // and ignored. Repaints.
    virtual void SetBgColor(unsigned colour, UWidgetState state);
    // Repaints only on a change.
    virtual void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }

private:
    std::map<UWidgetState, unsigned> m_StateBgColors;
    bool m_bSelected = false;
};
