/*
 * Defines the virtual destructor that lets an adapter be deleted through this base.
 */
#include "UAbstractsWidgetAdapter.h"

UAbstractsWidgetAdapter::~UAbstractsWidgetAdapter() = default;
