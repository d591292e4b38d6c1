#include "UButtonIconInfo.h"

#include "UWidgetPrivate.h"

UButtonIconInfo::~UButtonIconInfo()
{
    delete[] m_pImageName;
}

void UButtonIconInfo::SetImageName(const char* name)
{
    UWidgetPrivate::ReplaceString(m_pImageName, name);
}
