#include "UCursorToolButtonSpec.h"

UCursorToolButtonSpec::UCursorToolButtonSpec(int groupIndex, const char* picName, const char* tip, int id)
    : UToolButtonSpec(id, picName, tip, groupIndex)
{
}

UCursorToolButtonSpec::UCursorToolButtonSpec(const UCursorToolButtonSpec& other) = default;

UCursorToolButtonSpec::~UCursorToolButtonSpec() = default;

UAbstractToolButtonSpec* UCursorToolButtonSpec::Clone() const
{
    return new UCursorToolButtonSpec(*this);
}
