#include "UTitleData.h"

#include "UElemData.h"
#include "UElemPackagetData.h"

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
    : m_pChildPks(TitleDataClone(other.m_pChildPks)),
      mCaption(other.mCaption),
      mNavigationPks(TitleDataClone(other.mNavigationPks)),
      mCurIndex(other.mCurIndex)
{
}

UTitleData& UTitleData::operator=(const UTitleData& other)
{
    if (this == &other)
        return *this;
    UElemPackagetData* child = TitleDataClone(other.m_pChildPks);
    UElemPackagetData* navigation = TitleDataClone(other.mNavigationPks);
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
    if (m_pChildPks != nullptr)
        m_pChildPks->SetFuncDel(funcDel);
    if (mNavigationPks != nullptr)
        mNavigationPks->SetFuncDel(funcDel);
}
