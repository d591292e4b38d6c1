#include "UGetDataFromDataset.h"

#include "DataElement.h"
#include "DcmValueType.h"
#include "Dataset.h"

using namespace DcmFrmDataStruct;

namespace
{
// The element with the tag when it holds a value of that type, else null.
DataElement* Typed(DataItem* item, std::uint32_t tag, int valueType)
{
    if (item == nullptr)
        return nullptr;
    DataElement* element = item->FindElement(tag);
    if (element == nullptr || element->GetValueType() != valueType || !element->HasValue())
        return nullptr;
    return element;
}

// Value `index` of a numeric element through its reader of kind T; 0 when
// the element, the kind or the value is missing (a negative index names no
// value).
template <typename T>
T ReadNumber(DataItem* item, std::uint32_t tag, int valueType, int index,
             bool (DataElement::*reader)(unsigned long, T&) const)
{
    T value{};
    DataElement* element = Typed(item, tag, valueType);
    if (element == nullptr || index < 0 || !(element->*reader)(static_cast<unsigned long>(index), value))
        return T{};
    return value;
}
} // namespace

std::string UGetDataFromDataset::GetStringFromDataset(Dataset& dataset, std::uint32_t tag, int index)
{
    // The records read dozens of texts per file: an element without a value
    // is not asked whether it has one first, as its text reader gives it
    // no text either.
    std::string value;
    DataElement* element = dataset.FindElement(tag);
    if (element == nullptr || element->GetValueType() != kValueText || index < 0 ||
        !element->GetStringValue(static_cast<unsigned long>(index), value))
        return std::string();
    return value;
}

float UGetDataFromDataset::GetFloatFromDataset(Dataset& dataset, std::uint32_t tag, int index)
{
    return ReadNumber<float>(&dataset, tag, kValueFloat32, index, &DataElement::GetFloat32);
}

unsigned long UGetDataFromDataset::GetULongFromDataset(Dataset& dataset, std::uint32_t tag, int index)
{
    return ReadNumber<std::uint32_t>(&dataset, tag, kValueUInt32, index, &DataElement::GetUInt32);
}

const char* UGetDataFromDataset::GetStrValueFromItem(std::uint32_t tag, DataItem* item)
{
    DataElement* element = Typed(item, tag, kValueText);
    return element != nullptr ? element->GetText() : nullptr;
}

double UGetDataFromDataset::GetDoubleValueFromItem(std::uint32_t tag, DataItem* item)
{
    return ReadNumber<double>(item, tag, kValueFloat64, 0, &DataElement::GetFloat64);
}

unsigned long UGetDataFromDataset::GetULongValueFromItem(std::uint32_t tag, DataItem* item)
{
    return ReadNumber<std::uint32_t>(item, tag, kValueUInt32, 0, &DataElement::GetUInt32);
}

long UGetDataFromDataset::GetSLongValueFromItem(std::uint32_t tag, DataItem* item)
{
    return ReadNumber<std::int32_t>(item, tag, kValueInt32, 0, &DataElement::GetInt32);
}

unsigned short UGetDataFromDataset::GetUShortValueFromItem(std::uint32_t tag, DataItem* item)
{
    return ReadNumber<std::uint16_t>(item, tag, kValueUInt16, 0, &DataElement::GetUInt16);
}
