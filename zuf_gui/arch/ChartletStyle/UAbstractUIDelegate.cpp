/*
 * Supplies the defaults a concrete delegate inherits: neutral answers to the look queries, no
 * widget from Create, and an empty InitWidget. CreateWidget ties the two virtual steps together,
 * while GetColorGroup fetches the skin's colours for a style and remembers them for later
 * painting.
 */
#include "UAbstractUIDelegate.h"

#include "UColorRoleLib.h"
#include "UException.h"

UAbstractUIDelegate::UAbstractUIDelegate() : m_pPainter(nullptr), m_pColorGroup(nullptr)
{
}

UAbstractUIDelegate::UAbstractUIDelegate(const UAbstractUIDelegate& other) = default;

UAbstractUIDelegate& UAbstractUIDelegate::operator=(const UAbstractUIDelegate& other) = default;

UAbstractUIDelegate::~UAbstractUIDelegate() = default;

UAbstractUIDelegate* UAbstractUIDelegate::Clone()
{
    ZUF_ASSERT(false);
    return nullptr;
}

void UAbstractUIDelegate::InitWidget(UGraphObject*, UUIStyleType)
{
}

const char* UAbstractUIDelegate::GetFolderFileName(int, UWidgetState, const UGraphObject*)
{
    return nullptr;
}

unsigned UAbstractUIDelegate::GetBkGroundColor(UWidget*)
{
    return 0;
}

bool UAbstractUIDelegate::IsImgPasteUiStyle()
{
    return false;
}

bool UAbstractUIDelegate::MouseHabitatCaptionCanBeDisplayComplete(UWidget*)
{
    return true;
}

unsigned UAbstractUIDelegate::GetFontColor(UWidget*)
{
    return 0;
}

UGraphObject* UAbstractUIDelegate::Create(UObject*, int, short, short, short, short, UCtrlAbstractFactory*)
{
    return nullptr;
}

UGraphObject* UAbstractUIDelegate::CreateWidget(UObject* parent, int id, short x, short y, short width, short height,
                                                UUIStyleType style, UCtrlAbstractFactory* factory)
{
    UGraphObject* widget = Create(parent, id, x, y, width, height, factory);
    // Runs even when Create returned null, as it does in this class, so an override of InitWidget
    // must accept a null target.
    InitWidget(widget, style);
    return widget;
}

UColorGroup* UAbstractUIDelegate::GetColorGroup(UUIStyleType style)
{
    // Each call replaces the remembered group, with null too, so colours read later follow the
    // last style asked for.
    m_pColorGroup = UColorRoleLib::Instance()->GetColorGroup(style);
    ZUF_ASSERT(m_pColorGroup);
    return m_pColorGroup;
}
