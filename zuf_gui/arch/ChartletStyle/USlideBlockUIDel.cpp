#include "USlideBlockUIDel.h"

#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "UPainter.h"
#include "UPoint.h"
#include "USlideBlock.h"
#include "UZufGuiConfigManager.h"

#include <new>
#include <utility>

namespace
{
// The size of a part's picture; 0 x 0 for an empty name or a missing one.
void SlidePartSize(const std::string& name, int& width, int& height)
{
    width = height = 0;
    if (name.empty())
        return;
    if (const UImage* image = UIconLib::Instance()->LoadIcon(UString(name.c_str()), false))
    {
        width = image->Width();
        height = image->Height();
    }
}
} // namespace

USlideBlockUIDel::USlideBlockUIDel()
{
    struct Body
    {
        bool vertical;
        int state; // STATE_MAX: every state
        const char* key;
    };
    static const Body kBodies[] = {
        {false, STATE_MAX, "Dialog_ScrollBar_H_SlideBlock_Normal_Key"},
        {false, STATE_DISABLE, "Dialog_ScrollBar_H_SlideBlock_Invalid_Key"},
        {false, STATE_FLOAT, "Dialog_ScrollBar_H_SlideBlock_Float_Key"},
        {false, STATE_SINK, "Dialog_ScrollBar_H_SlideBlock_Sink_Key"},
        {true, STATE_MAX, "Dialog_ScrollBar_V_SlideBlock_Normal_Key"},
        {true, STATE_DISABLE, "Dialog_ScrollBar_V_SlideBlock_Invalid_Key"},
        {true, STATE_FLOAT, "Dialog_ScrollBar_V_SlideBlock_Float_Key"},
        {true, STATE_SINK, "Dialog_ScrollBar_V_SlideBlock_Sink_Key"},
    };
    UImageInfoFileParser* info = UZufGuiConfigManager::GetImageInfoFile();
    for (const Body& body : kBodies)
    {
        const UString name = info != nullptr ? info->GetImageName(body.key) : UString();
        const int first = body.state == STATE_MAX ? 0 : body.state;
        const int last = body.state == STATE_MAX ? STATE_MAX - 1 : body.state;
        for (int s = first; s <= last; ++s)
            ImageName(Part_Body, body.vertical, static_cast<UWidgetState>(s)) = name.CStr();
    }
}

USlideBlockUIDel::USlideBlockUIDel(const USlideBlockUIDel& other) = default;

USlideBlockUIDel::USlideBlockUIDel(USlideBlockUIDel&& other) noexcept
    : UWidgetUIDelegate(other), m_Images(std::move(other.m_Images))
{
    for (std::string& name : other.m_Images)
        name.clear();
}

USlideBlockUIDel& USlideBlockUIDel::operator=(const USlideBlockUIDel& other) = default;

USlideBlockUIDel& USlideBlockUIDel::operator=(USlideBlockUIDel&& other) noexcept
{
    if (this == &other)
        return *this;
    UWidgetUIDelegate::operator=(other);
    m_Images = std::move(other.m_Images);
    for (std::string& name : other.m_Images)
        name.clear();
    return *this;
}

USlideBlockUIDel::~USlideBlockUIDel() = default;

std::string& USlideBlockUIDel::ImageName(SlidePart part, bool vertical, UWidgetState state)
{
    return m_Images[(static_cast<size_t>(part) * 2 + (vertical ? 1 : 0)) * STATE_MAX + static_cast<size_t>(state)];
}

UGraphObject* USlideBlockUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                       UCtrlAbstractFactory*)
{
    return new (std::nothrow) USlideBlock(parent, id, x, y, width, height);
}

void USlideBlockUIDel::PaintEvent(UGraphObject* target)
{
    if (UWidget* widget = dynamic_cast<UWidget*>(target))
        PaintBkGround(widget);
}

void USlideBlockUIDel::PaintBkGround(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const int w = target->GetWidth(), h = target->GetHeight();
    const char* paste = target->GetPasteImgName();
    if (paste != nullptr && *paste != '\0')
    {
        m_pPainter->PaintImg(w, h, paste, nullptr);
        return;
    }
    UWidgetState state = target->GetWidgetState();
    if (state < 0 || state >= STATE_MAX)
        state = STATE_NORMAL;
    USlideBlock* block = dynamic_cast<USlideBlock*>(target);
    const bool vertical = block != nullptr && block->GetIsVertical();
    const std::string& first = ImageName(Part_FirstCap, vertical, state);
    const std::string& last = ImageName(Part_LastCap, vertical, state);
    const std::string& body = ImageName(Part_Body, vertical, state);
    const std::string& grip = ImageName(Part_Grip, vertical, state);
    int fw = 0, fh = 0, lw = 0, lh = 0, gw = 0, gh = 0;
    SlidePartSize(first, fw, fh);
    SlidePartSize(last, lw, lh);
    SlidePartSize(grip, gw, gh);
    // Each part is a nine-grid image stretched to its place.
    const auto paint = [this](const std::string& name, int x, int y, int width, int height)
    {
        if (name.empty())
            return;
        const UPoint at(static_cast<int16_t>(x), static_cast<int16_t>(y));
        m_pPainter->PaintImg(width, height, name.c_str(), &at);
    };
    if (!vertical)
    {
        paint(first, 0, 0, fw, h);
        paint(last, w - lw, 0, lw, h);
        paint(body, fw, 0, w - fw - lw, h);
        paint(grip, (w - gw) / 2, 0, gw, h);
    }
    else
    {
        paint(first, 0, 0, w, fh);
        paint(last, 0, h - lh, w, lh);
        paint(body, 0, fh, w, h - lh - fh);
        paint(grip, 0, (h - gh) / 2, w, gh);
    }
}
