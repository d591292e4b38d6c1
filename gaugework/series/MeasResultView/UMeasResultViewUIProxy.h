#pragma once

// The callbacks through which a window frame and its content panel talk to
// the window that owns them. The base answers no to everything; the
// process-wide default proxy stands in for a frame built without an owner.

#include "GaugeworkExport.h"

class UMeasResultViewInterface;
class UObject;
class UScrollArea;
struct UChildMessage;
struct UMessage;

class GAUGEWORK_EXPORT UMeasResultViewUIProxy
{
public:
    virtual ~UMeasResultViewUIProxy() = default;
    virtual bool Create(UObject*, int, int) { return false; }
    virtual UMeasResultViewInterface* GetInterface() { return nullptr; }
    // True consumes the request.
    virtual bool OnChildRequest(UChildMessage*) { return false; }
    virtual void OnScrollNotify() {}
    virtual void OnEndMoving(UScrollArea*) {}
    virtual void OnSizeChanged() {}
    virtual bool HasTitleBar() { return false; }
    virtual void OnMouseLBUp(UMessage*) {}
    virtual void OnMouseLBDoubleClick(UMessage*) {}
    // True consumes the message.
    virtual bool OnChildMessage(UChildMessage*) { return false; }
    virtual void Resize(int, int) {}
    virtual void SetPosition(int, int) {}

    static UMeasResultViewUIProxy* Default();
};
