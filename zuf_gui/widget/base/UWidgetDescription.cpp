// A widget's description: applying one, describing itself again in the
// same terms, and the layout-edit mode in which it can be deleted.

#include "UWidget.h"

#include "UChildMessage.h"
#include "UException.h"
#include "UID.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "UMessage.h"
#include "UPoint.h"
#include "URect.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetEditDelButton.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoTool.h"
#include "UWidgetPrivate.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
using Constants = UWidgetInfoConstants;

// The child-mail queue a widget keeps while editing, for its delete button.
constexpr int kEditMailQueueSize = 32;

// The position in each table is the enum value: SetWidgetProperty casts the index to the
// alignment, and AlignName uses the alignment as index. The tables must therefore follow the order
// of the enums.
constexpr const char* kHAlignNames[] = {"Align_Left", "Align_HCenter", "Align_Right"};
constexpr const char* kVAlignNames[] = {"Align_Top", "Align_VCenter", "Align_Bottom"};

// The index of name among names; -1 when it is none of them.
template <size_t N>
int NameIndex(const char* const (&names)[N], const UString& name)
{
    for (size_t i = 0; i < N; ++i)
    {
        // The match is exact and case-sensitive, so "align_left" is not found.
        if (std::strcmp(names[i], name.CStr()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The name of an alignment value; reported and empty outside 0..2.
template <size_t N>
UString AlignName(const char* const (&names)[N], int value)
{
    if (value < 0 || value >= static_cast<int>(N))
    {
        ZUF_ASSERT(false);
        return UString();
    }
    return UString(names[value]);
}

// Any text other than the exact V_YES counts as no, including an empty one.
bool IsYes(const UString& value)
{
    return std::strcmp(value.CStr(), Constants::V_YES) == 0;
}

// The margin a description gives, read as the standard conversion reads a
// leading number; reported and false for a text that starts with no number
// or one beyond 16 bits, so that the margin stays as it is.
bool ReadMargin(const UString& value, short& margin)
{
    const char* text = value.CStr();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left from earlier
    // would look like an error.
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    // "12px" is read as 12 and "-3" as -3. "abc" is refused because no digit was used, and "40000"
    // because it is above 32767.
    if (end == text || errno == ERANGE || number < SHRT_MIN || number > SHRT_MAX)
    {
        ZUF_ASSERT(false);
        return false;
    }
    margin = static_cast<short>(number);
    return true;
}

bool FitsShort(int v)
{
    return v >= SHRT_MIN && v <= SHRT_MAX;
}

bool KeyIs(const UString& key, const char* name)
{
    return std::strcmp(key.CStr(), name) == 0;
}
} // namespace

// --- messages ----------------------------------------------------------------------

void UWidget::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == MSG_LAYOUT_EDIT)
    {
        // The message carries no direction that is read here: whether to enter or leave edit mode
        // is asked anew each time. It ends here and is not passed on to the view.
        if (CanEnterEditMode())
            EnterEditMode();
        else
            ExitEditMode();
        return;
    }
    const bool tick = msg->Message == MSG_TIME_TICK;
    if (tick)
        CountTipTicks(msg->LParam);
    // The message is read again after this call, so it must stay alive while the view handles it.
    URectView::HandleSyncMessage(msg);
    // The rest time counts each tick twice, once before and once after the
    // view's handling; the configured showing time is measured that way.
    if (tick)
        CountTipTicks(msg->LParam);
}

// Turns a click on the delete button into a request to the parent; other mail goes on to the view.
// The id is compared as well, because other children may send clicks too, and outside edit mode
// there is no button to match.
void UWidget::HandleChildMessage(UChildMessage* mail)
{
    UObject* button = m_pPrivate->m_pEditDelButton;
    if (mail->Message == MAIL_BUTTON_CLICKED && button != nullptr && mail->ChildId == button->GetId())
    {
        // The widget does not delete itself here: the parent receives its address as a number and
        // decides.
        MailToParent(MAIL_DELETE_WIDGET, reinterpret_cast<long long>(this));
        return;
    }
    URectView::HandleChildMessage(mail);
}

// --- applying ----------------------------------------------------------------------

bool UWidget::ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase*)
{
    // Pairs are applied in the order given, so for a key that occurs twice the later value stays.
    // The global properties are not read here.
    for (const UNewWidgetInfo::Pair& pair : info.m_specialProperties)
    {
        SetWidgetProperty(pair.first, pair.second);
        // The recorded key is what lets FilterSpecialPropertyKey keep this property when the
        // widget describes itself again.
        RecordBeSetPropertyKey(pair.first);
    }
    // A value that cannot be used is reported where it is read and does not change this result.
    return true;
}

// Applies one property by comparing the key with the known names in turn. Names must match
// exactly; a key that matches none is stored as an additional property.
void UWidget::SetWidgetProperty(const UString& key, const UString& value)
{
    UWidgetPrivate& d = *m_pPrivate;
    if (KeyIs(key, Constants::P_POSITION))
    {
        // The tool reports a malformed text; numbers a view cannot hold
        // (16 bits each) are refused too rather than cut.
        URect rect;
        if (UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GetPositionRect(value, rect))
        {
            // All four numbers are checked before the first is set, so a rectangle is taken as a
            // whole or not at all. A width of 40000 leaves the position unchanged too.
            if (!FitsShort(rect.Left()) || !FitsShort(rect.Top()) || !FitsShort(rect.Width()) ||
                !FitsShort(rect.Height()))
            {
                ZUF_ASSERT(false);
                return;
            }
            SetPosi(static_cast<short>(rect.Left()), static_cast<short>(rect.Top()));
            SetWidth(static_cast<short>(rect.Width()));
            SetHeight(static_cast<short>(rect.Height()));
        }
    }
    else if (KeyIs(key, Constants::P_CAPTION))
    {
        SetCaption(value);
    }
    else if (KeyIs(key, Constants::P_USER_DATA_STR))
    {
        d.m_strUserData = value;
    }
    else if (KeyIs(key, Constants::P_H_ALIGN))
    {
        const int index = NameIndex(kHAlignNames, value);
        if (index < 0)
            ZUF_ASSERT(false);
        // An unknown name is reported and falls back to left. The vertical alignment is passed
        // back unchanged, since SetTextAlign sets both.
        SetTextAlign(index >= 0 ? static_cast<UTextHAlign>(index) : Align_Left, d.m_eTextVAlign);
    }
    else if (KeyIs(key, Constants::P_V_ALIGN))
    {
        const int index = NameIndex(kVAlignNames, value);
        if (index < 0)
            ZUF_ASSERT(false);
        SetTextAlign(d.m_eTextHAlign, index >= 0 ? static_cast<UTextVAlign>(index) : Align_Top);
    }
    else if (KeyIs(key, Constants::P_LEFT_MARGIN))
    {
        // Written straight to the field, so the right margin keeps its value; SetTextHMargin would
        // set both sides.
        if (ReadMargin(value, d.m_nTextLeftMargin))
            Repaint();
    }
    else if (KeyIs(key, Constants::P_RIGHT_MARGIN))
    {
        // Here -1 is taken as a real margin of -1, while SetTextHMargin would read it as the same
        // as the left.
        if (ReadMargin(value, d.m_nTextRightMargin))
            Repaint();
    }
    else if (KeyIs(key, Constants::P_V_MARGIN))
    {
        short margin = 0;
        if (ReadMargin(value, margin))
            SetTextVMargin(margin);
    }
    else if (KeyIs(key, Constants::P_PASTE_IMAGE_NAME))
    {
        SetPasteImgName(value);
    }
    else if (KeyIs(key, Constants::P_FONTNAME))
    {
        // The value names a font group, from which the ASCII and the extended face are looked up.
        SetTextFont(value.CStr());
    }
    else if (KeyIs(key, Constants::P_TRANSPARENTTOPARENT))
    {
        SetTransparentToParent(IsYes(value));
    }
    else if (KeyIs(key, Constants::P_FORCEPAINTBACKGROUND))
    {
        SetForcePaintBackGround(IsYes(value));
    }
    else if (KeyIs(key, Constants::P_IS_LEAF_WIDGET))
    {
        d.m_bIsLeafWidget = IsYes(value);
    }
    else
    {
        // Keeping an unknown key lets it be gathered and looked up later. P_CAN_BE_DELETE is not
        // among the names above, so it lands here, and OnEnterEditMode finds it through
        // GetPropertyValue.
        SetAddtionalPropertie(key, value);
    }
}

void UWidget::RecordBeSetPropertyKey(const UString& key)
{
    UStringArray& keys = m_pPrivate->m_SetPropertyKeys;
    // Each key is recorded once, however often the property is applied.
    if (!keys.HasString(key))
        keys.insert(key);
}

bool UWidget::IsKeyNeedGatherProperty(const UString& key) const
{
    return m_pPrivate->m_SetPropertyKeys.HasString(key);
}

// Replaces the value of a key already present in its place, so that keys stay unique and keep the
// order in which they first came.
void UWidget::SetAddtionalPropertie(const UString& key, const UString& value)
{
    auto& pairs = m_pPrivate->m_AdditionalProperties;
    auto it = std::find_if(pairs.begin(), pairs.end(), [&](const UNewWidgetInfo::Pair& p) { return p.first == key; });
    if (it != pairs.end())
        it->second = value;
    else
        pairs.emplace_back(key, value);
}

// Appends the stored pairs after those already in the list and removes nothing.
void UWidget::GenerateAddtionalPropertie(PropertyPairs& pairs) const
{
    const auto& own = m_pPrivate->m_AdditionalProperties;
    pairs.insert(pairs.end(), own.begin(), own.end());
}

void UWidget::SetUserDataStr(const UString& text)
{
    m_pPrivate->m_strUserData = text;
}

const UString& UWidget::GetUserDataStr() const
{
    return m_pPrivate->m_strUserData;
}

void UWidget::SetSubstituteWidgetInfo(const UNewWidgetInfo& info)
{
    m_pPrivate->m_SubstituteWidgetInfo = info;
}

const UNewWidgetInfo& UWidget::GetSubstituteWidgetInfo() const
{
    return m_pPrivate->m_SubstituteWidgetInfo;
}

// --- gathering ---------------------------------------------------------------------

void UWidget::GenerateWidgetInfo(UNewWidgetInfo& info)
{
    GatherWidgetInfo(info);
}

UString UWidget::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_WIDGET);
}

// The filter runs last and on the special properties alone, so the position and type are written
// even if no description ever set them.
void UWidget::GatherWidgetInfo(UNewWidgetInfo& info)
{
    GatherWidgetGlobalProperty(info.m_globalProperties);
    GatherWidgetSpecialProperty(info.m_specialProperties);
    FilterSpecialPropertyKey(info.m_specialProperties);
}

void UWidget::GeneratePosition(PropertyMap& properties)
{
    // The position is taken relative, not as GetPosi gives it, so that the description does not
    // depend on where the parent stands.
    UPoint relative;
    GetRelativePosi(relative);
    properties.emplace(UString(Constants::P_POSITION),
                       UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GeneratePosition(relative, GetWidth(),
                                                                                          GetHeight()));
}

void UWidget::GatherWidgetGlobalProperty(PropertyMap& properties)
{
    GeneratePosition(properties);
    properties.emplace(UString(Constants::P_TYPE), GetWidgetType());
}

// Collects the current values under the keys and in the forms that SetWidgetProperty reads.
// Nothing is filtered here, because GetPropertyValue also needs the keys that no description has
// set.
void UWidget::GatherWidgetSpecialProperty(PropertyPairs& pairs)
{
    const UWidgetPrivate& d = *m_pPrivate;
    UWidgetInfoTool* tool = UWidgetBuildAndEditToolkit::GetWidgetInfoTool();
    pairs.emplace_back(UString(Constants::P_CAPTION), UString(GetCaption()));
    pairs.emplace_back(UString(Constants::P_H_ALIGN), AlignName(kHAlignNames, d.m_eTextHAlign));
    pairs.emplace_back(UString(Constants::P_V_ALIGN), AlignName(kVAlignNames, d.m_eTextVAlign));
    pairs.emplace_back(UString(Constants::P_LEFT_MARGIN), tool->IntToString(d.m_nTextLeftMargin));
    pairs.emplace_back(UString(Constants::P_RIGHT_MARGIN), tool->IntToString(d.m_nTextRightMargin));
    pairs.emplace_back(UString(Constants::P_V_MARGIN), tool->IntToString(d.m_nTextVMargin));
    pairs.emplace_back(UString(Constants::P_IS_LEAF_WIDGET), UString(IsLeafWidget() ? Constants::V_YES : "no"));
    // An empty user text is left out, so a lookup finds no pair for it.
    if (!d.m_strUserData.IsEmpty())
        pairs.emplace_back(UString(Constants::P_USER_DATA_STR), d.m_strUserData);
    GenerateAddtionalPropertie(pairs);
}

// Drops the pairs whose key was not recorded and keeps the order of the rest. If a description
// gave just the caption and the left margin, those two remain, even when code has changed the
// alignment since.
void UWidget::FilterSpecialPropertyKey(PropertyPairs& pairs) const
{
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [this](const UNewWidgetInfo::Pair& p) { return !IsKeyNeedGatherProperty(p.first); }),
                pairs.end());
}

// Gathers the whole list on each call and returns the first match, so a built-in property wins
// over an additional one of the same key. An empty result means either no such key or an empty
// value.
UString UWidget::GetPropertyValue(const UString& key)
{
    PropertyPairs scratch;
    GatherWidgetSpecialProperty(scratch);
    for (const UNewWidgetInfo::Pair& pair : scratch)
    {
        if (pair.first == key)
            return pair.second;
    }
    return UString();
}

// --- edit mode -----------------------------------------------------------------------

void UWidget::SetEditable(bool editable)
{
    // Subscribes just on a real change, so repeated calls with the same value do not subscribe
    // twice. The comparison needs the old state, which is why the view's SetEditable comes last.
    if (editable != IsEditable())
    {
        if (editable)
            SubscribeMessage(MSG_LAYOUT_EDIT);
        else
            UnSubscribeMessage(MSG_LAYOUT_EDIT);
    }
    URectView::SetEditable(editable);
}

void UWidget::OnEnterEditMode()
{
    UWidgetPrivate& d = *m_pPrivate;
    // Remembered on every entry, so that a widget shown since the last
    // editing is not hidden when this one ends.
    d.m_bVisibleBeforeEdit = GetCanBeVisible();
    // A hidden widget is made visible for the time of editing, or it could be neither seen nor
    // edited.
    if (!d.m_bVisibleBeforeEdit)
    {
        SetCanBeVisible(true);
        Show();
    }
    const UString canBeDelete = GetPropertyValue(UString(Constants::P_CAN_BE_DELETE));
    // A widget that says nothing about deletion can be deleted; a value given must be the exact
    // yes.
    if (canBeDelete.IsEmpty() || IsYes(canBeDelete))
    {
        // Removes a button left from an earlier entry before the new one is built. The mail queue
        // made below is for the clicks that HandleChildMessage picks up.
        SetEditDelButton(nullptr);
        CreateEditDelButton();
        CreateChildMailQueue(kEditMailQueueSize);
    }
    Repaint();
}

void UWidget::OnExitEditMode()
{
    UWidgetPrivate& d = *m_pPrivate;
    SetEditDelButton(nullptr);
    Repaint();
    // Undoes the entry in reverse order, and just when the entry had to show the widget; one that
    // was visible before stays visible.
    if (!d.m_bVisibleBeforeEdit)
    {
        Hide();
        SetCanBeVisible(false);
    }
}

// Builds the button as a child, sizes it to its icon, registers its id and hands it to
// SetEditDelButton, which takes ownership. It starts with no size, so without an icon its width
// and height remain 0.
void UWidget::CreateEditDelButton()
{
    auto* button = new UWidgetEditDelButton(this, UID::GetInstance()->GetNewLocalID(), 0, 0, 0, 0);
    button->SetClipImgName("RectGenerator_Pic");
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    const UString name =
        images != nullptr ? images->GetImageName("TouchPanel_Custom_ButtonIcon_Delete_Normal_Key") : UString();
    // A name the library cannot find shows its error picture, so that the
    // button can still be seen and pressed.
    const UImage* icon = UIconLib::Instance()->LoadIcon(name, false);
    if (icon != nullptr)
    {
        button->SetWidth(static_cast<short>(icon->Width()));
        button->SetHeight(static_cast<short>(icon->Height()));
    }
    button->AddIcon(icon, 0, 0, STATE_MAX);
    button->SetTransparentToParent(true);
    button->SetForcePaintBackGround(false);
    button->SetEnable(true);
    button->PopToTop();
    button->Show();
    button->Repaint();
    UID::GetInstance()->RegisterID(button->GetId(), button);
    SetEditDelButton(button);
}

// Takes ownership of button and deletes the one held before; null just removes it.
void UWidget::SetEditDelButton(UObject* button)
{
    UObject*& held = m_pPrivate->m_pEditDelButton;
    // Without this test, setting the held button again would delete it and keep a pointer to the
    // destroyed object.
    if (held == button)
        return;
    delete held;
    held = button;
}

UObject* UWidget::GetEditDelButton() const
{
    return m_pPrivate->m_pEditDelButton;
}

// The view's own answer comes first. If it is no, a widget being edited asks its parent, and
// outside edit mode the answer stays no.
bool UWidget::GetAcceptDrops() const
{
    if (URectView::GetAcceptDrops())
        return true;
    if (!IsEditable() || !IsEditing())
        return false;
    // Asking the parent changes nothing of this widget.
    auto* self = const_cast<UWidget*>(this);
    // The parent gets the widget's address as a number, and any reply other than 0 means yes.
    return self->RequestToParent(REQ_ACCEPT_DROPS, reinterpret_cast<long long>(self)) != 0;
}
