/*
 * Defines the virtual destructor through which derived strategies are freed.
 */
#include "UWidgetInfoOpStratgyBase.h"

UWidgetInfoOpStratgyBase::~UWidgetInfoOpStratgyBase() = default;
