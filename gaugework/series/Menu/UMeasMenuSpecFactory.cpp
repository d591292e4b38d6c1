/*
 * Turns the item list of a measurement study into a menu: a title with navigation and qualifier
 * controls, and a body of command, expandable and choice entries. Entries get their ids by
 * registering a function (target message, item id, parameter) with the shared
 * UMeasMenuFuncPackage, so building a menu also fills that package. CreateMenuData resets the
 * package, builds the title and lets a factory walk the list; sub-studies are walked by nested
 * factories that carry the route of study ids from the top. A factory counts the ids it took
 * against a limit and the list items it got through, and the latter goes back to the study
 * description.
 */
#include "UMeasMenuSpecFactory.h"

#include "NLSTranslate.h"
#include "UBaseMeasOpDef.h"
#include "UCascadingMenuData.h"
#include "UCmdItemData.h"
#include "UCmdSelectableItemData.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UExpandItemData.h"
#include "UFuncItem.h"
#include "UMeasDefFacade.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasMenuFuncPackage.h"
#include "UMeasPackDefEx.h"
#include "UMeasParamFormatters.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasStudyDesc.h"
#include "UMeasThyroidQualModify.h"
#include "UMeasViewParser.h"
#include "UObject.h"
#include "UParamItemData.h"
#include "URulerLib.h"
#include "USingleSelectedData.h"
#include "UTitleData.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace
{
// The first two ids are the objects that messages go to. The description, view mask and view types
// messages are sent while a menu is being built; the other message ids are stored in registered
// entries as the message of that entry.
constexpr int32_t kSpecManagerId = 2471;
constexpr int32_t kSpecLayerId = 2469;
constexpr int32_t kSpecMsgGetDesc = 26140;
constexpr int32_t kSpecMsgViewMask = 26132;
constexpr int32_t kSpecMsgViewTypes = 26133;
constexpr int32_t kSpecMsgPackage = 26129;
constexpr int32_t kSpecMsgView = 26130;
constexpr int32_t kSpecMsgItem = 26146;
constexpr int32_t kSpecMsgSubStudy = 26147;
constexpr int32_t kSpecMsgRuler = 26148;
constexpr int32_t kSpecMsgAngle = 26149;
constexpr int32_t kSpecMsgHRCycle = 26150;
constexpr int32_t kSpecMsgPosition = 26151;
constexpr int32_t kSpecCmdType = 9;
constexpr int16_t kSpecVisibleItems = 16;
constexpr int32_t kSpecKindStudyA = 1;
constexpr int32_t kSpecKindStudyB = 2;
constexpr int32_t kSpecKindOp = 3;
constexpr int32_t kSpecParamPosition = 22;
constexpr int32_t kSpecParamAngle = 14;
constexpr int32_t kSpecImtRuler = 82;
constexpr int32_t kSpecPelvicRuler = 141;
constexpr int32_t kSpecParamDefaultRuler = 10;
// State values are bits and can be combined, so a disabled item that was already measured has
// state 2 | 4 = 6.
constexpr int32_t kSpecStateDisabled = 2;
constexpr int32_t kSpecStateChecked = 4;
constexpr int32_t kSpecViewTvi = 6;

// Ruler families the user narrows down to one of their concrete rulers.
constexpr std::array<int32_t, 35> kSpecAbstractRulers = {
    44,  45,  46,  47,  48,  49,  50,  63,  65,  66,  67,  68,  84,  85,  86,  90,  92,  94,  96, 106,
    108, 109, 110, 111, 118, 128, 136, 144, 145, 150, 152, 163, 193, 194, 195};

// BuildItems passes the length of this list as a literal 2, so a name added here needs that number
// raised as well.
const char* const kSpecStrainRatioOps[] = {"B.COPID.GEN.StrainRatioEllipse", "B.COPID.GEN.StrainRatioTrace"};

UMeasImgInterface* SpecImgInterface() { return UMeasImgInterfaceMng::GetInstance()->GetImgInterface(); }

// Messages carry their parameter as an integer, so an address travels through intptr_t. The object
// pointed to has to outlive the call, which holds for the synchronous sends here.
long long SpecParam(const void* p_value) { return static_cast<long long>(reinterpret_cast<intptr_t>(p_value)); }

const char* SpecTranslate(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

bool SpecElastoTypeIs1()
{
    UMeasImgInterface* p_img = SpecImgInterface();
    return p_img != nullptr && p_img->GetElastoType() == 1;
}

// Stricter than SpecElastoTypeIs1: the type alone is not enough, elasto must also be switched on.
// BuildItems uses it to decide whether a strain study with nothing enabled is still shown greyed.
bool SpecShearWaveElastoOn()
{
    UMeasImgInterface* p_img = SpecImgInterface();
    return p_img != nullptr && p_img->IsElastoOn() && p_img->GetElastoType() == 1;
}

// One supporting image in the global list is enough. Without an image interface, or with an empty
// list, the answer is false and IMT entries are left out.
bool SpecAnyImageSupportsIMT()
{
    UMeasImgInterface* p_img = SpecImgInterface();
    const bool img_interface = p_img != nullptr;
    ZUF_ASSERT(img_interface);
    if (!img_interface)
        return false;
    std::vector<UGUID> vec_imgs;
    p_img->GetGlobalImgList(vec_imgs);
    return std::any_of(vec_imgs.begin(), vec_imgs.end(), [p_img](const UGUID& id) { return p_img->IsSupportIMT(id); });
}

unsigned char SpecState(const UMeasItemInfo& item)
{
    int32_t n_state = 0;
    if (!item.m_bEnabled)
        n_state |= kSpecStateDisabled;
    if (item.m_bMeasured)
        n_state |= kSpecStateChecked;
    return static_cast<unsigned char>(n_state);
}

UFuncItem SpecFuncItem(int32_t n_dest, int32_t n_msg_in, int64_t n_lparam, int32_t n_wparam, const char* sz_caption,
                       unsigned char n_state)
{
    static const UString s_empty;
    UFuncItem item;
    item.SetDynFuncItem(0, kSpecCmdType, 0, n_dest, n_msg_in, 0, n_lparam, n_wparam,
                        UString(sz_caption != nullptr ? sz_caption : ""), n_state, s_empty, true, s_empty);
    return item;
}

// Asks the manager for the description of the study at the end of the route, which lists study ids
// from the top study down. The answer is a pointer carried in the integer result; the callers here
// neither delete it nor rely on it being non-null.
UMeasStudyDesc* SpecAskDesc(const std::vector<int32_t>& vec_route)
{
    UObject sender(nullptr, 0);
    return reinterpret_cast<UMeasStudyDesc*>(
        static_cast<intptr_t>(sender.SendSyncMessage(kSpecManagerId, kSpecMsgGetDesc, 0, SpecParam(&vec_route))));
}

// kSpecAbstractRulers as bits by ruler type, read in one step for every
// entry of a menu.
constexpr auto kSpecAbstractRulerBits = [] {
    // Type n sets bit n % 64 of word n / 64: ruler 44 is bit 44 of word 0, ruler 195 is bit 3 of
    // word 3.
    std::array<uint64_t, 4> a_bits{};
    for (int32_t n_ruler : kSpecAbstractRulers)
        a_bits[static_cast<size_t>(n_ruler) / 64] |= uint64_t{1} << (static_cast<size_t>(n_ruler) % 64);
    return a_bits;
}();
// Four words hold types 0 to 255. A family numbered 256 or above needs a larger array, and the
// same bound changed here and in SpecIsAbstractRuler.
static_assert(*std::max_element(kSpecAbstractRulers.begin(), kSpecAbstractRulers.end()) < 64 * 4,
              "every abstract ruler has its bit");

bool SpecIsAbstractRuler(int32_t n_ruler)
{
    // Has to come before the cast and the shift: a negative type would turn into a huge index, and
    // 256 would already read word 4 of an array that ends at word 3.
    if (n_ruler < 0 || n_ruler >= 64 * 4)
        return false;
    const auto n_bit = static_cast<size_t>(n_ruler);
    return (kSpecAbstractRulerBits[n_bit / 64] >> (n_bit % 64) & 1) != 0;
}
} // namespace

// The route ends with the id of this study itself: CreateMenuData starts with the top id alone,
// and BuildSubStudyEntry appends the sub-study before it hands the route on.
UMeasMenuSpecFactory::UMeasMenuSpecFactory(int32_t n_study_id, bool b_meas_menu, UMeasStudyDesc* p_desc,
                                           std::vector<int32_t> vec_route)
    : m_nStudyId(n_study_id), m_bMeasMenu(b_meas_menu), m_pDesc(p_desc), m_vecRoute(std::move(vec_route))
{
}

// The id is converted in place on a local copy before the lookup. Without a convert accessor it is
// looked up unchanged.
const UParamToStr* UMeasMenuSpecFactory::GetParamToStr(int32_t n_func_id)
{
    int32_t n_id = n_func_id;
    if (UMeasIdConvertAccessor* p_convert = UMeasIdConvertAccessorMng::Instance()->GetAccessor())
        p_convert->ConvertExternalFuncId2Meas(n_id);
    return meas_param_formatters::Find(n_id);
}

const char* UMeasMenuSpecFactory::ViewCaption(int32_t n_view)
{
    switch (n_view)
    {
    case 0:
    case 2:
        return SpecTranslate("Measure 2D");
    case 1:
        return SpecTranslate("Measure M");
    case 3:
        return SpecTranslate("Measure D");
    // The caption of this view depends on the current image and not on the view number alone. A
    // missing image interface gives the TDI caption.
    case kSpecViewTvi: {
        UMeasImgInterface* p_img = SpecImgInterface();
        return SpecTranslate(p_img != nullptr && p_img->HasTCImg() ? "Measure TT QA" : "Measure TDI");
    }
    default:
        return "Measure Unknow";
    }
}

// A null or empty description still gives a menu, with a title and an empty body. The menu is
// allocated here and returned without the factory keeping it.
UCascadingMenuData* UMeasMenuSpecFactory::CreateMenuData(int32_t n_study_id, UMeasStudyDesc* p_desc, bool b_meas_menu,
                                                         bool b_with_navigation)
{
    // Comes before anything is registered, because the ids held by the title's navigation items
    // and by the body entries are all taken from this package afterwards.
    UMeasMenuFuncPackage::GetInstance()->Reset();
    UMeasMenuSpecFactory factory(n_study_id, b_meas_menu, p_desc, {n_study_id});

    auto* p_menu = new UCascadingMenuData(nullptr, kSpecVisibleItems);
    p_menu->GetBodySpec()->SetNeedtoRemainSpace(true);

    std::string str_caption;
    if (b_meas_menu)
    {
        const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_study_id);
        str_caption = p_op != nullptr ? p_op->GetCaption() : SpecTranslate("Measurement");
    }
    else
    {
        str_caption = SpecTranslate("Caliper");
    }
    auto* p_header = new UTitleData(str_caption.c_str());
    if (b_with_navigation)
        p_header->ResetNaviItems(CreatePackageNaviItems(p_desc, n_study_id));
    if (UElemPackagetData* p_qualifiers = CreateQualifierItems(p_desc))
        p_header->ResetChild(p_qualifiers);
    p_menu->SetHeaderSpec(p_header);

    if (p_desc != nullptr && !p_desc->Empty())
    {
        factory.BuildItems(p_menu->GetBodySpec(), *p_desc->GetMenuItemList());
        // Reports how many leading items of the list were dealt with, including those skipped
        // without an entry, so it can differ from the number of entries in the menu.
        p_desc->SetDispItemNum(factory.m_nVisited);
    }
    return p_menu;
}

// Builds only a title, with the other available views as navigation. Unlike CreateMenuData it does
// not reset the function package, so its items are added to whatever is registered there.
UTitleData* UMeasMenuSpecFactory::CreateTouchTitleData(UMeasStudyDesc* p_desc)
{
    const int32_t n_own_view = p_desc != nullptr ? static_cast<int32_t>(p_desc->GetMenuViewType()) : -1;
    auto* p_header = new UTitleData(p_desc != nullptr ? ViewCaption(n_own_view) : "");
    if (p_desc != nullptr)
    {
        std::vector<int32_t> vec_views;
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(kSpecLayerId, kSpecMsgViewTypes, 1, SpecParam(&vec_views));
        // The current view is already the title, so it is taken out of the list of views to switch
        // to.
        auto it_own = std::find(vec_views.begin(), vec_views.end(), n_own_view);
        if (it_own != vec_views.end())
            vec_views.erase(it_own);
        // From this view no switch is offered at all, whatever the layer answered.
        if (n_own_view == kSpecViewTvi)
            vec_views.clear();
        auto* p_navi = new UElemPackagetData();
        for (int32_t n_view : vec_views)
        {
            const UFuncItem item = SpecFuncItem(kSpecManagerId, kSpecMsgView, n_view, -1, ViewCaption(n_view), 0);
            const int32_t n_id = UMeasMenuFuncPackage::GetInstance()->SetParaFuncItem(item);
            if (n_id != -1)
                p_navi->Append(new UCmdItemData(n_id, false, nullptr, nullptr));
        }
        // The package is handed to the title only when it has items; an empty one is deleted here
        // because nothing else holds it.
        if (p_navi->GetChildCount() > 0)
            p_header->ResetNaviItems(p_navi);
        else
            delete p_navi;
    }
    if (UElemPackagetData* p_qualifiers = CreateQualifierItems(p_desc))
        p_header->ResetChild(p_qualifiers);
    return p_header;
}

// Lists the other packages of the current exam mode that have a study for the menu's view. Returns
// null instead of an empty package, and also when there is no image interface or the image is TC
// or TVI.
UElemPackagetData* UMeasMenuSpecFactory::CreatePackageNaviItems(UMeasStudyDesc* p_desc, int32_t n_study_id)
{
    UMeasImgInterface* p_img = SpecImgInterface();
    if (p_img == nullptr || p_img->HasTCImg() || p_img->HasTVIImg())
        return nullptr;
    // Without a description the packages are searched for view 0.
    const int32_t n_view = p_desc != nullptr ? static_cast<int32_t>(p_desc->GetMenuViewType()) : 0;
    auto* p_navi = new UElemPackagetData();
    UMeasPackIterator it(p_img->GetCurExamMode(),
                         UMeasPackIterator::FILTER_NOT_GENERAL | UMeasPackIterator::FILTER_CUSTOM, false);
    while (it.Next())
    {
        UMeasPackDefEx* p_pack = it.Current();
        ZUF_ASSERT(p_pack);
        if (p_pack == nullptr)
            continue;
        // A package may have no study for this view, and the one whose study is already shown is
        // left out. The entry carries the package's node id but shows the caption of its study.
        const UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(n_view);
        if (p_study == nullptr || p_study->GetNodeId() == n_study_id)
            continue;
        const UFuncItem item =
            SpecFuncItem(kSpecManagerId, kSpecMsgPackage, p_pack->GetNodeId(), -1, p_study->GetCaption(), 0);
        const int32_t n_id = UMeasMenuFuncPackage::GetInstance()->SetParaFuncItem(item);
        if (n_id != -1)
            p_navi->Append(new UCmdItemData(n_id, false, nullptr, nullptr));
    }
    if (p_navi->GetChildCount() == 0)
    {
        delete p_navi;
        return nullptr;
    }
    return p_navi;
}

// Merges the qualifier and position kinds, puts them in display order and makes a control for
// those that have one. For example, kinds {3, 2} with positions {22, 4} merge to 3, 2, 22, 4 and
// are ordered 4, 2, 3, 22, which gives a fetus control followed by a side control. Returns null
// when no control results.
UElemPackagetData* UMeasMenuSpecFactory::CreateQualifierItems(UMeasStudyDesc* p_desc)
{
    if (p_desc == nullptr)
        return nullptr;
    std::vector<int32_t> vec_kinds = p_desc->GetQualifier();
    const std::vector<int32_t> vec_positions = p_desc->GetPositions();
    vec_kinds.insert(vec_kinds.end(), vec_positions.begin(), vec_positions.end());

    // Fetus, side, wall, location and pole lead, in this order; the rest
    // keep their order behind them.
    static constexpr std::array<int32_t, 5> s_leading = {4, 2, 14, 3, 18};
    std::vector<int32_t> vec_ordered;
    // Walking the fixed list and searching the merged one sets the order and also adds a leading
    // kind once, even if both sources name it.
    for (int32_t n_kind : s_leading)
    {
        if (std::find(vec_kinds.begin(), vec_kinds.end(), n_kind) != vec_kinds.end())
            vec_ordered.push_back(n_kind);
    }
    for (int32_t n_kind : vec_kinds)
    {
        if (std::find(s_leading.begin(), s_leading.end(), n_kind) == s_leading.end())
            vec_ordered.push_back(n_kind);
    }

    // The order of these values is the order of the choices, so side and wall start with value 2.
    // The count passed with each array below has to match its length.
    static constexpr int32_t s_side_values[] = {2, 1};
    static constexpr int32_t s_wall_values[] = {2, 1};
    static constexpr int32_t s_pole_values[] = {1, 2, 3};
    auto* p_package = new UElemPackagetData();
    for (int32_t n_kind : vec_ordered)
    {
        switch (n_kind)
        {
        case 2:
            p_package->Append(
                new USingleSelectedData(106, meas_param_formatters::Side(), s_side_values, nullptr, 2, nullptr));
            break;
        case 4: {
            auto* p_fetus = new UParamItemData(105, meas_param_formatters::FetusIndex(), nullptr);
            p_fetus->SetIsChildOfTitle(true);
            p_package->Append(p_fetus);
            break;
        }
        case 14:
            p_package->Append(
                new USingleSelectedData(108, meas_param_formatters::Wall(), s_wall_values, nullptr, 2, nullptr));
            break;
        case 18:
            p_package->Append(
                new USingleSelectedData(110, meas_param_formatters::Pole(), s_pole_values, nullptr, 3, nullptr));
            break;
        // Expected kinds that have no control in the title. They need their own case so that they
        // do not run into the assertion below.
        case 3:
        case 22:
            break;
        default:
            ZUF_ASSERT(false);
            break;
        }
    }
    if (p_package->GetChildCount() == 0)
    {
        delete p_package;
        return nullptr;
    }
    return p_package;
}

// Takes the next id for an entry of this study, or returns -1 for two different reasons. b_limit
// is true when this factory's own limit is reached, and false when the package refused the
// function. Callers take the item off the visited count only in the first case.
int32_t UMeasMenuSpecFactory::Register(int32_t n_msg_in, int32_t n_item_id, int32_t n_wparam, const char* sz_caption,
                                       unsigned char n_state, bool& b_limit)
{
    b_limit = m_nItemCount >= m_nLimit;
    if (b_limit)
        return -1;
    // The count before the increment goes along as the entry's position in the study. It grows
    // only on success, so a refused registration leaves no gap.
    const int32_t n_id = UMeasMenuFuncPackage::GetInstance()->SetMeasFuncItem(
        n_msg_in, n_item_id, n_wparam, sz_caption, n_state, m_nItemCount, m_nStudyId);
    if (n_id != -1)
        ++m_nItemCount;
    return n_id;
}

// Decides which ops disappear instead of being greyed. Disabled strain ops go, except SWEIRAC
// ones; those go when the elasto type is not 1, even if enabled, and otherwise stay visible while
// disabled. A disabled LV auto EF op goes too.
bool UMeasMenuSpecFactory::IsLeftOutOp(const UMeasItemInfo& item, UBaseMeasOpDef* p_op)
{
    if (!item.m_bEnabled && UMeasDefFacade::IsStrainOp(p_op) && !UMeasDefFacade::IsSWEIRACOp(p_op))
        return true;
    if (UMeasDefFacade::IsSWEIRACOp(p_op) && !SpecElastoTypeIs1())
        return true;
    return !item.m_bEnabled && UMeasDefFacade::IsLVAutoEFOp(p_op);
}

void UMeasMenuSpecFactory::BuildCommandEntry(UElemPackagetData* p_package, const UMeasItemInfo& item,
                                             int32_t n_msg_in, int32_t n_wparam)
{
    bool b_limit = false;
    const int32_t n_id = Register(n_msg_in, item.m_nItemId, n_wparam, item.GetCaption(), SpecState(item), b_limit);
    if (n_id != -1)
        p_package->Append(new UCmdItemData(n_id, false, nullptr, nullptr));
    else if (b_limit)
        --m_nVisited;
}

// Walks the items in order until the list or the limit ends, and recurses through
// BuildSubStudyEntry for sub-studies. Items that are skipped on purpose still count as visited.
void UMeasMenuSpecFactory::BuildItems(UElemPackagetData* p_package, std::vector<UMeasItemInfo>& vec_items)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    // Each item makes one entry at most, and none beyond the limit: room
    // for them all at once.
    const auto n_room = static_cast<int32_t>(std::min(vec_items.size(), static_cast<size_t>(s_nMaxItemsPerStudy)));
    p_package->Reserve(p_package->GetChildCount() + std::min(n_room, std::max(m_nLimit - m_nItemCount, 0)));
    for (size_t i = 0; i < vec_items.size() && m_nItemCount < m_nLimit; ++i)
    {
        UMeasItemInfo& item = vec_items[i];
        // Set on entry to the item, before it is known whether it fits. The builders take one off
        // again when the limit stops them, so after the loop this is the number of items dealt
        // with.
        m_nVisited = static_cast<int32_t>(i) + 1;
        UBaseMeasOpDef* p_op = p_defs->GetOpItemById(item.m_nItemId);
        // An id without a definition ends the walk; the items behind it get no entry.
        if (p_op == nullptr)
            break;
        if (item.m_eItemKind == kSpecKindStudyA || item.m_eItemKind == kSpecKindStudyB)
        {
            // An item of a study kind becomes expandable only if its definition is a study and the
            // item is extended. Otherwise it is a single command entry.
            if (!p_op->IsStudyOp() || !item.m_bExtended)
            {
                if (!item.m_bEnabled && (UMeasDefFacade::IsUniqueNameMatched(item.m_nItemId, kSpecStrainRatioOps, 2) ||
                                         UMeasDefFacade::IsLVAutoEFOp(item.m_nItemId)))
                    continue;
                if (item.m_bExtended)
                {
                    ZUF_ASSERT(false);
                    BuildCommandEntry(p_package, item, kSpecMsgSubStudy, 257);
                }
                else
                {
                    BuildCommandEntry(p_package, item, kSpecMsgItem, 0);
                }
                continue;
            }
            const bool b_any_enabled = std::any_of(item.m_vecSubItems.begin(), item.m_vecSubItems.end(),
                                                   [](const UMeasItemInfo& sub) { return sub.m_bEnabled; });
            // A strain study with no enabled sub-item is dropped. The exception is a SWEIRAC study
            // while shear wave elasto is on, which stays as a disabled, collapsed entry.
            if (UMeasDefFacade::IsStrainStudyOp(item.m_nItemId) && !b_any_enabled)
            {
                if (UMeasDefFacade::IsSWEIRACOp(item.m_nItemId) && SpecShearWaveElastoOn())
                {
                    // Changed on a copy, so the item in the study description keeps its own
                    // enabled flag.
                    UMeasItemInfo copy(item);
                    copy.m_bEnabled = false;
                    BuildSubStudyEntry(p_package, copy, false);
                }
                continue;
            }
            // Finds studies in which every sub-item is a dead strain item: a strain op that is
            // disabled, or a strain study without an enabled leaf. Such a study would only open
            // onto strain items that cannot be used.
            const bool b_all_left_out =
                std::all_of(item.m_vecSubItems.begin(), item.m_vecSubItems.end(), [](const UMeasItemInfo& sub) {
                    const bool b_dead_strain_study =
                        sub.m_eItemKind == kSpecKindStudyA && UMeasDefFacade::IsStrainStudyOp(sub.m_nItemId) &&
                        std::none_of(sub.m_vecSubItems.begin(), sub.m_vecSubItems.end(),
                                     [](const UMeasItemInfo& leaf) { return leaf.m_bEnabled; });
                    const bool b_dead_strain_op = !sub.m_bEnabled && UMeasDefFacade::IsStrainOp(sub.m_nItemId);
                    return b_dead_strain_study || b_dead_strain_op;
                });
            if (item.m_vecSubItems.empty() || b_all_left_out)
                continue;
            // The item that the description remembers opens expanded; the other sub-studies start
            // collapsed.
            const UMeasItemInfo* p_remember = m_pDesc != nullptr ? m_pDesc->GetRememberItem() : nullptr;
            BuildSubStudyEntry(p_package, item, p_remember != nullptr && p_remember->m_nItemId == item.m_nItemId);
        }
        else if (item.m_eItemKind == kSpecKindOp && p_op->IsMeasOp())
        {
            BuildOpItem(p_package, item, p_op);
        }
    }
}

// Registers the study itself first and builds its children only if that worked, so a refused study
// leaves no child functions in the package.
void UMeasMenuSpecFactory::BuildSubStudyEntry(UElemPackagetData* p_package, const UMeasItemInfo& item,
                                              bool b_expanded)
{
    if (UMeasDefFacade::IsUniqueNameMatched(item.m_nItemId, "SOPID.VAS.IMT") && !SpecAnyImageSupportsIMT())
        return;
    if (UMeasDefFacade::IsAutoBladderStudy(item.m_nItemId))
    {
        BuildBladderEntry(p_package, item);
        return;
    }
    bool b_limit = false;
    const int32_t n_id = Register(kSpecMsgSubStudy, item.m_nItemId, -1, item.GetCaption(), SpecState(item), b_limit);
    if (n_id == -1)
    {
        if (b_limit)
            --m_nVisited;
        return;
    }
    auto* p_child = new UElemPackagetData();
    p_child->SetNeedtoRemainSpace(true);
    // The route is copied, so siblings all start from the parent's route. In study 10, sub-study
    // 25 gets {10, 25}, and a study 31 inside that gets {10, 25, 31}.
    std::vector<int32_t> vec_route = m_vecRoute;
    vec_route.push_back(item.m_nItemId);
    UMeasStudyDesc* p_sub_desc = SpecAskDesc(vec_route);
    // The children are registered under the sub-study's id by a factory of their own. A null
    // description is acceptable here: BuildItems then merely has no remembered item.
    UMeasMenuSpecFactory sub_factory(item.m_nItemId, m_bMeasMenu, p_sub_desc, vec_route);
    // BuildItems takes a modifiable list while the item is const, so it works on a copy.
    std::vector<UMeasItemInfo> vec_sub_items = item.m_vecSubItems;
    sub_factory.BuildItems(p_child, vec_sub_items);
    auto* p_expand = new UExpandItemData(n_id, p_child, nullptr);
    p_expand->SetExpand(b_expanded);
    p_package->Append(p_expand);
}

// Shows the bladder study as a plain command instead of an expandable list. It is checked only
// when all of it is done, and it is disabled also when the image interface is missing or reports
// auto bladder as unavailable.
void UMeasMenuSpecFactory::BuildBladderEntry(UElemPackagetData* p_package, const UMeasItemInfo& item)
{
    UMeasImgInterface* p_img = SpecImgInterface();
    int32_t n_state = 0;
    if (item.m_bAllDone != 0)
        n_state |= kSpecStateChecked;
    if (!item.m_bEnabled || p_img == nullptr || !p_img->IsAutoBladderAvailable())
        n_state |= kSpecStateDisabled;
    bool b_limit = false;
    const int32_t n_id = Register(kSpecMsgSubStudy, item.m_nItemId, static_cast<int32_t>(item.m_eRulerType),
                                  item.GetCaption(), static_cast<unsigned char>(n_state), b_limit);
    if (n_id != -1)
        p_package->Append(new UCmdItemData(n_id, false, nullptr, nullptr));
    else if (b_limit)
        --m_nVisited;

    // The bladder study's own slot gets one hidden entry, so that its items
    // find their parent study when they are measured.
    std::vector<int32_t> vec_route = m_vecRoute;
    vec_route.push_back(item.m_nItemId);
    SpecAskDesc(vec_route);
    // Registered directly and not through Register, so it uses position 0 under the bladder
    // study's id and does not touch this factory's count or limit. No menu item is made for the
    // returned id, which keeps it hidden.
    UMeasMenuFuncPackage::GetInstance()->SetMeasFuncItem(kSpecMsgItem, -1, -1, item.GetCaption(), 0, 0,
                                                         item.m_nItemId);
}

void UMeasMenuSpecFactory::BuildPlainOpEntry(UElemPackagetData* p_package, const UMeasItemInfo& item,
                                             UBaseMeasOpDef* p_op)
{
    if (IsLeftOutOp(item, p_op))
        return;
    BuildCommandEntry(p_package, item, kSpecMsgItem, static_cast<int32_t>(item.m_eRulerType));
}

// Picks the form of the entry, and the first match wins: positions, then a ruler choice, then
// angles, then heart rate cycles, and a plain command if none applies. Moving a case changes which
// choice is offered for an op that qualifies for several.
void UMeasMenuSpecFactory::BuildOpItem(UElemPackagetData* p_package, const UMeasItemInfo& item, UBaseMeasOpDef* p_op)
{
    const int32_t n_id = item.m_nItemId;
    if (!item.m_bEnabled && (UMeasDefFacade::IsPelvicURAOp(p_op) || UMeasDefFacade::IsKeenCaliperOp(p_op)))
        return;

    // The pelvic RVA and ARA angles are measured with their own ruler only:
    // the definition itself is fixed, so that every later reader (the
    // controller, the touch pages) sees the same ruler and no method choice.
    if (UMeasDefFacade::IsPelvicRvaOrAraOp(p_op))
    {
        // Must run before the ruler type is read below. Type 141 is not among the abstract rulers,
        // so the op does not reach the ruler choice.
        if (auto* p_meas_op = dynamic_cast<UMeasOpDef*>(p_op))
        {
            p_meas_op->SetRulerType(kSpecPelvicRuler);
            p_meas_op->setParameter(kSpecParamDefaultRuler, kSpecPelvicRuler);
            p_meas_op->m_bRulerChanged = true;
            p_meas_op->SetCanSelectMeasMethod(false);
        }
    }

    // An unset parameter reads -1.
    const int32_t n_position_kind = p_op->getParameter(kSpecParamPosition);
    if (n_position_kind > 0)
    {
        std::vector<int> vec_props;
        UMeasQualInfoWrapper::GetValiablePositionProperties(n_position_kind, vec_props);
        // A position kind without any properties is no reason to drop the op; it goes on to the
        // ruler, angle and cycle cases.
        if (!vec_props.empty())
        {
            std::vector<int32_t> vec_values;
            std::vector<const char*> vec_texts;
            const bool b_thyroid = UMeasThyroidQualModify::IsCanModify(n_id);
            for (int n_value : vec_props)
            {
                // For thyroid items only the caption is exchanged, for example value 15 is shown
                // with the caption of 62. The registered value stays 15.
                int n_caption_value = n_value;
                if (b_thyroid)
                {
                    if (n_value == 15)
                        n_caption_value = 62;
                    else if (n_value == 14)
                        n_caption_value = 61;
                    else if (n_value == 30)
                        n_caption_value = 63;
                }
                const char* sz_caption = UMeasQualInfoWrapper::GetQualValueCaption(12, n_caption_value);
                // The values are cut to their low byte, and so is the current position passed
                // below. Both need the same mask, or the current choice would not be found: a
                // position of -1 compares as 255 on both sides.
                vec_values.push_back(n_value & 0xFF);
                vec_texts.push_back(sz_caption != nullptr ? sz_caption : " ");
            }
            BuildChoiceEntry(p_package, item, kSpecMsgPosition, static_cast<int32_t>(item.m_ePosition), vec_values,
                             vec_texts, static_cast<int32_t>(item.m_ePosition) & 0xFF);
            return;
        }
    }

    const int32_t n_ruler = p_op->GetRulerType();
    if (SpecIsAbstractRuler(n_ruler) && p_op->GetCanSelectMeasMethod())
    {
        UObject sender(nullptr, 0);
        const int n_mask = static_cast<int>(sender.SendSyncMessage(kSpecLayerId, kSpecMsgViewMask, 0, 0));
        std::vector<RULER_TYPE> vec_concrete = URulerLib::GetConerectListOfAbstract(n_ruler);
        // Only the concrete rulers usable in the current views count. With none or one there is
        // nothing to choose, and the op becomes a plain command with the item's own ruler type;
        // from two on it sends the ruler message with -1 in place of a ruler.
        const auto n_supported = std::count_if(vec_concrete.begin(), vec_concrete.end(), [n_mask](RULER_TYPE e_ruler) {
            return UMeasViewParser::IsRulerSupportedByViews(e_ruler, n_mask);
        });
        if (n_supported < 2)
        {
            BuildPlainOpEntry(p_package, item, p_op);
            return;
        }
        if (IsLeftOutOp(item, p_op))
            return;
        BuildCommandEntry(p_package, item, kSpecMsgRuler, -1);
        return;
    }

    if (p_op->getParameter(kSpecParamAngle) > 0)
    {
        // An op with the IMT ruler but no supporting image gets no entry. The return after this
        // block applies to that case too, so an op with an angle parameter does not fall back to a
        // plain command.
        if (n_ruler != kSpecImtRuler || SpecAnyImageSupportsIMT())
        {
            const UMeasParamMng* p_params = UMeasParamMng::GetInstance();
            const bool b_left = p_params->GetMeasSideQualifier() == 1;
            std::vector<int32_t> vec_angles;
            // Only pseudo ops supply angles, for the side currently set. For any other definition
            // the list stays empty and the entry is left out below.
            if (const auto* p_pseudo = dynamic_cast<const UMeasPseudoOpDef*>(p_op))
                p_pseudo->GetIMTAngle(vec_angles, b_left);
            const std::vector<int32_t>& angle_list = vec_angles;
            ZUF_ASSERT(!angle_list.empty());
            // Without angles there is nothing to choose: the entry is left
            // out rather than shown as an empty list.
            if (angle_list.empty())
                return;
            std::vector<const char*> vec_texts;
            for (int32_t n_angle : angle_list)
            {
                const char* sz_caption = UMeasQualInfoWrapper::GetQualValueCaption(4, n_angle);
                vec_texts.push_back(sz_caption != nullptr ? sz_caption : " ");
            }
            BuildChoiceEntry(p_package, item, kSpecMsgAngle, -1, angle_list, vec_texts,
                             b_left ? item.m_nLeftAngle : item.m_nRightAngle);
        }
        return;
    }

    // Only an enabled item gets the choice of 1 to 8 cycles; a disabled one falls through to the
    // plain entry.
    if (item.m_bEnabled && UMeasDefFacade::IsFHRItem(p_op))
    {
        static const char* const s_cycle_texts[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
        std::vector<int32_t> vec_values;
        std::vector<const char*> vec_texts;
        for (int32_t n_cycle = 1; n_cycle <= 8; ++n_cycle)
        {
            vec_values.push_back(n_cycle);
            vec_texts.push_back(s_cycle_texts[n_cycle - 1]);
        }
        int32_t n_current = UMeasParamMng::GetInstance()->GetHRCycle(p_op->GetContextId());
        // No positive cycle is stored for this context, so the preset decides. Without a preset
        // the value is 0, which matches none of the choices and leaves the entry without a
        // selection.
        if (n_current <= 0)
        {
            UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
            n_current = p_preset != nullptr ? p_preset->GetHRCycle() : 0;
        }
        BuildChoiceEntry(p_package, item, kSpecMsgHRCycle, -1, vec_values, vec_texts, n_current);
        return;
    }

    BuildPlainOpEntry(p_package, item, p_op);
}

// Registers a header and then one function per choice, all with the same message and item id and
// told apart by their parameter. Eight heart rate cycles therefore use nine places of the limit.
// vec_texts is read by the index of vec_values, so it must be at least as long.
void UMeasMenuSpecFactory::BuildChoiceEntry(UElemPackagetData* p_package, const UMeasItemInfo& item,
                                            int32_t n_msg_in, int32_t n_header_wparam,
                                            const std::vector<int32_t>& vec_values,
                                            const std::vector<const char*>& vec_texts, int32_t n_current)
{
    const unsigned char n_state = SpecState(item);
    bool b_limit = false;
    const int32_t n_header = Register(n_msg_in, item.m_nItemId, n_header_wparam, item.GetCaption(), n_state, b_limit);
    if (n_header == -1)
    {
        if (b_limit)
            --m_nVisited;
        return;
    }
    std::vector<int32_t> vec_ids;
    int32_t n_selected = -1;
    for (size_t i = 0; i < vec_values.size(); ++i)
    {
        const int32_t n_id = Register(n_msg_in, item.m_nItemId, vec_values[i], vec_texts[i], n_state, b_limit);
        if (n_id == -1)
        {
            // BuildItems starts an item with room for at least one id, so the limit is met here,
            // among the choices. With three places left and five choices, the header and two
            // choices are registered, the third is refused, and the item gets no entry and is not
            // counted as visited.
            if (b_limit)
                --m_nVisited;
            return;
        }
        vec_ids.push_back(n_id);
        // The first match is kept if a value occurs twice. Without a match the selection is not
        // set at all.
        if (n_selected == -1 && vec_values[i] == n_current)
            n_selected = static_cast<int32_t>(i);
    }
    auto* p_entry = new UCmdSelectableItemData(vec_ids.data(), static_cast<int>(vec_ids.size()), item.GetCaption(),
                                               n_header, nullptr, Align_HCenter);
    if (n_selected != -1)
        p_entry->SetCurSel(n_selected);
    p_package->Append(p_entry);
}
