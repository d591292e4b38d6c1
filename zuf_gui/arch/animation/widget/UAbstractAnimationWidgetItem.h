#pragma once

#include "ZufGuiExport.h"

class UGraphObject;
class UAbstractAnimationWidgetItemInterrupt;

// Shows and hides one widget with its animation, and hides it again once it
// has been left alone for the auto-hide time. Every item registers itself
// with the process-wide manager for its lifetime, so that showing one hides
// the others. Main task only.
class ZUF_GUI_EXPORT UAbstractAnimationWidgetItem
{
public:
    static constexpr unsigned int kDefaultInterruptTime = 6000000; // microseconds

    // The object is not owned.
    explicit UAbstractAnimationWidgetItem(UGraphObject* object);
    virtual ~UAbstractAnimationWidgetItem();

    UAbstractAnimationWidgetItem(const UAbstractAnimationWidgetItem&) = delete;
    UAbstractAnimationWidgetItem& operator=(const UAbstractAnimationWidgetItem&) = delete;

    // Hides every other item, shows the object and starts the auto-hide time.
    virtual void ShowAnimationWidget();
    // Stops the auto-hide time and hides the object, even when it is hidden
    // already.
    virtual void HideAnimationWidget();

    // Takes effect from the next show or restart.
    void SetInterruptTime(int seconds);
    // Starts the full auto-hide time again; the owner calls it on user
    // activity inside the widget.
    void ReStartInterrupt();

    unsigned int GetInterruptTime() const { return m_nInterruptTime; }
    UGraphObject* GetObject() const { return m_pObject; }

protected:
    void HandleTimerEvent();

private:
    UGraphObject* m_pObject;
    UAbstractAnimationWidgetItemInterrupt* m_pInterrupt; // owned
    unsigned int m_nInterruptTime;
};
