#pragma once

#include "GaugeworkExport.h"

class UWidget;

// What the page-edit assistants ask of the measurement view they work on.
class GAUGEWORK_EXPORT UMeasTouchPadAssistantInterface
{
public:
    virtual ~UMeasTouchPadAssistantInterface() = default;
    // Whether any level's list of pages holds the widget as an editable item.
    virtual bool IsEditablePanelWidgetItem(UWidget* widget) = 0;
    virtual void SetEditing(bool editing) = 0;
};
