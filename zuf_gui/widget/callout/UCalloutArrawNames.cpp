#include "UCalloutArrawNames.h"

#include "UException.h"
#include "UIconLib.h"

void UCalloutArrawNames::SetBaseName(const char* baseName)
{
    const UString base(baseName != nullptr ? baseName : "");
    m_LeftArrawName = base + "_Left";
    m_RightArrawName = base + "_Right";
    m_UpArrawName = base + "_Up";
    m_DownArrawName = base + "_Down";
}

const UString& UCalloutArrawNames::For(Callout_Orientation orientation) const
{
    switch (orientation)
    {
    case Callout_Left: return m_LeftArrawName;
    case Callout_Right: return m_RightArrawName;
    case Callout_Top: return m_UpArrawName;
    default: return m_DownArrawName;
    }
}

const UImage* UCalloutArrawNames::Load(Callout_Orientation orientation, bool nullWhenMissing) const
{
    if (orientation < 0 || orientation > Callout_Bottom_NoArrow)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return nullptr;
    }
    if (orientation > Callout_Bottom)
        return nullptr;
    return UIconLib::Instance()->LoadIcon(For(orientation), nullWhenMissing);
}
