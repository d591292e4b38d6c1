#pragma once

#include "HaldenExport.h"

class UGraphObject;
class UTouchPadPresetWidgetInfo;

// Builds the controls of one zone's pages; an application supplies it.
// The slots keep their order: applications derive from it.
class HALDEN_EXPORT UAbstractTouchPadControlFactory
{
public:
    virtual ~UAbstractTouchPadControlFactory();
    // Builds the controls of the selected page into the parent and returns
    // the parent they went into.
    virtual UGraphObject* CreatePage(UGraphObject* parent) = 0;
    // Not called by the library; kept for the slot order.
    virtual void Reserved1() = 0;
    // The description of the selected page (a zone page has touch type 24).
    virtual UTouchPadPresetWidgetInfo* GetCurPageInfo() = 0;
    virtual void SetCurPageIndex(int pageIndex) = 0;
    // Not called by the library; kept for the slot order.
    virtual void Reserved2() = 0;
};
