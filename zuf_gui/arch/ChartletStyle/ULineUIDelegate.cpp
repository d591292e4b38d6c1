#include "ULineUIDelegate.h"

#include "UColorInfoFile.h"
#include "UIconLib.h"
#include "UPainter.h"
#include "URect.h"
#include "USplitHLine.h"
#include "USplitVLine.h"

#include <new>

ULineUIDelegate::ULineUIDelegate(UOrientation orientation) : m_eOrientation(orientation)
{
}

ULineUIDelegate::ULineUIDelegate(const ULineUIDelegate& other) = default;

ULineUIDelegate& ULineUIDelegate::operator=(const ULineUIDelegate& other) = default;

ULineUIDelegate::~ULineUIDelegate() = default;

void ULineUIDelegate::Paint(UPainter* painter, UGraphObject* target)
{
    m_pPainter = painter;
    if (painter == nullptr || target == nullptr)
        return;
    const int w = target->GetWidth(), h = target->GetHeight();
    USplitLine* line = dynamic_cast<USplitLine*>(target);
    const char* tile = line != nullptr ? line->GetImage() : nullptr;
    if (tile != nullptr && *tile != '\0')
    {
        if (const UImage* image = UIconLib::Instance()->LoadIcon(UString(tile), true))
        {
            painter->Fanning(URect(0, 0, w, h), image);
            return;
        }
    }
    painter->SetPenColor(static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("SPLITLINE_COLOR")));
    if (m_eOrientation == Vertical)
    {
        for (int x = 0; x < w; ++x)
            painter->WriteVLine(x, 0, h - 1);
    }
    else if (m_eOrientation == Horizontal)
    {
        for (int y = 0; y < h; ++y)
            painter->WriteHLine(0, w - 1, y);
    }
}

void ULineUIDelegate::InitWidget(UGraphObject*, UUIStyleType)
{
}

const char* ULineUIDelegate::GetFolderFileName(int, UWidgetState, const UGraphObject*)
{
    return nullptr;
}

unsigned ULineUIDelegate::GetBkGroundColor(UWidget*)
{
    return 0;
}

unsigned ULineUIDelegate::GetFontColor(UWidget*)
{
    return 0;
}

UGraphObject* ULineUIDelegate::Create(UObject* parent, int id, short x, short y, short width, short height,
                                      UCtrlAbstractFactory*)
{
    if (m_eOrientation == Vertical)
        return new (std::nothrow) USplitVLine(parent, id, x, y, width, height);
    return new (std::nothrow) USplitHLine(parent, id, x, y, width, height);
}
