/*
 * Supplies the defaults a concrete description inherits when it overrides nothing: fixed answers
 * from the getters, and setters that do nothing. No state is held, so a description that wants a
 * setter to count has to override it together with its getter.
 */
#include "UWidgetInfo.h"

namespace
{
// Shared by the left, right and vertical margins, so changing it moves the three together.
constexpr short kTextMargin = 3;
} // namespace

UWidgetInfo::~UWidgetInfo() = default;

std::string UWidgetInfo::GetText() const
{
    return std::string();
}

std::string UWidgetInfo::GetIconName() const
{
    return std::string();
}

UTouchPadButton* UWidgetInfo::CreateCustomAddButton(UObject*, int, int, int, int, int)
{
    return nullptr;
}

bool UWidgetInfo::isCustomBtnInfo() const
{
    return false;
}

bool UWidgetInfo::isMeasBtnInfo() const
{
    return false;
}

bool UWidgetInfo::isCommentBtnInfo() const
{
    return false;
}

bool UWidgetInfo::isQuickStartFuncBtnInfo() const
{
    return false;
}

bool UWidgetInfo::isOtherModeFuncBtnInfo() const
{
    return false;
}

int UWidgetInfo::GetGroupId() const
{
    return -1;
}

void UWidgetInfo::SetGroupId(int)
{
}

void UWidgetInfo::SetIsSubstitute(bool)
{
}

LayoutHAlign UWidgetInfo::GetTextHAlign() const
{
    return Align_HCenter;
}

LayoutVAlign UWidgetInfo::GetTextVAlign() const
{
    return Align_VCenter;
}

short UWidgetInfo::GetTextLeftMargin() const
{
    return kTextMargin;
}

short UWidgetInfo::GetTextRightMargin() const
{
    return kTextMargin;
}

short UWidgetInfo::GetTextVMargin() const
{
    return kTextMargin;
}

UPoint UWidgetInfo::GetIconStartPosi() const
{
    return UPoint(-1, -1);
}

void UWidgetInfo::SetNeedChangeZOrder(bool)
{
}

// Stays true even after SetNeedChangeZOrder(false), which stores nothing.
bool UWidgetInfo::GetNeedChangeZOrder() const
{
    return true;
}

void UWidgetInfo::HandleBefore(void*)
{
}
