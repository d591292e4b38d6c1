#include "UCursorToolButtonSpec.h"

namespace
{
std::string TextOf(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}
} // namespace

UCursorToolButtonSpec::UCursorToolButtonSpec(int groupIndex, const char* picName, const char* tip, int id)
    : mId(id), mPicName(TextOf(picName)), mTip(TextOf(tip))
{
    SetGroupIndex(groupIndex);
}

UCursorToolButtonSpec::UCursorToolButtonSpec(const UCursorToolButtonSpec& other) = default;

UCursorToolButtonSpec::~UCursorToolButtonSpec() = default;

UAbstractToolButtonSpec* UCursorToolButtonSpec::Clone() const
{
    return new UCursorToolButtonSpec(*this);
}
