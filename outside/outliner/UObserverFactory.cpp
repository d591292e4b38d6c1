/*
 * Defines the virtual destructor, so a factory can be deleted through this base.
 */
#include "UObserverFactory.h"

UObserverFactory::~UObserverFactory() = default;
