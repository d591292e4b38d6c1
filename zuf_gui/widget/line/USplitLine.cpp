#include "USplitLine.h"

#include "UWidgetPrivate.h"

USplitLine::USplitLine(UObject* parent, int id, short x, short y, short width, short height)
    : URectView(parent, id, x, y, width, height), m_pImageName(nullptr)
{
}

USplitLine::~USplitLine()
{
    delete[] m_pImageName;
}

void USplitLine::AddImage(const char* name)
{
    UWidgetPrivate::ReplaceString(m_pImageName, name);
    InvalidateRegion(nullptr);
}
