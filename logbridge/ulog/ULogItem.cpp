/*
 * Defines the destructor out of line, giving the vtable one home.
 */
#include "ULogItem.h"

ULogItem::~ULogItem() = default;
