/*
 * Implements one menu entry as a value type that owns its caption and a tree of sub entries.
 * Changes reach the tree in two ways. ModifyRuler and ModifyAngle follow a router to one exact
 * entry, while ChangeRuler, ChangePosition and ChangeAngle search the whole subtree for entries of
 * a given op. Entries of kind 3 are the leaves of that search, and other kinds only pass the
 * change on. Angles go to the left or right field according to the side qualifier in UMeasParamMng
 * at the time of the call.
 */
#include "UMeasItemInfo.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UItemRouter.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"

#include <cstring>

namespace
{
// The copy comes from new[], so its owner must release it with delete[]. Null stays null, which
// keeps an unset caption distinct from an empty one.
char* MeasItemInfoDup(const char* sz_text)
{
    if (sz_text == nullptr)
    {
        return nullptr;
    }
    const size_t n_len = std::strlen(sz_text);
    char* p_copy = new char[n_len + 1];
    std::memcpy(p_copy, sz_text, n_len + 1);
    return p_copy;
}

// The measurement op behind an entry of kind 3 when its effective id is
// n_op_id (its context for a measuring pseudo op); null otherwise.
UBaseMeasOpDef* MeasItemInfoMatchingOp(int32_t n_item_id, int32_t n_op_id)
{
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_item_id);
    if (p_op == nullptr || !p_op->IsMeasOp())
    {
        return nullptr;
    }
    // A pseudo op answers for its context: an entry with id 900 whose pseudo op has context 500
    // matches a change on 500, but not one on 900.
    const int32_t n_effective = p_op->IsPseudoOp() ? p_op->GetContextId() : n_item_id;
    return n_effective == n_op_id ? p_op : nullptr;
}
} // namespace

UMeasItemInfo::UMeasItemInfo(const UMeasItemInfo& other)
    : m_eItemKind(other.m_eItemKind), m_pCaption(MeasItemInfoDup(other.m_pCaption)), m_nItemId(other.m_nItemId),
      m_bExtended(other.m_bExtended), m_bEnabled(other.m_bEnabled), m_bMeasured(other.m_bMeasured),
      m_bSkip(other.m_bSkip), m_bAllDone(other.m_bAllDone), m_eRulerType(other.m_eRulerType),
      m_nLeftAngle(other.m_nLeftAngle), m_nRightAngle(other.m_nRightAngle), m_ePosition(other.m_ePosition),
      m_vecSubItems(other.m_vecSubItems)
{
}

UMeasItemInfo& UMeasItemInfo::operator=(const UMeasItemInfo& other)
{
    if (this == &other)
    {
        return *this;
    }
    // Copy the sub entries first: other may be one of them.
    std::vector<UMeasItemInfo> vec_sub = other.m_vecSubItems;
    // The new caption is made before the old one is freed, so other is still readable and a failed
    // allocation leaves this entry unchanged.
    char* p_caption = MeasItemInfoDup(other.m_pCaption);
    m_eItemKind = other.m_eItemKind;
    m_nItemId = other.m_nItemId;
    m_bExtended = other.m_bExtended;
    m_bEnabled = other.m_bEnabled;
    m_bMeasured = other.m_bMeasured;
    m_bSkip = other.m_bSkip;
    m_bAllDone = other.m_bAllDone;
    m_eRulerType = other.m_eRulerType;
    m_nLeftAngle = other.m_nLeftAngle;
    m_nRightAngle = other.m_nRightAngle;
    m_ePosition = other.m_ePosition;
    delete[] m_pCaption;
    m_pCaption = p_caption;
    // This releases the old sub entries, and other with them if it was one of them. Nothing may be
    // read from other after this step.
    m_vecSubItems = std::move(vec_sub);
    return *this;
}

UMeasItemInfo::~UMeasItemInfo()
{
    delete[] m_pCaption;
}

void UMeasItemInfo::SetCaption(const char* sz_caption)
{
    // Copying before the delete lets a caller pass this entry's own caption.
    char* p_caption = MeasItemInfoDup(sz_caption);
    delete[] m_pCaption;
    m_pCaption = p_caption;
}

void UMeasItemInfo::Clear()
{
    m_nItemId = -1;
    m_nLeftAngle = -1;
    m_nRightAngle = -1;
    m_bExtended = false;
    m_bEnabled = false;
    m_bMeasured = false;
    m_bSkip = false;
    m_bAllDone = 0;
    m_eItemKind = 0;
}

int32_t UMeasItemInfo::GetState() const
{
    // The two bits add up: a measured entry that is disabled gives 4 + 2 = 6, and an enabled one
    // that is not measured gives 0.
    if (m_bMeasured)
    {
        return m_bEnabled ? 4 : 6;
    }
    return m_bEnabled ? 0 : 2;
}

// Uses the same coding as GetState, but the measured bit comes from m_bAllDone instead of
// m_bMeasured.
int32_t UMeasItemInfo::GetAllDoneState() const
{
    if (m_bAllDone != 0)
    {
        return m_bEnabled ? 4 : 6;
    }
    return m_bEnabled ? 0 : 2;
}

// Looks at direct children only and returns the first match. The pointer goes into m_vecSubItems,
// so it holds only until that vector changes.
UMeasItemInfo* UMeasItemInfo::GetSubItemById(int32_t n_id)
{
    for (UMeasItemInfo& sub : m_vecSubItems)
    {
        if (sub.m_nItemId == n_id)
        {
            return &sub;
        }
    }
    return nullptr;
}

namespace
{
// Walks the router from p_entry down to the entry at its end; null when the
// chain leaves the entries.
UMeasItemInfo* MeasItemInfoWalk(UMeasItemInfo* p_entry, UItemRouter& router)
{
    // The router must already stand on the entry the walk starts from. UMeasStudyDesc meets this
    // by finding the entry through router.Current().
    if (router.Current() != p_entry->m_nItemId)
    {
        // Reported in the entry's own terms.
        UException::Assert("router.Current() == m_nItemId", "", __FILE__, __LINE__);
        return nullptr;
    }
    // With a route 10, 20, 30 started on entry 10, the loop steps to sub entry 20, then to 30, and
    // returns that one. A router already at its last id returns the starting entry itself. The
    // router is left where the walk stopped, so it can't be used again without being set back.
    while (!router.IsLast())
    {
        if (!router.Next())
        {
            return nullptr;
        }
        p_entry = p_entry->GetSubItemById(router.Current());
        if (p_entry == nullptr)
        {
            return nullptr;
        }
    }
    return p_entry;
}

void MeasItemInfoSetSideAngle(UMeasItemInfo& entry, int32_t n_angle)
{
    // Qualifier 1 selects the left side and any other value the right. The angle of the other side
    // is kept.
    if (UMeasParamMng::GetInstance()->GetMeasSideQualifier() == 1)
    {
        entry.m_nLeftAngle = n_angle;
    }
    else
    {
        entry.m_nRightAngle = n_angle;
    }
}
} // namespace

// Sets the ruler of the routed entry whatever its kind or op, without the method check that
// ChangeRuler makes.
bool UMeasItemInfo::ModifyRuler(UItemRouter& router, RULER_TYPE e_ruler)
{
    UMeasItemInfo* p_entry = MeasItemInfoWalk(this, router);
    if (p_entry == nullptr)
    {
        return false;
    }
    p_entry->m_eRulerType = e_ruler;
    return true;
}

bool UMeasItemInfo::ModifyAngle(UItemRouter& router, int32_t n_angle)
{
    UMeasItemInfo* p_entry = MeasItemInfoWalk(this, router);
    if (p_entry == nullptr)
    {
        return false;
    }
    MeasItemInfoSetSideAngle(*p_entry, n_angle);
    return true;
}

void UMeasItemInfo::ChangeRuler(int32_t n_op_id, RULER_TYPE e_ruler)
{
    // A group entry hands the change down and keeps its own ruler, so one op that appears in
    // several branches is updated in each of them.
    if (m_eItemKind != 3)
    {
        for (UMeasItemInfo& sub : m_vecSubItems)
        {
            sub.ChangeRuler(n_op_id, e_ruler);
        }
        return;
    }
    const UBaseMeasOpDef* p_op = MeasItemInfoMatchingOp(m_nItemId, n_op_id);
    // An op without a method choice keeps its ruler even when the id matches.
    if (p_op != nullptr && p_op->GetCanSelectMeasMethod())
    {
        m_eRulerType = e_ruler;
    }
}

void UMeasItemInfo::ChangePosition(int32_t n_op_id, QUAL_POSITION_PROPERTY_ENUM e_position)
{
    if (m_eItemKind != 3)
    {
        for (UMeasItemInfo& sub : m_vecSubItems)
        {
            sub.ChangePosition(n_op_id, e_position);
        }
        return;
    }
    const UBaseMeasOpDef* p_op = MeasItemInfoMatchingOp(m_nItemId, n_op_id);
    // HasParameter comes first so that the value is read only where it exists.
    // UMeasItemProperty::IsPositionMeas applies the same condition.
    if (p_op != nullptr && p_op->HasParameter(22) && p_op->getParameter(22) >= 1)
    {
        m_ePosition = e_position;
    }
}

void UMeasItemInfo::ChangeAngle(int32_t n_op_id, int32_t n_angle)
{
    if (m_eItemKind != 3)
    {
        for (UMeasItemInfo& sub : m_vecSubItems)
        {
            sub.ChangeAngle(n_op_id, n_angle);
        }
        return;
    }
    // Here a matching op is enough, with no further property asked of it.
    if (MeasItemInfoMatchingOp(m_nItemId, n_op_id) != nullptr)
    {
        MeasItemInfoSetSideAngle(*this, n_angle);
    }
}
