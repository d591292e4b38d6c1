/*
 * Keeps a title's caption together with two owned packages, and copies or frees them as one unit.
 * Assignment runs through the same Reset methods that callers use, so ownership changes hands in
 * one place. Delegates are pushed down into the packages and read back from the single entries
 * when the span is counted or a mode's name becomes the caption.
 */
#include "UTitleData.h"

#include "UElemData.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UMenuItemFuncDel.h"

namespace
{
UElemPackagetData* TitleDataClone(const UElemPackagetData* package)
{
    return package != nullptr ? package->Clone() : nullptr;
}
} // namespace

UTitleData::UTitleData(const char* caption)
    : m_pChildPks(nullptr), mCaption(caption != nullptr ? caption : ""), mNavigationPks(nullptr), mCurIndex(-1)
{
}

UTitleData::UTitleData(const UTitleData& other)
    : UCtrlData(other),
      m_pChildPks(TitleDataClone(other.m_pChildPks)),
      mCaption(other.mCaption),
      mNavigationPks(TitleDataClone(other.mNavigationPks)),
      mCurIndex(other.mCurIndex)
{
}

UTitleData& UTitleData::operator=(const UTitleData& other)
{
    if (this == &other)
        return *this;
    // Both clones are made before a held package is freed, so a Clone that throws leaves this
    // record unchanged.
    UElemPackagetData* child = TitleDataClone(other.m_pChildPks);
    UElemPackagetData* navigation = TitleDataClone(other.mNavigationPks);
    UCtrlData::operator=(other);
    ResetChild(child);
    ResetNaviItems(navigation);
    mCaption = other.mCaption;
    mCurIndex = other.mCurIndex;
    return *this;
}

UTitleData::~UTitleData()
{
    delete m_pChildPks;
    delete mNavigationPks;
}

UTitleData* UTitleData::Clone() const
{
    return new UTitleData(*this);
}

int UTitleData::GetType() const
{
    return UElemData::Type_Title;
}

void UTitleData::ResetChild(UElemPackagetData* package)
{
    // Handing in the package already held must not delete it, or the member would point to freed
    // memory. Null simply drops the held one.
    if (package == m_pChildPks)
        return;
    delete m_pChildPks;
    m_pChildPks = package;
}

void UTitleData::ResetNaviItems(UElemPackagetData* package)
{
    if (package == mNavigationPks)
        return;
    delete mNavigationPks;
    mNavigationPks = package;
}

void UTitleData::SetFuncDel(UMenuItemFuncDel* funcDel)
{
    // The delegate is not kept here: a package set later has to bring its own.
    if (m_pChildPks != nullptr)
        m_pChildPks->SetFuncDel(funcDel);
    if (mNavigationPks != nullptr)
        mNavigationPks->SetFuncDel(funcDel);
}

UElemData* UTitleData::GetChildAt(int index) const
{
    return m_pChildPks != nullptr ? m_pChildPks->GetChildAt(index) : nullptr;
}

int UTitleData::GetNavigationCount() const
{
    return mNavigationPks != nullptr ? mNavigationPks->GetChildCount() : 0;
}

int UTitleData::ItemSpan()
{
    ZUF_ASSERT(!GetCaption().IsEmpty());
    // Three navigation entries of which one is disabled give 2 + 2 = 4. An entry without a
    // delegate adds nothing.
    int span = 2;
    for (int i = 0; i < GetNavigationCount(); ++i)
    {
        UElemData* entry = mNavigationPks->GetChildAt(i);
        UMenuItemFuncDel* funcDel = entry != nullptr ? entry->GetFuncDel() : nullptr;
        if (funcDel != nullptr && !funcDel->IsDisabled(entry->GetItemId()))
            ++span;
    }
    return span;
}

void UTitleData::InitCurModeToPointNavigationItems(int index)
{
    // Stored before the checks, so GetCurModeIndex answers the index even where the caption stays.
    mCurIndex = index;
    if (mCurIndex < 0)
        return;
    ZUF_ASSERT(mNavigationPks);
    if (mNavigationPks == nullptr)
        return;
    const int size = mNavigationPks->GetChildCount();
    ZUF_ASSERT(size>mCurIndex);
    // Valid places end at size - 1: with 2 entries, index 2 leaves here.
    if (size <= mCurIndex)
        return;
    UElemData* p_elem = mNavigationPks->GetChildAt(mCurIndex);
    ZUF_ASSERT(p_elem);
    if (p_elem == nullptr)
        return;
    UMenuItemFuncDel* func_del = p_elem->GetFuncDel();
    const int64_t item_id = p_elem->GetItemId();
    ZUF_ASSERT(func_del && func_del->IsValidId(item_id));
    if (func_del == nullptr || !func_del->IsValidId(item_id))
        return;
    mCaption = func_del->GetName(item_id);
}
