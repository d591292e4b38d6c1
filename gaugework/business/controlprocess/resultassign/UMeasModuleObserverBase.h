#pragma once

#include "GaugeworkExport.h"

struct UMessage;

// The hook through which a host program hears what the measurement package
// wants to tell it: the host derives from this class and registers an
// instance with the observer warehouse. The base class ignores everything.
class GAUGEWORK_EXPORT UMeasModuleObserverBase
{
public:
    UMeasModuleObserverBase() = default;
    UMeasModuleObserverBase(const UMeasModuleObserverBase&) = default;
    UMeasModuleObserverBase& operator=(const UMeasModuleObserverBase&) = default;
    virtual ~UMeasModuleObserverBase();

    virtual void NotifyOuterApp(UMessage* p_msg);
};
