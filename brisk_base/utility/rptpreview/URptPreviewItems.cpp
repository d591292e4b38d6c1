/*
 * Sets the starting state of the measurement section's items before a builder fills them from the
 * template. Constructors first run the base defaults, then overwrite the type number with their
 * own or with one the caller passes. The destructors release strings, lists and maps but not the
 * items those point to, so a subtree has to go through URptUtility::DeleteItem, which empties the
 * lists before deleting each item.
 */
#include "URptPreviewItems.h"

namespace
{
constexpr URptPreviewItemType kStudy = static_cast<URptPreviewItemType>(1);
constexpr URptPreviewItemType kMeasItem = static_cast<URptPreviewItemType>(2);
constexpr URptPreviewItemType kOBItem = static_cast<URptPreviewItemType>(4);
constexpr URptPreviewItemType kCompound = static_cast<URptPreviewItemType>(36);
constexpr URptPreviewItemType kMultiFetus = static_cast<URptPreviewItemType>(37);
constexpr URptPreviewItemType kFetusSingleData = static_cast<URptPreviewItemType>(38);
constexpr URptPreviewItemType kFetusCompare = static_cast<URptPreviewItemType>(39);
// 60 has no enumerator of its own in URptPreviewItemType; the cast is still well defined because
// the enum fixes int32_t as its underlying type.
constexpr URptPreviewItemType kEMINCAStudy = static_cast<URptPreviewItemType>(60);
constexpr int32_t kNoFormatType = -1;
} // namespace

URptPreviewItem::URptPreviewItem()
    : m_nEditable(0), m_nMethodNum(2), m_nFormatType(kNoFormatType), m_nSpecialItemType(1)
{
    // Assigned in the body because a base class member cannot appear in a derived constructor's
    // initialiser list.
    m_eType = kMeasItem;
}
URptPreviewItem::~URptPreviewItem() = default;

URptPreviewOBItem::URptPreviewOBItem()
    : m_nEditable(0), m_nMethodNum(2), m_nFormatType(kNoFormatType), m_nIsAvgGAItem(0)
{
    m_eType = kOBItem;
}
URptPreviewOBItem::~URptPreviewOBItem() = default;

URptPreviewStudy::URptPreviewStudy()
    : m_nFormatType(kNoFormatType), m_bIsHasLocQualifier(false), m_bIfInseparable(false), m_bStudyFlag(false)
{
    m_eType = kStudy;
}
URptPreviewStudy::~URptPreviewStudy() = default;

URptPreviewTable::URptPreviewTable(URptPreviewItemType type) : m_nFormatType(kNoFormatType)
{
    m_eType = type;
}
URptPreviewTable::~URptPreviewTable() = default;

URptPreviewOBFetusCompare::URptPreviewOBFetusCompare() : m_nFormatType(kNoFormatType)
{
    m_eType = kFetusCompare;
}
URptPreviewOBFetusCompare::~URptPreviewOBFetusCompare() = default;

URptPreviewImg::URptPreviewImg(URptPreviewItemType type) : m_nColPerRow(2)
{
    m_eType = type;
}
URptPreviewImg::~URptPreviewImg() = default;

// Both parts may stay null: DeleteItem queues them regardless and skips null entries when it
// reaches them.
URptPreviewImgTable::URptPreviewImgTable(URptPreviewItemType type) : m_pImage(nullptr), m_pTable(nullptr)
{
    m_eType = type;
}
URptPreviewImgTable::~URptPreviewImgTable() = default;

URptPreviewCommon::URptPreviewCommon(URptPreviewItemType type) : m_nCommonOption(-1), m_nColumnNum(1)
{
    m_eType = type;
}
URptPreviewCommon::~URptPreviewCommon() = default;

URptPreviewCompound::URptPreviewCompound()
    : m_bHasQualifier(false), m_nColumnLimit(1), m_nCompoundOption1(1), m_bIsIntegral(true), m_nCompoundOption2(1)
{
    m_eType = kCompound;
}
URptPreviewCompound::~URptPreviewCompound() = default;

URptPreviewMultiFetus::URptPreviewMultiFetus()
{
    m_eType = kMultiFetus;
}
URptPreviewMultiFetus::~URptPreviewMultiFetus() = default;

URptPreviewFetusSingleData::URptPreviewFetusSingleData() : m_nFormatType(kNoFormatType)
{
    m_eType = kFetusSingleData;
}
URptPreviewFetusSingleData::~URptPreviewFetusSingleData() = default;

URptPreviewEMINCAStudy::URptPreviewEMINCAStudy()
{
    m_eType = kEMINCAStudy;
}
// Frees the list of row pointers only; the rows must be released by their owner.
URptPreviewEMINCAStudy::~URptPreviewEMINCAStudy() = default;
