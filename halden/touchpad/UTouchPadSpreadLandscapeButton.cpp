/*
 * Shows a caption and a parameter text fetched from the owner of its parameter id, and opens a box
 * of child widgets on the second screen. ApplyWidgetInfo leads to InitChildParam, which fetches
 * the texts and builds the box; after that OpenContainer and CloseContainer show and hide it.
 * Questions to the owner go through AskOwner and wait for the answer, while notices are posted.
 * The any-click subscription follows the box, on when it opens and off when it closes.
 */
#include "UTouchPadSpreadLandscapeButton.h"

#include "HaldenLayoutKey.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UColorChangableWidgetEx.h"
#include "UFontDescriptor.h"
#include "UFontManager.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UMessage.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadLandscapeBox.h"
#include "UTouchPadLandscapeBoxCalloutBox.h"

UTouchPadSpreadLandscapeButton::UTouchPadSpreadLandscapeButton(UObject* parent, int id, int x, int y, int width,
                                                               int height)
    : UParamTouchPadButton(parent, id, x, y, width, height), UInterrupt("UTouchPadSpreadLandscapeButton")
{
    SetTextAlign(Align_HCenter, Align_VCenter);
    CreateChildMailQueue(32);
    SetPasteImgName("TouchPanel_Button_Normal", STATE_MAX);
    SetPasteImgName("TouchPanel_Button_Invalid", STATE_DISABLE);
    SetPasteImgName("TouchPanel_Button_Normal_Press", STATE_SINK);
    SetPasteImgName("TouchPanel_Button_Activated", STATE_SELECTED);
    SetPasteImgName("TouchPanel_Button_Activated_Press", STATE_SINK_SELECTED);
    SetTextFont("UTouchPadSpreadLandscapeButton");
    InstallParamFont("UTouchPadSpreadLandscapeButtonParam");

    // The icon is loaded here for its size, which places the triangle centred and 5 above the
    // lower edge. In a 100 x 80 button an icon of 20 x 10 lands at 40, 65; a missing icon gives a
    // size of 0.
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(kTriangleIcon), true);
    const int iw = icon != nullptr ? icon->Width() : 0;
    const int ih = icon != nullptr ? icon->Height() : 0;
    m_pTriangle = new UColorChangableWidgetEx(this, 0, static_cast<short>((width - iw) / 2),
                                              static_cast<short>(height - ih - 5), static_cast<short>(iw),
                                              static_cast<short>(ih));
    // A press on the triangle has to reach the button beneath it.
    m_pTriangle->SetMouseTransparent(true);
    m_pTriangle->SetPasteImgName("Touchpanel_Button_TriangleUnfold_Normal", STATE_MAX);
    m_pTriangle->SetPasteImgName("Touchpanel_Button_TriangleUnfold_Activated", STATE_SELECTED);
    m_pTriangle->SetPasteImgName("Touchpanel_Button_TriangleUnfold_Invalid", STATE_DISABLE);
    m_pTriangle->SetPasteImgName("Touchpanel_Button_TriangleUnfold_Activated_Press", STATE_SINK_SELECTED);
    m_pTriangle->Show();
}

UTouchPadSpreadLandscapeButton::~UTouchPadSpreadLandscapeButton()
{
    Unregister();
    delete m_pParamFont;
    m_pParamFont = nullptr;
    DeleteTriangle();
    if (m_pBox != nullptr)
        m_pBox->Hide();
    // The button may go while its box is open; if the subscription is already off, this does
    // nothing.
    SubscribeAnyClick(false);
    Repaint();
    // The box stands in its callout frame: the frame takes it along.
    if (m_pCallout != nullptr)
        delete m_pCallout;
    m_pCallout = nullptr;
    m_pBox = nullptr;
}

void UTouchPadSpreadLandscapeButton::DeleteTriangle()
{
    // May be called repeatedly: a derived constructor removes the triangle early and the
    // destructor comes here again.
    delete m_pTriangle;
    m_pTriangle = nullptr;
}

void UTouchPadSpreadLandscapeButton::InstallParamFont(const char* group)
{
    // A derived constructor installs its own group after this class has installed one, so the
    // earlier descriptor is freed first.
    delete m_pParamFont;
    m_pParamFont = new UFontDescriptor;
    if (UFontManager* fonts = RudevUrudev::GetSystemFontMgr())
        fonts->InstallFont(group, m_pParamFont, false);
}

long long UTouchPadSpreadLandscapeButton::AskOwner(short wParam, long long lParam)
{
    const int owner = GetParamId();
    // A missing owner answers 0, which the callers take as no text, not lit, or not to be opened.
    if (!UObject::IsObjectExistent(owner))
        return 0;
    return SendSyncMessage(owner, GetInMsg(), wParam, lParam);
}

std::string UTouchPadSpreadLandscapeButton::AskText(long long lParam)
{
    // The answer is an address packed in an integer; the text is copied at once, so nothing here
    // depends on the owner's buffer later.
    const auto* text = reinterpret_cast<const char*>(static_cast<intptr_t>(AskOwner(kAskText, lParam)));
    return text != nullptr ? std::string(text) : std::string();
}

void UTouchPadSpreadLandscapeButton::PostToOwner(long long lParam)
{
    PostMessage(GetParamId(), GetInMsg(), kBoxNotice, lParam);
}

int UTouchPadSpreadLandscapeButton::TextWidth(UFontDescriptor* font, const char* text)
{
    return font != nullptr && text != nullptr ? font->GetStringDim(text).width : 0;
}

void UTouchPadSpreadLandscapeButton::HandleChildRequest(UChildMessage* request)
{
    UTouchPadButton::HandleChildRequest(request);
}

bool UTouchPadSpreadLandscapeButton::ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool)
{
    UParamTouchPadButton::ApplyWidgetInfo(info, tool);
    // The description is const while InitChildParam takes a list it may change, so it works on a
    // copy.
    std::vector<UNewWidgetInfo> children = info.m_children;
    InitChildParam(children, tool);
    return false;
}

void UTouchPadSpreadLandscapeButton::InitChildParam(std::vector<UNewWidgetInfo>& children,
                                                    UWidgetInfoPreprocessToolBase* tool)
{
    SetCaption(AskText(0).c_str());
    // Asked without AskText, which would turn null into an empty string: GetParamStr must tell a
    // missing text from an empty one. The number sent selects the answer: 0 the caption, -1 this
    // text, -2 whether to open at once.
    const auto* text = reinterpret_cast<const char*>(static_cast<intptr_t>(AskOwner(kAskText, -1)));
    m_bHasParamText = text != nullptr;
    m_ParamText = text != nullptr ? text : "";
    // The texts are fetched anew at each call, but the box is built only once. Without children
    // there is none, and a release then only posts its notice.
    if (children.empty() || m_pBox != nullptr)
        return;
    UAbstractScreen* second = RudevUrudev::GetSecondScreen();
    UGraphObject* layer = second != nullptr ? second->GetLayer(Layer_Sys) : nullptr;
    if (layer == nullptr)
        return;
    // Taking off the layer's own x cancels its offset: a layer at 10 gives -6, which is 4 in the
    // frame the layer is placed in.
    const int x = 4 - layer->GetPosi()->GetX();
    const int y = GetPosi()->GetY() + GetHeight() + haldenlayout::KeyValue("Target_PopupList_Interval");
    m_pBox = new UTouchPadLandscapeBox(layer, 0, x, y, 0, 0);
    m_pBox->SetLogicalParent(this);
    m_pBox->Init(children, tool);
    m_pBox->AdjustCalloutOffset(this);
    m_pCallout = m_pBox->GetCalloutWidget();
    m_pBox->Hide();
    // Opening goes through OpenContainer after the Hide, so that the any-click subscription is
    // made along with the showing.
    if (AskOwner(kAskText, -2) == 1)
        OpenContainer();
}

bool UTouchPadSpreadLandscapeButton::IsBoxOpen() const
{
    return m_pBox != nullptr && m_pBox->IsVisible();
}

UWidget::UWidgetState UTouchPadSpreadLandscapeButton::GetWidgetState()
{
    // The owner is asked at each call, so no lit flag is kept here. The triangle is set on the
    // way, so that it matches the button's look.
    const bool lit = AskOwner(kAskLit, 0) > 0;
    if (m_pTriangle != nullptr)
        m_pTriangle->SetSelected(lit);
    if (lit)
        return STATE_SELECTED;
    return UTouchPadButton::GetWidgetState();
}

void UTouchPadSpreadLandscapeButton::MouseLBUp(UMessage* msg)
{
    if (!IsMouseLBPressed())
        return;
    // Posted before the box changes, and with 0 whether it is about to open or close.
    PostToOwner(0);
    if (m_pBox != nullptr)
    {
        if (m_pBox->IsVisible())
            CloseContainer();
        else
            OpenContainer();
    }
    // The press ends as for every function button.
    UFuncTouchPadButton::MouseLBUp(msg);
}

void UTouchPadSpreadLandscapeButton::SubscribeAnyClick(bool on)
{
    // The flag keeps subscribing and unsubscribing in pairs, even when an open box is opened again
    // or a closed one closed.
    if (on == m_bAnyClickSubscribed)
        return;
    if (on)
        SubscribeMessage(PUB_ANY_CLICK);
    else
        UnSubscribeMessage(PUB_ANY_CLICK);
    m_bAnyClickSubscribed = on;
}

void UTouchPadSpreadLandscapeButton::OpenContainer()
{
    if (m_pBox == nullptr)
        return;
    m_pBox->Show();
    SubscribeAnyClick(true);
}

void UTouchPadSpreadLandscapeButton::CloseContainer()
{
    if (m_pBox != nullptr)
        m_pBox->Hide();
    SubscribeAnyClick(false);
    Repaint();
}

void UTouchPadSpreadLandscapeButton::Response()
{
    CloseContainer();
}

UPoint UTouchPadSpreadLandscapeButton::GetTextPosi(const UString& text)
{
    // In a width of 100, a text 40 wide starts at 30 and one 120 wide at -10, so a long text
    // overhangs equally on both sides.
    const int x = (GetWidth() - TextWidth(GetTextFont(), text.CStr())) / 2;
    const int y = haldenlayout::KeyValueOr("UTouchPadSpreadLandscapeButton_Text_Offset_Y", 48);
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}

UPoint UTouchPadSpreadLandscapeButton::GetParamStrPosi()
{
    // A null text measures 0, which puts x at half the width.
    const int x = (GetWidth() - TextWidth(m_pParamFont, GetParamStr())) / 2;
    const int y = haldenlayout::KeyValueOr("UTouchPadSpreadLandscapeButton_Param_Offset_Y", 20);
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}

const char* UTouchPadSpreadLandscapeButton::GetParamStr()
{
    // The pointer is into m_ParamText and lasts until InitChildParam fetches the text again.
    return m_bHasParamText ? m_ParamText.c_str() : nullptr;
}
