/*
 * Describes a group of touch pad controls and builds the widget that presents them. The group owns
 * its child infos: they come in through AddChildWidget, are cloned with the group and are deleted
 * with it. Create picks the widget by touch type; a tool button gets one child button per info,
 * while the two indicator kinds receive the child list itself. The remaining methods search the
 * children by content or by position.
 */
#include "UTouchPadPresetGroupInfo.h"

#include "UButton.h"
#include "UExpandGeneralImgIndicatorTouchPadBottomButton.h"
#include "UGeneralImgIndicatorSwitchTouchPadBottomButton.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UString.h"
#include "UTouchPadChildToolButton.h"
#include "UTouchPadPageToolButton.h"

// A null caption becomes an empty text, because a string must not be built from a null pointer.
UTouchPadPresetGroupInfo::UTouchPadPresetGroupInfo(int funcId, ETouchType type, UParamToStr* formatter,
                                                   int firstExtra, int secondExtra, int x, int y, int width,
                                                   int height, const char* caption)
    : UTouchPadPresetWidgetInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height, -1, -1),
      m_Caption(caption != nullptr ? caption : "")
{
}

// Each child is cloned rather than shared, since both groups delete their children when destroyed.
// The cast relies on a child's Clone returning a preset widget info, as the classes derived from
// it must.
UTouchPadPresetGroupInfo::UTouchPadPresetGroupInfo(const UTouchPadPresetGroupInfo& other)
    : UTouchPadPresetWidgetInfo(other), m_Caption(other.m_Caption)
{
    m_Children.reserve(other.m_Children.size());
    for (const UTouchPadPresetWidgetInfo* child : other.m_Children)
        m_Children.push_back(static_cast<UTouchPadPresetWidgetInfo*>(child->Clone()));
}

UTouchPadPresetGroupInfo::~UTouchPadPresetGroupInfo()
{
    for (UTouchPadPresetWidgetInfo* child : m_Children)
        delete child;
}

UWidgetInfo* UTouchPadPresetGroupInfo::Clone() const
{
    return new UTouchPadPresetGroupInfo(*this);
}

// Types without a case of their own get whatever widget the base info creates.
UWidget* UTouchPadPresetGroupInfo::Create(UGraphObject* parent)
{
    switch (GetETouchType())
    {
    case TouchPageToolButton:
    {
        auto* button = new UTouchPadPageToolButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
        InitToolButton(button);
        return button;
    }
    case TouchExpandGeneralImgIndicator:
    {
        auto* button =
            new UExpandGeneralImgIndicatorTouchPadBottomButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
        button->Init(m_Children, GetFuncid());
        return button;
    }
    case TouchGeneralImgIndicatorSwitch:
    {
        auto* button =
            new UGeneralImgIndicatorSwitchTouchPadBottomButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
        button->Init(m_Children, GetFuncid());
        return button;
    }
    default:
        return UTouchPadPresetWidgetInfo::Create(parent);
    }
}

void UTouchPadPresetGroupInfo::InitToolButton(UTouchPadPageToolButton* button)
{
    button->SetTransparentToParent(true);
    // The group caption is shown as written.
    button->SetCaption(m_Caption.c_str());
    for (const UTouchPadPresetWidgetInfo* child : m_Children)
        CreateChildToolButton(button, child);
}

// Adds one child button at the position and size given in its info, then loads its icons by a
// common base name and a suffix per state.
void UTouchPadPresetGroupInfo::CreateChildToolButton(UTouchPadPageToolButton* button,
                                                     const UTouchPadPresetWidgetInfo* child)
{
    auto* childButton =
        new UTouchPadChildToolButton(button, 0, child->GetX(), child->GetY(), child->GetWidth(), child->GetHeight());
    childButton->SetFuncId(child->GetFuncid());
    // The button joins the tool button before the icons are looked up, so a missing normal icon
    // leaves it without icons but still present with its function id.
    button->AddChildToolButton(childButton);

    const std::string base = GetChildToolButtonFilename();
    const UImage* normal = UIconLib::Instance()->LoadIcon(UString((base + "_Normal").c_str()), true);
    if (normal == nullptr)
        return;
    // Centres the icon by the width of the normal one; the other states reuse this offset. A
    // button 80 wide with an icon 50 wide gives 15, and an icon wider than the button gives a
    // negative offset.
    const short offset = static_cast<short>((childButton->GetWidth() - normal->Width()) / 2);
    constexpr unsigned kMask = 0x10101;
    struct IconState
    {
        const char* suffix;
        int state;
    };
    // The normal picture serves both state 0 and state 2.
    static constexpr IconState kIcons[] = {{"_Normal", 0},   {"_Disable", 1},      {"_Sink", 3},
                                           {"_Selected", 7}, {"_SinkSelected", 7}, {"_Normal", 2}};
    for (const IconState& icon : kIcons)
        childButton->AddIcon((base + icon.suffix).c_str(), offset, kMask, static_cast<UWidget::UWidgetState>(icon.state));
}

// Takes ownership of the info, which must come from new and be added to one group only, and only
// once, as the destructor deletes each entry. Null is ignored, so the loops over the children need
// no null check.
void UTouchPadPresetGroupInfo::AddChildWidget(UTouchPadPresetWidgetInfo* info)
{
    if (info != nullptr)
        m_Children.push_back(info);
}

void UTouchPadPresetGroupInfo::ClearWidgetList()
{
    m_Children.clear();
}

// Looks for an equal description, not the same pointer. The comparison runs on the argument, so
// its type decides which fields count.
bool UTouchPadPresetGroupInfo::ContainsWidget(UTouchPadPresetWidgetInfo* info) const
{
    if (info == nullptr)
        return false;
    for (const UTouchPadPresetWidgetInfo* child : m_Children)
    {
        if (info->EqualWidgetInfo(child))
            return true;
    }
    return false;
}

// Collects the children whose x, y, width and height all equal those of the spec; a child at the
// same origin but one pixel wider is left out. With clone set, the caller owns the results and
// must delete them; otherwise they still belong to the group and must not outlive it.
void UTouchPadPresetGroupInfo::GetSamePositionItems(std::vector<UTouchpadAbsSpec*>& out, UTouchpadAbsSpec* spec,
                                                    bool clone) const
{
    // Emptied before the null test, so a null spec yields an empty list rather than old results.
    // Earlier entries are dropped, not deleted.
    out.clear();
    if (spec == nullptr)
        return;
    for (UTouchPadPresetWidgetInfo* child : m_Children)
    {
        if (child->GetX() != spec->GetX() || child->GetY() != spec->GetY() || child->GetWidth() != spec->GetWidth() ||
            child->GetHeight() != spec->GetHeight())
            continue;
        out.push_back(clone ? static_cast<UTouchpadAbsSpec*>(child->Clone()) : child);
    }
}
