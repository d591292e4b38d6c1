/*
 * Gives a report preview item its defaults: a bare item has no type until a derived constructor or
 * the builder sets one.
 */
#include "URptPreviewBase.h"

URptPreviewBase::URptPreviewBase()
    : m_nId(0), m_nMaxSaveTimes(6), m_eType(RPT_ITEM_NO_TYPE), m_nSectionKind(0), m_nOption(0), m_nIndent(1),
      m_bIsTopFindGroup(false), m_nRowSpan(-1), m_bHasOverviewImg(false), m_bHasSpecialLetter(false)
{
}

URptPreviewBase::URptPreviewBase(const URptPreviewBase& other) = default;
URptPreviewBase& URptPreviewBase::operator=(const URptPreviewBase& other) = default;
URptPreviewBase::~URptPreviewBase() = default;
