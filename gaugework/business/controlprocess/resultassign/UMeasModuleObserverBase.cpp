/*
 * Gives the observer hook its do-nothing defaults, so overriding is optional.
 */
#include "UMeasModuleObserverBase.h"

UMeasModuleObserverBase::~UMeasModuleObserverBase() = default;

void UMeasModuleObserverBase::NotifyOuterApp(UMessage* /*p_msg*/) {}
