/*
 * Defines the virtual destructor through which UOutliner deletes its attached observers.
 */
#include "UDrawerObserver.h"

UDrawerObserver::~UDrawerObserver() = default;
