/*
 * Keeps a touch button in step with one item of the function library and turns a release into a
 * queued click. Both constructors subscribe to two broadcasts, and the destructor drops them
 * again. A selection broadcast sets the selected state directly, while an item change reruns
 * InitParam, which places the text, reads the item and then adds the icons. The constructor that
 * takes a widget id does not run InitParam, so the function id has to be set and InitParam called
 * afterwards.
 */
#include "UCmdTouchPadButton.h"

#include "UCmdTouchPadButtonSaveSpec.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "HaldenLayoutKey.h"
#include "UMessage.h"
#include "UTouchPadUiEvent.h"
#include "UWidgetInfoConstants.h"

#include <cstdint>

namespace
{
constexpr int kNoFunction = -10;
constexpr UUIStyleType kUiStyle = static_cast<UUIStyleType>(2);
constexpr const char* kStyle3D4D = "3D/4D";
} // namespace

UCmdTouchPadButton::UCmdTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UFuncTouchPadButton(parent, id, x, y, width, height, 0)
{
    Subscribe();
    SetUiStyle(kUiStyle);
}

UCmdTouchPadButton::UCmdTouchPadButton(int funcId, UObject* parent, int x, int y)
    : UFuncTouchPadButton(parent, -1, x, y, kDefaultWidth, kDefaultHeight, funcId)
{
    Subscribe();
    // During construction the virtual call stops at this class, so an InitParam override in a
    // derived button does not run here.
    InitParam();
    SetUiStyle(kUiStyle);
}

UCmdTouchPadButton::~UCmdTouchPadButton()
{
    UnSubscribeMessage(PUB_SELECT_FUNCTIONS);
    UnSubscribeMessage(PUB_FUNCTION_ITEM_CHANGED);
}

void UCmdTouchPadButton::Subscribe()
{
    SubscribeMessage(PUB_SELECT_FUNCTIONS);
    SubscribeMessage(PUB_FUNCTION_ITEM_CHANGED);
}

void UCmdTouchPadButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == PUB_SELECT_FUNCTIONS)
    {
        // LParam carries the address of the id array, which must stay valid until this handler
        // returns.
        const auto* ids = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(msg->LParam));
        // One broadcast covers at most 255 ids. For example, WParam 0x0103 has count 3 and high
        // byte 1, so the three listed functions are deselected.
        const int count = msg->WParam & 0xFF;
        const bool select = ((static_cast<uint16_t>(msg->WParam) >> 8) & 0xFF) == 0;
        for (int i = 0; ids != nullptr && i < count; ++i)
        {
            if (ids[i] == GetFuncId())
            {
                SetSelected(select);
                break;
            }
        }
        return;
    }
    if (msg->Message == PUB_FUNCTION_ITEM_CHANGED)
    {
        const auto* id = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(msg->LParam));
        if (id != nullptr && *id == GetFuncId())
            InitParam();
        return;
    }
    UFuncTouchPadButton::HandleSyncMessage(msg);
}

int UCmdTouchPadButton::GetType() const
{
    return GetAppUiStyle() == kStyle3D4D ? kType3D4D : kType;
}

bool UCmdTouchPadButton::CanBeEdit() const
{
    return true;
}

UString UCmdTouchPadButton::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_TOUCHPAD_CMDBUTTON);
}

bool UCmdTouchPadButton::ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool)
{
    // The UWidget version is called directly, bypassing the overrides of the classes in between.
    // InitParam follows whatever the result, so the button also refreshes when applying reports
    // false.
    const bool applied = UWidget::ApplyWidgetInfo(info, tool);
    InitParam();
    return applied;
}

void UCmdTouchPadButton::MouseLBUp(UMessage* msg)
{
    // These tests also come before the base handler, so a refused release neither reaches it nor
    // posts a click.
    if (IsDisabled() || !IsSink() || touchpadui::IsEditing(*this))
        return;
    UFuncTouchPadButton::MouseLBUp(msg);
    touchpadui::Post(*this, GetFuncId(), UA_CLICK, 0);
}

UWidget::UWidgetState UCmdTouchPadButton::GetWidgetState()
{
    if (IsSink())
        return IsSelected() ? STATE_SINK_SELECTED : STATE_SINK;
    return UTouchPadButton::GetWidgetState();
}

void UCmdTouchPadButton::SetWidgetProperty(const UString& key, const UString& value)
{
    UFuncTouchPadButton::SetWidgetProperty(key, value);
    if (key == UString(UWidgetInfoConstants::P_ICON_NAME))
        SetIcoFileName(value.CStr());
}

void UCmdTouchPadButton::ShowIco()
{
    if (GetIconFileName().empty())
        return;
    AddIcoByState(STATE_MAX, "_Normal");
    AddIcoByState(STATE_DISABLE, "_Invalid");
    AddIcoByState(STATE_SELECTED, "_Activated");
    AddIcoByState(STATE_SINK, "_Normal_Press");
    AddIcoByState(STATE_SINK_SELECTED, "_Activated_Press");
    AddIcoByState(STATE_FLOAT, "_Normal");
}

void UCmdTouchPadButton::CreateEditSaveSpec()
{
    UPoint at;
    GetRelativePosi(at);
    auto* spec = new UCmdTouchPadButtonSaveSpec(at.GetX(), at.GetY(), GetWidth(), GetHeight(), GetFuncId());
    // The id is written through the local pointer after the handover, so this relies on
    // SetEditSaveSpec keeping this very object alive.
    SetEditSaveSpec(spec);
    spec->SetId(GetButtonId());
}

void UCmdTouchPadButton::InitParam()
{
    AdjustTextPositon();
    ApplyFuncItem(true);
    ShowIco();
}

void UCmdTouchPadButton::ApplyFuncItem(bool withCaption)
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    // Without an item the caption, enabled state and selected state all stay as they were.
    if (item.GetFuncId() == kNoFunction)
        return;
    if (withCaption)
        SetCaption(item.GetName().CStr());
    // An enabled item does not enable a button disabled otherwise.
    if (item.IsDisabled())
        SetEnable(false);
    // Unlike the enabled state, selection is written both ways, so an item that is off clears an
    // earlier selection.
    SetSelected(item.IsOn());
}

int UCmdTouchPadButton::GetIconStartY() const
{
    return haldenlayout::KeyValue("TOUCHPAD_CYCLELIGHTING_BUTTON_ICO_START_Y");
}

int UCmdTouchPadButton::GetIconBottomDist() const
{
    return 0;
}

void UCmdTouchPadButton::AdjustTextPositon()
{
    SetTextAlign(Align_HCenter, Align_VCenter);
    SetTextVMargin(kTextVMargin);
}
