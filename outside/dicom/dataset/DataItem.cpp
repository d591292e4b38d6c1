/*
 * Defines the virtual destructor that lets an item be deleted through this base.
 */
#include "DataItem.h"

namespace DcmFrmDataStruct
{
DataItem::~DataItem() = default;
} // namespace DcmFrmDataStruct
