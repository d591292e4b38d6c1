/*
 * Holds a study's menu: its entries, the indices of the current, next, default and remembered
 * ones, and the strategy that proposes what comes next. The menu is filled through AddMenuItems.
 * SelectItem then records a started item and asks the strategy for the next index, and
 * CorrectNextItem adjusts that index from the finished items. Entries are addressed by id from
 * outside and by index inside, with a negative index meaning none. The Has functions share one
 * recursive search over the entries and the ops below them.
 */
#include "UMeasStudyDesc.h"

#include "UBaseMeasOpDef.h"
#include "UDefaultMeasStrategyGenerator.h"
#include "UException.h"
#include "UItemRouter.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasItemImgTypeMatchTester.h"
#include "UMeasItemProperty.h"
#include "UMeasParamMng.h"
#include "UObject.h"

#include <algorithm>

namespace
{
// The measurement layer and its request for the views that have a menu.
constexpr int kStudyDescLayerId = 2469;
constexpr int kStudyDescMsgOtherViews = 26133;
// The fetus qualifier kind.
constexpr int32_t kStudyDescFetusKind = 4;

bool StudyDescSideIsLeft()
{
    return UMeasParamMng::GetInstance()->GetMeasSideQualifier() == 1;
}
} // namespace

// The strategy object belongs to this menu, which deletes it in the destructor.
UMeasStudyDesc::UMeasStudyDesc(UDefaultMeasStrategy::UDefaultStrategy e_strategy)
    : m_pDefaultStrategy(UDefaultMeasStrategyGenerator::CreateDefaultMeasStrategy(e_strategy))
{
}

// The strategy is cloned rather than shared, since both menus delete their own.
UMeasStudyDesc::UMeasStudyDesc(const UMeasStudyDesc& other)
    : m_nDispItemNum(other.m_nDispItemNum), m_vecItems(other.m_vecItems), m_bPwMeas(other.m_bPwMeas),
      m_pDefaultStrategy(other.m_pDefaultStrategy != nullptr ? other.m_pDefaultStrategy->Clone() : nullptr),
      m_vecQualifier(other.m_vecQualifier), m_vecPositions(other.m_vecPositions)
{
}

UMeasStudyDesc& UMeasStudyDesc::operator=(const UMeasStudyDesc& other)
{
    if (this == &other)
    {
        return *this;
    }
    // The clone is made before any member changes, while the old strategy is deleted only at the
    // end, when its replacement is ready.
    UDefaultMeasStrategy* p_strategy =
        other.m_pDefaultStrategy != nullptr ? other.m_pDefaultStrategy->Clone() : nullptr;
    m_nDispItemNum = other.m_nDispItemNum;
    m_vecItems = other.m_vecItems;
    m_nCurrentIndex = other.m_nCurrentIndex;
    m_nNextIndex = other.m_nNextIndex;
    m_nDefaultIndex = other.m_nDefaultIndex;
    m_nRememberIndex = other.m_nRememberIndex;
    m_bPwMeas = other.m_bPwMeas;
    m_eViewType = other.m_eViewType;
    m_vecQualifier = other.m_vecQualifier;
    m_vecPositions = other.m_vecPositions;
    delete m_pDefaultStrategy;
    m_pDefaultStrategy = p_strategy;
    return *this;
}

UMeasStudyDesc::~UMeasStudyDesc()
{
    delete m_pDefaultStrategy;
}

void UMeasStudyDesc::AddMenuItems(const std::vector<UMeasItemInfo>& vec_items)
{
    for (const UMeasItemInfo& item : vec_items)
    {
        // The check runs against the growing menu, so an id repeated within vec_items is also
        // added just once. The first record for an id wins.
        if (IsItemInMenuList(item.m_nItemId))
        {
            continue;
        }
        const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(item.m_nItemId);
        // Ops that are unknown or do not fit the vet type are left out without a message.
        // AddMenuItem itself makes neither this check nor the one for duplicates.
        if (p_op == nullptr || !UMeasItemImgTypeMatchTester::MenuItemMatchedVetType(p_op))
        {
            continue;
        }
        AddMenuItem(item);
    }
}

void UMeasStudyDesc::AddMenuItem(const UMeasItemInfo& item)
{
    m_vecItems.push_back(item);
    // The count is handed to the strategy before each request, so it has to grow together with
    // m_vecItems.
    ++m_nDispItemNum;
}

void UMeasStudyDesc::Reset()
{
    m_nCurrentIndex = -1;
    m_nNextIndex = -1;
    // The remembered index starts at the first entry, while the other three start at none. The
    // strategy object stays and serves the refilled menu.
    m_nRememberIndex = 0;
    m_nDefaultIndex = -1;
    m_nDispItemNum = 0;
    m_eViewType = UNDEF_MEAS_VIEW;
    m_vecItems.clear();
    m_vecQualifier.clear();
}

bool UMeasStudyDesc::IsItemInMenuList(int32_t n_id) const
{
    return GetItemIndexById(n_id) >= 0;
}

const UMeasItemInfo* UMeasStudyDesc::GetItemById(int32_t n_id) const
{
    // A missing id gives a negative index, which GetItemByIndex turns into null.
    return GetItemByIndex(GetItemIndexById(n_id));
}

// The pointer goes into m_vecItems, so adding entries or resetting the menu makes it invalid.
UMeasItemInfo* UMeasStudyDesc::GetItemById(int32_t n_id)
{
    const int32_t n_index = GetItemIndexById(n_id);
    return n_index >= 0 ? &m_vecItems[static_cast<size_t>(n_index)] : nullptr;
}

std::vector<int32_t> UMeasStudyDesc::GetQualifier() const
{
    std::vector<int32_t> vec_result;
    const bool b_multi_fetus = UMeasParamMng::GetInstance()->GetFetusNum() > 1;
    for (int32_t n_kind : m_vecQualifier)
    {
        // The fetus kind is offered only when there is more than one fetus. Stored kinds 1 and 4
        // give just 1 for a single fetus and both for twins.
        if (n_kind != kStudyDescFetusKind || b_multi_fetus)
        {
            vec_result.push_back(n_kind);
        }
    }
    return vec_result;
}

void UMeasStudyDesc::GetOtherViewMenuInfo(std::vector<MEAS_VIEW_TYPE>& vec_views) const
{
    {
        UObject sender(nullptr, 0);
        // The vector's address travels as an integer and the answer is read straight afterwards,
        // so this has to stay a synchronous message.
        sender.SendSyncMessage(kStudyDescLayerId, kStudyDescMsgOtherViews, 1,
                               static_cast<long long>(reinterpret_cast<intptr_t>(&vec_views)));
    }
    // The menu's own view is removed, since callers want the others.
    const auto it = std::find(vec_views.begin(), vec_views.end(), m_eViewType);
    if (it != vec_views.end())
    {
        vec_views.erase(it);
    }
}

bool UMeasStudyDesc::IsNextStrategy() const
{
    return m_pDefaultStrategy != nullptr && m_pDefaultStrategy->IsNextStrategy();
}

// Forgets the running selection only; the entries and the default and remembered indices stay.
void UMeasStudyDesc::ResetMenuState()
{
    m_nCurrentIndex = -1;
    m_nNextIndex = -1;
}

int32_t UMeasStudyDesc::SetDefaultItem(int32_t n_id)
{
    // An id that is not in the menu clears the default rather than keeping the old one.
    // RememberItem does the opposite and keeps its last valid index.
    m_nDefaultIndex = GetItemIndexById(n_id);
    return m_nDefaultIndex;
}

void UMeasStudyDesc::ResetDefaultItem()
{
    // An empty menu has no entry 0 to point at, so the index is left as it is.
    if (!m_vecItems.empty())
    {
        m_nDefaultIndex = 0;
    }
}

// Fits the default to the elastography mode of the current image. Type 1 prefers an elastography
// entry and type 0 a strain entry. With no image, with elastography off, with another type or with
// no fitting entry, the normal default is returned, which may be null.
const UMeasItemInfo* UMeasStudyDesc::GetDefalutItemByCurImg() const
{
    const UMeasItemInfo* p_default = GetDefalutItem();
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img == nullptr || !p_img->IsElastoOn())
    {
        return p_default;
    }
    const int n_type = p_img->GetElastoType();
    if (n_type == 1)
    {
        // A default that already fits wins over an earlier entry in the menu; the search below is
        // only for a default that does not.
        if (p_default != nullptr && UMeasDefFacade::IsElasOp(p_default->m_nItemId))
        {
            return p_default;
        }
        for (const UMeasItemInfo& item : m_vecItems)
        {
            if (UMeasDefFacade::IsElasSupportExportOp(item.m_nItemId) && UMeasDefFacade::IsElasOp(item.m_nItemId))
            {
                return &item;
            }
        }
        return p_default;
    }
    if (n_type != 0)
    {
        return p_default;
    }
    // IsElasOp is excluded because an op that passes it belongs to type 1, even if it also counts
    // as strain.
    if (p_default != nullptr && UMeasDefFacade::IsStrainOp(p_default->m_nItemId) &&
        !UMeasDefFacade::IsElasOp(p_default->m_nItemId))
    {
        return p_default;
    }
    static const char* const s_strain_ratio[] = {"SOPID.GEN.StrainRatio", "SOPID.GEN.Strain.Rt"};
    for (const UMeasItemInfo& item : m_vecItems)
    {
        // The entry is found by the op's unique name, so it does not depend on the caption or its
        // language. The last argument is the number of names and must follow the array.
        if (UMeasDefFacade::IsUniqueNameMatched(item.m_nItemId, s_strain_ratio, 2))
        {
            return &item;
        }
    }
    return p_default;
}

void UMeasStudyDesc::RememberItem(int32_t n_id)
{
    const int32_t n_index = GetItemIndexById(n_id);
    if (n_index >= 0)
    {
        m_nRememberIndex = n_index;
    }
}

// Records the item as current and works out the next entry. With b_keep the strategy isn't asked,
// and the entry that was current becomes the next one, so the sequence can return to it.
void UMeasStudyDesc::SelectItem(int32_t n_item_id, RULER_TYPE e_ruler, bool b_keep)
{
    ZUF_ASSERT(m_pDefaultStrategy);
    if (m_pDefaultStrategy == nullptr)
    {
        return;
    }
    // The strategy holds its own copy of the count, which may be out of date after entries were
    // added, so it is refreshed before use.
    m_pDefaultStrategy->m_nDispItemNum = m_nDispItemNum;
    if (b_keep)
    {
        // With current 2 and next 3, keeping while the item at index 5 starts gives current 5 and
        // next 2. If no next entry was pending, none is created. The old current index must be
        // read before it is overwritten below.
        if (m_nNextIndex >= 0)
        {
            m_nNextIndex = m_nCurrentIndex;
        }
        m_nCurrentIndex = GetItemIndexById(n_item_id);
        return;
    }
    m_nCurrentIndex = GetItemIndexById(n_item_id);
    // The strategy may answer -1, as ULatestItemStrategy does for special ops, and then no next
    // entry is pending.
    m_nNextIndex = m_pDefaultStrategy->SelectItem(n_item_id, &m_vecItems, e_ruler);
}

void UMeasStudyDesc::CorrectNextItem(int32_t n_op_id, std::vector<int32_t>* p_finished)
{
    // This check also covers a missing strategy, so the pointer can be used below without another
    // test.
    if (!IsNextStrategy())
    {
        return;
    }
    // From two finished items on, the last one becomes current if the menu has it. With a single
    // finished item the current index stays as SelectItem left it.
    if (p_finished != nullptr && p_finished->size() >= 2)
    {
        const int32_t n_index = GetItemIndexById(p_finished->back());
        if (n_index >= 0)
        {
            m_nCurrentIndex = n_index;
        }
    }
    m_pDefaultStrategy->m_nDispItemNum = m_nDispItemNum;
    const int32_t n_next = m_pDefaultStrategy->CorrectNextItem(n_op_id, p_finished, &m_vecItems);
    // A negative answer means no correction, so the earlier proposal remains.
    if (n_next >= 0)
    {
        m_nNextIndex = n_next;
    }
}

bool UMeasStudyDesc::ModifyRuler(UItemRouter& router, RULER_TYPE e_ruler)
{
    // The router's current id has to name a top-level entry. The entry then walks the rest of the
    // route, so this can reach nested entries, which the variants that take an id cannot.
    UMeasItemInfo* p_entry = GetItemById(router.Current());
    if (p_entry != nullptr)
    {
        p_entry->ModifyRuler(router, e_ruler);
    }
    return true;
}

bool UMeasStudyDesc::ModifyAngle(UItemRouter& router, int32_t n_angle)
{
    UMeasItemInfo* p_entry = GetItemById(router.Current());
    if (p_entry != nullptr)
    {
        p_entry->ModifyAngle(router, n_angle);
    }
    return true;
}

// Changes a top-level entry directly, without asking whether the op allows a method choice.
// RefreshRuler goes through ChangeRuler, which does ask.
bool UMeasStudyDesc::ModifyRulerType(int32_t n_id, RULER_TYPE e_ruler)
{
    UMeasItemInfo* p_entry = GetItemById(n_id);
    if (p_entry == nullptr)
    {
        return false;
    }
    p_entry->m_eRulerType = e_ruler;
    return true;
}

bool UMeasStudyDesc::GetRulerType(int32_t n_id, RULER_TYPE& e_ruler) const
{
    const UMeasItemInfo* p_entry = GetItemById(n_id);
    if (p_entry == nullptr)
    {
        // The output argument is left unchanged when the entry is missing, and GetAngle behaves
        // the same way.
        return false;
    }
    e_ruler = p_entry->m_eRulerType;
    return true;
}

bool UMeasStudyDesc::ModifyPosition(int32_t n_id, QUAL_POSITION_PROPERTY_ENUM e_position)
{
    UMeasItemInfo* p_entry = GetItemById(n_id);
    if (p_entry == nullptr)
    {
        return false;
    }
    // Set without looking at parameter 22, which ChangePosition requires.
    p_entry->m_ePosition = e_position;
    return true;
}

// Writes the angle of the side selected now; the other side keeps its value.
bool UMeasStudyDesc::ModifyAngle(int32_t n_id, int32_t n_angle)
{
    UMeasItemInfo* p_entry = GetItemById(n_id);
    if (p_entry == nullptr)
    {
        return false;
    }
    (StudyDescSideIsLeft() ? p_entry->m_nLeftAngle : p_entry->m_nRightAngle) = n_angle;
    return true;
}

bool UMeasStudyDesc::GetAngle(int32_t n_id, int32_t& n_angle) const
{
    const UMeasItemInfo* p_entry = GetItemById(n_id);
    if (p_entry == nullptr)
    {
        return false;
    }
    // The side is read at each call, so the same entry can give another angle after the qualifier
    // changes.
    n_angle = StudyDescSideIsLeft() ? p_entry->m_nLeftAngle : p_entry->m_nRightAngle;
    return true;
}

// Goes through all entries without stopping at a match, because several of them, nested ones
// included, can stand for the same op.
void UMeasStudyDesc::RefreshRuler(int32_t n_op_id, RULER_TYPE e_ruler)
{
    for (UMeasItemInfo& item : m_vecItems)
    {
        item.ChangeRuler(n_op_id, e_ruler);
    }
}

void UMeasStudyDesc::RefreshPosition(int32_t n_op_id, QUAL_POSITION_PROPERTY_ENUM e_position)
{
    for (UMeasItemInfo& item : m_vecItems)
    {
        item.ChangePosition(n_op_id, e_position);
    }
}

void UMeasStudyDesc::RefreshAngle(int32_t n_op_id, int32_t n_angle)
{
    for (UMeasItemInfo& item : m_vecItems)
    {
        item.ChangeAngle(n_op_id, n_angle);
    }
}

bool UMeasStudyDesc::HasPwMeas() const
{
    return AnyEntryHasOpOf(&UMeasItemProperty::IsAutoPwOp);
}

bool UMeasStudyDesc::HasSubStudy() const
{
    // An entry that is itself an openable study is enough, since HasOpOf tests the op before its
    // sub ops.
    return AnyEntryHasOpOf(&UMeasItemProperty::IsStudyOp);
}

bool UMeasStudyDesc::HasPositionMeas() const
{
    return AnyEntryHasOpOf(&UMeasItemProperty::IsPositionMeas);
}

bool UMeasStudyDesc::HasSelMethodMeas() const
{
    // The test asks for the views of the shown images, so the answer holds for the current screen
    // and should not be kept for later.
    return AnyEntryHasOpOf(&UMeasItemProperty::CanSelMethod);
}

bool UMeasStudyDesc::HasStrainMeas() const
{
    return AnyEntryHasOpOf(&UMeasDefFacade::IsStrainOp);
}

bool UMeasStudyDesc::HasElasExportMeas() const
{
    return AnyEntryHasOpOf(&UMeasDefFacade::IsElasSupportExportOp);
}

bool UMeasStudyDesc::HasCPPExportMeas() const
{
    return AnyEntryHasOpOf(&UMeasDefFacade::IsCPPOp);
}

bool UMeasStudyDesc::HasIMTMeas() const
{
    return AnyEntryHasOpOf(&UMeasDefFacade::IsIMTOp);
}

bool UMeasStudyDesc::HasMassOp() const
{
    return AnyEntryHasOpOf(&UMeasDefFacade::IsMassOp);
}

bool UMeasStudyDesc::HasRulerShadowOp() const
{
    return AnyEntryHasOpOf(&UMeasDefFacade::IsRulerShadowOp);
}

// Searches depth first: the op itself, then its sub ops if it is a study or calculation. For a
// study 10 holding calculation 20 with measurement 30, the test is tried on 10, 20 and 30 until
// one passes. No visited ops are recorded, so the definitions must not contain themselves.
bool UMeasStudyDesc::HasOpOf(int32_t n_id, OpTest p_test)
{
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id);
    if (p_op == nullptr || p_test == nullptr)
    {
        return false;
    }
    if (p_test(n_id))
    {
        return true;
    }
    // Other ops end the branch here, as only studies and calculations are searched further.
    if (!p_op->IsStudyOp() && !p_op->IsCalcOp())
    {
        return false;
    }
    auto* p_composite = dynamic_cast<UMeasCompositeOpDef*>(p_op);
    if (p_composite == nullptr)
    {
        return false;
    }
    UMeasCompositeOpDef::SubOpIterator it(p_composite);
    while (it.Next())
    {
        // The sub op is passed on by id and looked up again, so a null or unresolved one counts as
        // no match.
        if (it.Current() != nullptr && HasOpOf(it.Current()->GetNodeId(), p_test))
        {
            return true;
        }
    }
    return false;
}

bool UMeasStudyDesc::AnyEntryHasOpOf(OpTest p_test) const
{
    // The search starts from the menu's entries, so ops of the study that were left out of the
    // menu have no part in the answer unless they lie below an entry. An empty menu gives false.
    return std::any_of(m_vecItems.begin(), m_vecItems.end(),
                       [p_test](const UMeasItemInfo& item) { return HasOpOf(item.m_nItemId, p_test); });
}

int32_t UMeasStudyDesc::GetItemIndexById(int32_t n_id) const
{
    // Uses the strategies' own lookup, so menu and strategy agree on the index of an id.
    return UDefaultMeasStrategy::FindItem(n_id, &m_vecItems);
}

const UMeasItemInfo* UMeasStudyDesc::GetItemByIndex(int32_t n_index) const
{
    // The lower bound catches the negative index for none before the cast to size_t, which would
    // turn it into a huge position.
    if (n_index < 0 || n_index >= static_cast<int32_t>(m_vecItems.size()))
    {
        return nullptr;
    }
    return &m_vecItems[static_cast<size_t>(n_index)];
}
