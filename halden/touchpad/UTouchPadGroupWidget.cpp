/*
 * Builds a captioned group whose icon and caption stay hidden until a non-empty caption arrives,
 * either by SetCaption or as the caption property. Items come in through AddItem, called directly
 * or by InitParam for the child descriptions that ApplyWidgetInfo receives. The item list then
 * decides the group's state, which is worked out anew at each query. Children can ask for the tag
 * name by a request message.
 */
#include "UTouchPadGroupWidget.h"

#include "NLSTranslate.h"
#include "UChildMessage.h"
#include "UFontDescriptor.h"
#include "UGroupWidgetContainer.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UNewWidgetInfo.h"
#include "UPoint.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildTool.h"
#include "UWidgetInfoConstants.h"

#include <cstdint>
#include <string>
#include <vector>

UTouchPadGroupWidget::UTouchPadGroupWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UColorChangableWidget(parent, id, x, y, width, height)
{
    CreateChildMailQueue(32);
    SetTextAlign(Align_HCenter, Align_Top);
    SetTextFont(kFontGroup);
    SetTransparentToParent(true);

    // Made on the group's parent with the group's own rectangle, so it is a sibling of the group
    // and not its child.
    m_pContainer = new UGroupWidgetContainer(parent, 0, x, y, width, height);
    m_pContainer->SetBgColor(kContainerColour);
    m_pContainer->SetUiStyle(UI_STYLE_EXTRA);
    m_pContainer->SetTransparentToParent(true);
    m_pContainer->SetCanBeVisible(false);

    // Without the icon both sizes are 0 and no title widget is made; the caption then starts at x
    // 0 and takes the full width. Later code therefore has to allow for a null m_pTitleWidget.
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(kTitleIcon), true);
    const int iconWidth = icon != nullptr ? icon->Width() : 0;
    const int iconHeight = icon != nullptr ? icon->Height() : 0;
    if (icon != nullptr)
    {
        m_pTitleWidget = new UWidget(this, 0, 0, 0, static_cast<short>(iconWidth), static_cast<short>(iconHeight));
        m_pTitleWidget->SetPasteImgName(kTitleIcon, STATE_MAX);
        m_pTitleWidget->SetTransparent(true);
        m_pTitleWidget->SetForcePaintBackGround(true);
        m_pTitleWidget->SetCornerEnable(false);
        m_pTitleWidget->SetClipImgName("RectGenerator_Pic");
    }
    // The caption row is the icon's height, or the widest glyph and a
    // margin when the icon is lower than that.
    int row = iconHeight;
    UFontDescriptor* font = GetTextFont();
    const int widest = font != nullptr ? font->MaxGlyphWidth() : 0;
    // With an icon 20 high and a widest glyph of 30, the row becomes 46 and the icon moves down to
    // y 13, its middle. At equal sizes the row keeps the icon's height.
    if (iconHeight < widest)
    {
        row = widest + 16;
        if (m_pTitleWidget != nullptr)
            m_pTitleWidget->SetPosiY(static_cast<short>((row - iconHeight) / 2));
    }
    m_pCaptionLabel = new UColorChangableWidget(this, 0, static_cast<short>(iconWidth), 0,
                                                static_cast<short>(width - iconWidth), static_cast<short>(row));
    m_pCaptionLabel->SetTextAlign(Align_Left, Align_VCenter);
    m_pCaptionLabel->SetTextFont(kFontGroup);
    m_pCaptionLabel->SetTransparent(true);
    m_pCaptionLabel->SetFgColor(kCaptionColour);
    // Hidden and also barred from being visible; SetCaption has to undo both before the row
    // appears.
    for (UWidget* hidden : {static_cast<UWidget*>(m_pCaptionLabel), m_pTitleWidget})
    {
        if (hidden == nullptr)
            continue;
        hidden->Hide();
        hidden->SetCanBeVisible(false);
    }
}

UTouchPadGroupWidget::~UTouchPadGroupWidget() = default;

// Null is ignored. A widget added twice is listed twice, and the has-items flag is not reset
// anywhere in this class.
void UTouchPadGroupWidget::AddItem(UWidget* widget)
{
    if (widget == nullptr)
        return;
    widget->SetCanBeVisible(true);
    m_vItems.push_back(widget);
    m_bHasItems = true;
}

// The base takes its properties first, then the children are built. The answer is false in either
// case, so it does not tell whether items were added.
bool UTouchPadGroupWidget::ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool)
{
    UWidget::ApplyWidgetInfo(info, tool);
    if (!info.m_children.empty())
        InitParam(info.m_children, tool);
    return false;
}

// Appends to the present items, so a second call with the same descriptions adds a second set.
// Without a build tool nothing is added.
void UTouchPadGroupWidget::InitParam(const std::vector<UNewWidgetInfo>& children, UWidgetInfoPreprocessToolBase* tool)
{
    UWidgetBuildTool* builder = UWidgetBuildAndEditToolkit::GetWidgetBuildTool();
    if (builder == nullptr)
        return;
    // A result that is null or not a widget becomes null in the cast, and AddItem drops it.
    for (const UNewWidgetInfo& child : children)
        AddItem(dynamic_cast<UWidget*>(builder->CreatWidget(child, this, tool)));
}

void UTouchPadGroupWidget::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == REQ_TAG_NAME)
    {
        // The result carries the address of the member's own characters, not a copy: it holds only
        // until the tag is changed or the group is destroyed. With an empty tag the result field
        // is left as the sender set it.
        if (!m_strTagName.empty())
            request->Result = static_cast<long long>(reinterpret_cast<intptr_t>(m_strTagName.c_str()));
        return;
    }
    UWidget::HandleChildRequest(request);
}

// One enabled item is enough for the normal state. A group without items, or with null entries
// only, counts as disabled.
UWidget::UWidgetState UTouchPadGroupWidget::GetWidgetState()
{
    for (UWidget* item : m_vItems)
        if (item != nullptr && !item->IsDisabled())
            return STATE_NORMAL;
    return STATE_DISABLE;
}

void UTouchPadGroupWidget::SetCaption(const UString& caption)
{
    SetCaption(caption.CStr());
}

void UTouchPadGroupWidget::SetCaption(const char* caption)
{
    // An empty or null caption is ignored: it neither clears an earlier text nor hides the row
    // again.
    if (caption == nullptr || caption[0] == '\0' || m_pCaptionLabel == nullptr)
        return;
    m_pCaptionLabel->SetCaption(caption);
    for (UWidget* shown : {static_cast<UWidget*>(m_pCaptionLabel), m_pTitleWidget})
    {
        if (shown == nullptr)
            continue;
        shown->SetCanBeVisible(true);
        shown->Show();
    }
}

void UTouchPadGroupWidget::SetWidgetProperty(const UString& key, const UString& value)
{
    if (key == UWidgetInfoConstants::P_CAPTION)
    {
        // The lookup takes a writable buffer, so the value is copied. The copy must live until
        // SetCaption returns, as the translation may point into it.
        std::string text = value.CStr();
        SetCaption(NLSTranslate(text.data()));
        return;
    }
    UWidget::SetWidgetProperty(key, value);
}

void UTouchPadGroupWidget::MouseLBLongPress(UMessage* msg)
{
    // Goes straight to UWidget's handling, past the direct base class.
    UWidget::MouseLBLongPress(msg);
}
