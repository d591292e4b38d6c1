#include "UToolButtonUIDel.h"

#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPainter.h"
#include "UToolButton.h"

UToolButtonUIDel::~UToolButtonUIDel() = default;

UGraphObject* UToolButtonUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                       UCtrlAbstractFactory*)
{
    return new UToolButton(parent, id, x, y, width, height);
}

const char* UToolButtonUIDel::PicSuffix(UWidgetState state)
{
    switch (state)
    {
    case STATE_DISABLE:
        return "_Disable";
    case STATE_FLOAT:
    case STATE_ACTIVE:
        return "_Float";
    case STATE_SINK:
        return "_Sink";
    default:
        return "_Normal";
    }
}

int UToolButtonUIDel::GetPicStartX(int buttonWidth, int pictureWidth)
{
    return (buttonWidth - pictureWidth) / 2;
}

void UToolButtonUIDel::PaintPicture(UButton* button)
{
    auto* tool = dynamic_cast<UToolButton*>(button);
    if (tool == nullptr || m_pPainter == nullptr)
        return;
    const UWidgetState state = tool->GetWidgetState();
    const UImage* picture = nullptr;
    if (tool->IsIconAnimating() && state != STATE_DISABLE)
    {
        picture = tool->GetImage(STATE_NORMAL);
    }
    else
    {
        const char* pic_name = tool->GetPicName();
        ZUF_ASSERT(pic_name);
        if (pic_name == nullptr)
            return;
        const UString name = UString(pic_name) + UString(PicSuffix(state));
        picture = UIconLib::Instance()->LoadIcon(name, true);
    }
    if (picture == nullptr)
        return;
    const int x = GetPicStartX(tool->GetWidth(), picture->Width());
    const int y = (tool->GetHeight() - picture->Height()) / 2;
    m_pPainter->CopyPicture(x, y, picture, tool->GetMaskColor(state));
}
