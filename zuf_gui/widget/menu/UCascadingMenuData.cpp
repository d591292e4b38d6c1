/*
 * Holds one menu as three owned, separately allocated parts plus a few numbers, and passes
 * questions about rows and delegates on to those parts. The setters take ownership of the pointer
 * they are given, and the destructor frees whatever is held at that time. The body's column count
 * is copied into the menu when the body is set, and the row count later depends on that copy.
 */
#include "UCascadingMenuData.h"

#include "UElemData.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "ULayoutInfoFileParser.h"
#include "UTitleData.h"
#include "UZufGuiConfigManager.h"

namespace
{
// Null stays null, so a menu without a header or footer copies to one without them.
template <typename T>
T* CascadingMenuClone(const T* spec)
{
    return spec != nullptr ? spec->Clone() : nullptr;
}
} // namespace

short UCascadingMenuData::VisibleMaxNum()
{
    return static_cast<short>(UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue(VisibleMaxNumKey));
}

UCascadingMenuData::UCascadingMenuData(const char*, short items)
    : mKey(-1),
      mItemsNumPerPage(0),
      mColumnNum(1),
      m_pHeaderSpec(nullptr),
      m_pBodySpec(new UElemPackagetData()),
      m_pFooterSpec(nullptr),
      mMenuAreaWidth(-1)
{
    const short limit = VisibleMaxNum();
    // With a layout limit of 8, items of -1 or 12 give 8, while 5 stays 5.
    mItemsNumPerPage = (items == -1 || items > limit) ? limit : items;
}

UCascadingMenuData::UCascadingMenuData(const UCascadingMenuData& other)
    : UCtrlData(other),
      mKey(other.mKey),
      mItemsNumPerPage(other.mItemsNumPerPage),
      mColumnNum(other.mColumnNum),
      m_pHeaderSpec(CascadingMenuClone(other.m_pHeaderSpec)),
      m_pBodySpec(CascadingMenuClone(other.m_pBodySpec)),
      m_pFooterSpec(CascadingMenuClone(other.m_pFooterSpec)),
      mMenuAreaWidth(other.mMenuAreaWidth)
{
}

UCascadingMenuData& UCascadingMenuData::operator=(const UCascadingMenuData& other)
{
    if (this == &other)
        return *this;
    // Copies first: the source may be part of what this menu owns.
    UTitleData* header = CascadingMenuClone(other.m_pHeaderSpec);
    UElemPackagetData* body = CascadingMenuClone(other.m_pBodySpec);
    UElemPackagetData* footer = CascadingMenuClone(other.m_pFooterSpec);
    UCtrlData::operator=(other);
    mKey = other.mKey;
    mItemsNumPerPage = other.mItemsNumPerPage;
    mColumnNum = other.mColumnNum;
    mMenuAreaWidth = other.mMenuAreaWidth;
    // The old parts go last because other may live inside one of them; its fields must all have
    // been read by now.
    delete m_pHeaderSpec;
    delete m_pBodySpec;
    delete m_pFooterSpec;
    m_pHeaderSpec = header;
    m_pBodySpec = body;
    m_pFooterSpec = footer;
    return *this;
}

UCascadingMenuData::~UCascadingMenuData()
{
    delete m_pHeaderSpec;
    delete m_pBodySpec;
    delete m_pFooterSpec;
}

UCascadingMenuData* UCascadingMenuData::Clone() const
{
    return new UCascadingMenuData(*this);
}

int UCascadingMenuData::GetType() const
{
    return UElemData::Type_CascadingMenu;
}

UCascadingMenuData* UCascadingMenuData::HoldingPackage(UElemPackagetData* package)
{
    auto* menu = new UCascadingMenuData();
    // Dropping the constructor's empty body first means a null package matches the held null in
    // SetBodySpec, which then leaves the column count at 1.
    delete menu->m_pBodySpec;
    menu->m_pBodySpec = nullptr;
    menu->SetBodySpec(package);
    return menu;
}

void UCascadingMenuData::SetVisibleItemNumPerPage(int count)
{
    const short limit = VisibleMaxNum();
    // Only the upper bound applies here: -1 does not select the limit as in the constructor but is
    // stored as it is.
    mItemsNumPerPage = count > limit ? limit : count;
}

void UCascadingMenuData::SetHeaderSpec(UTitleData* header)
{
    // Without this check, setting the held header again would delete it and keep a dangling
    // pointer.
    if (header == m_pHeaderSpec)
        return;
    delete m_pHeaderSpec;
    m_pHeaderSpec = header;
}

void UCascadingMenuData::SetBodySpec(UElemPackagetData* body)
{
    if (body != m_pBodySpec)
    {
        delete m_pBodySpec;
        m_pBodySpec = body;
    }
    // Runs for the same body too, so setting it again picks up a changed column count; null keeps
    // the previous count.
    if (body != nullptr)
        mColumnNum = static_cast<short>(body->GetColumn());
}

void UCascadingMenuData::SetFooterSpec(UElemPackagetData* footer)
{
    if (footer == m_pFooterSpec)
        return;
    delete m_pFooterSpec;
    m_pFooterSpec = footer;
}

// The delegate is not remembered here, so parts set afterwards do not receive it from this menu.
void UCascadingMenuData::SetFuncDel(UMenuItemFuncDel* func_del)
{
    ZUF_ASSERT(func_del);
    if (m_pHeaderSpec != nullptr)
        m_pHeaderSpec->SetFuncDel(func_del);
    if (m_pBodySpec != nullptr)
        m_pBodySpec->SetFuncDel(func_del);
    if (m_pFooterSpec != nullptr)
        m_pFooterSpec->SetFuncDel(func_del);
}

bool UCascadingMenuData::HasHeader() const
{
    if (m_pHeaderSpec != nullptr)
        return true;
    return m_pBodySpec != nullptr && !m_pBodySpec->GetName().IsEmpty();
}

int UCascadingMenuData::ItemSpan() const
{
    int span = 0;
    if (m_pHeaderSpec != nullptr)
        span = m_pHeaderSpec->ItemSpan();
    else if (m_pBodySpec != nullptr && !m_pBodySpec->GetName().IsEmpty())
        span = 1;
    // A named body of 5 entries with no title and a footer spanning 1 gives 1 + 5 + 1 = 7 in one
    // column, but 2 in several. The page limit does not cap the entries counted.
    if (mColumnNum == 1 && m_pBodySpec != nullptr)
        span += m_pBodySpec->GetChildCount();
    if (m_pFooterSpec != nullptr)
        span += m_pFooterSpec->ItemSpan();
    return span;
}
