#pragma once

#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <string>

namespace DcmFrmDataStruct
{
class Dataset;
class DataItem;
}

// Typed readers of one attribute, by tag (group in the high half, element
// in the low half). A missing attribute, a missing value or an attribute of
// another value type gives the zero value, an empty text or null: callers
// treat every attribute as optional.
class VELMORA_PLATFORM_EXPORT UGetDataFromDataset
{
public:
    static std::string GetStringFromDataset(DcmFrmDataStruct::Dataset& dataset, std::uint32_t tag, int index);
    static float GetFloatFromDataset(DcmFrmDataStruct::Dataset& dataset, std::uint32_t tag, int index);
    static unsigned long GetULongFromDataset(DcmFrmDataStruct::Dataset& dataset, std::uint32_t tag, int index);

    // The element's whole text, valid while its parser lives.
    static const char* GetStrValueFromItem(std::uint32_t tag, DcmFrmDataStruct::DataItem* item);
    static double GetDoubleValueFromItem(std::uint32_t tag, DcmFrmDataStruct::DataItem* item);
    static unsigned long GetULongValueFromItem(std::uint32_t tag, DcmFrmDataStruct::DataItem* item);
    static long GetSLongValueFromItem(std::uint32_t tag, DcmFrmDataStruct::DataItem* item);
    static unsigned short GetUShortValueFromItem(std::uint32_t tag, DcmFrmDataStruct::DataItem* item);
};
