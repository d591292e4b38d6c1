#include "UTouchPadPageTab.h"

#include "UException.h"
#include "UFontDescriptor.h"
#include "HaldenLayoutKey.h"
#include "UMessage.h"
#include "UUiCenterBase.h"
#include "UUiQueue.h"

#include <algorithm>
#include <optional>

namespace
{
constexpr UUIStyleType kUiStyle = static_cast<UUIStyleType>(2);


// The keys every tab shares, read on first use.
std::optional<int>& MinTabWidth()
{
    static std::optional<int> value;
    return value;
}
std::optional<int>& ActiveHeightChanged()
{
    static std::optional<int> value;
    return value;
}
int Once(std::optional<int>& slot, const char* key)
{
    if (!slot)
        slot = haldenlayout::KeyValue(key);
    return *slot;
}
} // namespace

bool UTouchPadPageTab::mIsFitWidth = false;

UTouchPadPageTab::UTouchPadPageTab(const char* text, int funcId) : UPageTab(text, Orientation_North), m_nFuncId(funcId)
{
    SetCornerEnable(static_cast<UCornerDirection>(0), true);
    SetCornerEnable(static_cast<UCornerDirection>(1), true);
    SetCursorType(static_cast<CursorList>(1));
    SetUiStyle(kUiStyle);
    SetTextAlign(Align_HCenter, Align_VCenter);
    SetTextFont("TouchPadPageTab");
    UFontDescriptor* font = GetTextFont();
    const int textWidth = font != nullptr && text != nullptr ? font->GetStringDim(text).width : 0;
    const int width =
        std::max(textWidth + 2 * haldenlayout::KeyValue("Zuf_TabTextMargin"), Once(MinTabWidth(), "MinTabWidth"));
    SetWidth(static_cast<short>(width));
    SetNormalWidth(width);
}

void UTouchPadPageTab::ResetForTesting()
{
    MinTabWidth().reset();
    ActiveHeightChanged().reset();
    mIsFitWidth = false;
}

const char* UTouchPadPageTab::GetPasteImgName()
{
    const UWidgetState state = GetWidgetState();
    switch (GetMultiTabDisplayStyle())
    {
    case 0:
        if (state == STATE_DISABLE)
            return "TouchPanel_Tab_Invalid";
        return state == STATE_ACTIVE ? "TouchPanel_Tab_Activated" : "TouchPanel_Tab_Normal";
    case 1:
        switch (GetTabPosi())
        {
        case TabPosi_Begin: return "TouchPanel_Tab2_Top";
        case TabPosi_Middle:
            if (state == STATE_DISABLE)
                return "TouchPanel_Tab2_Invalid";
            return state == STATE_ACTIVE ? "TouchPanel_Tab2_Activated" : "TouchPanel_Tab2_Normal";
        case TabPosi_End: return "TouchPanel_Tab2_End";
        default: ZUF_ASSERT(false); return nullptr;
        }
    case 2: return nullptr;
    default: ZUF_ASSERT(false); return nullptr;
    }
}

int UTouchPadPageTab::GetActiveTabWiden()
{
    return GetMultiTabDisplayStyle() == 1 ? 0 : UPageTab::GetActiveTabWiden();
}

int UTouchPadPageTab::GetActiveTabHeightChangged()
{
    return Once(ActiveHeightChanged(), "Zuf_TouchpadActiveTabHeightChangged");
}

int UTouchPadPageTab::GetDisplayHeight()
{
    if (GetOrientationMode() == Orientation_West || GetOrientationMode() == Orientation_East)
        return GetNormalHeight();
    return std::min(GetNormalHeight(), GetNormalHeight() + GetActiveTabHeighten() - GetActiveTabHeightChangged());
}

void UTouchPadPageTab::Resize(int width, int height)
{
    if (mIsFitWidth)
    {
        SetNormalWidth(width);
        SetWidth(static_cast<short>(width));
    }
    SetNormalHeight(height);
    SetHeight(static_cast<short>(height));
}

void UTouchPadPageTab::HandleSyncMessage(UMessage* msg)
{
    UWidget::HandleSyncMessage(msg);
}

void UTouchPadPageTab::MouseLBDown(UMessage* msg)
{
    if (GetTabPosi() != TabPosi_Middle || !IsCanbeClick())
        return;
    if (!IsDisabled())
        SendSyncMessage(ID_SOUNDER, MSG_PLAY_TOUCH_SOUND, 0, 0);
    UPageTab::MouseLBDown(msg);
    LogUI("PageTab");
}

void UTouchPadPageTab::OnClick()
{
    if (!IsCanbeClick())
        return;
    UpDate();
    UPageTab::OnClick();
}

void UTouchPadPageTab::UpDate()
{
    if (m_nFuncId != kNoFuncId)
        UUiQueue::PutUi1(m_nFuncId, UA_CLICK, 0);
}
