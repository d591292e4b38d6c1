#pragma once

#include "GaugeworkExport.h"

class UGraphObject;
struct UMessage;
class UMeasWidgetInfoPreprocessToolInterface;

// What is particular to one extra measurement page: its own widgets, its
// reaction to the measurement touch-page events and to the page's
// appearing, and what it does when its exit button is pressed. The plain
// class does nothing and lets the exit button close the page.
class GAUGEWORK_EXPORT UMeasTouchPageExtend
{
public:
    UMeasTouchPageExtend() = default;
    UMeasTouchPageExtend(const UMeasTouchPageExtend&) = delete;
    UMeasTouchPageExtend& operator=(const UMeasTouchPageExtend&) = delete;
    virtual ~UMeasTouchPageExtend();

    virtual void Build(UGraphObject* parent);
    virtual bool HasExitButton();
    // True closes the page.
    virtual bool OnExitButton();
    // True: handled, nobody else is offered the message.
    virtual bool HandleMessage(UMessage* msg);
    virtual void Appear();
    virtual void Disappear();
    virtual void OnRunning();
    virtual void OnSuspend();
    virtual void Reset();
    virtual UMeasWidgetInfoPreprocessToolInterface* GetPreprocessInterface();

    // True from the end of the page's construction until the page goes.
    bool IsBuilt() const { return m_bBuilt; }
    void SetBuilt(bool built) { m_bBuilt = built; }

private:
    bool m_bBuilt = false;
};
