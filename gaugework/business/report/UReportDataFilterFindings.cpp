// The breast and thyroid findings of the report data filter: one findings
// group per report, with a section per breast side or thyroid lobe and a
// group per mass or nodule. Sections without items are dropped, so a report
// never shows an empty heading.

#include "UReportDataFilterV2.h"

#include "NLSTranslate.h"
#include "UBreastAnalysisItemTool.h"
#include "UBreastAnalysisItemV2.h"
#include "UReportFilterGroupTools.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"
#include "UReportViewData.h"
#include "UThyroidAnalysisItemTool.h"
#include "UThyroidAnalysisItemV2.h"

#include <cstdint>
#include <string>
#include <vector>

using report_filter_tools::AppendOrFree;
using report_filter_tools::ItemCount;

namespace
{
constexpr int32_t kFindingsRootType = 9;
// Upper half of a packed value that stands for "no value". It is compared with the result of
// UpperHalf, which is 0 to 65535, so it must stay a positive 16-bit number.
constexpr int kNoValueCode = 0xFFFF;
// Bounds both the masses of a breast side and the nodules of a thyroid lobe. The title ids leave
// little room above it: mass 10 uses title 9101 + 10 = 9111, while a mass 12 would land on 9113,
// the associated group.
constexpr int32_t kMaxMasses = 10;

constexpr int32_t kRightBreast = 9100;
constexpr int32_t kLeftBreast = 9101;
constexpr int32_t kAssociatedGroup = 9113;
constexpr int32_t kSpecialCasesGroup = 9114;
constexpr int32_t kLymphGroup = 9115;
constexpr int32_t kAssessmentGroup = 9116;
constexpr int32_t kFindingsGroup = 9117;
constexpr int32_t kMassFeaturesGroup = 9118;

constexpr int32_t kTissue = 9030;
constexpr int32_t kVascularAbnormal = 9041;
constexpr int32_t kPostsurgicalFluid = 9042;
constexpr int32_t kFatNecrosis = 9043;
constexpr int32_t kMargin = 9046;
// The two old ids are mapped to 9061 and 9062 on entry to AddBreastFindItem, so the store and the
// composed item ids see just the current ones. The list of associated items still passes 9056.
constexpr int32_t kOldCalcifications = 9049;
constexpr int32_t kOldVascularity = 9056;
constexpr int32_t kAssessment = 9060;
constexpr int32_t kCalcifications = 9061;
constexpr int32_t kVascularity = 9062;

constexpr int32_t kThyroidFirstLobe = 9500;
// Same number as the third lobe, 9500 + 2. Nodules count from 1, so the first nodule title is 9503
// and the two ranges do not meet.
constexpr int32_t kThyroidNoduleBase = 9502;
constexpr int32_t kThyroidFeatures = 9515;
constexpr int32_t kThyroidFoci = 9554;
constexpr int32_t kThyroidCategory = 9555;
// Both ends belong to the range that ParseThyroidFindData scans, which makes 17 positions for each
// nodule.
constexpr int32_t kThyroidFirstPosition = 14;
constexpr int32_t kThyroidLastPosition = 30;

std::string BreastCaption(int32_t n_id)
{
    // The title may be null, and a std::string must not be built from a null pointer, so an
    // unknown id gives an empty caption.
    const char* sz_title = UBreastAnalysisItemTool::GetInstance()->GetTitle(n_id);
    return sz_title != nullptr ? std::string(sz_title) : std::string();
}

std::string ThyroidCaption(int32_t n_id)
{
    const auto& titles = UThyroidAnalysisItemTool::GetInstance()->GetTitles();
    // Looked up with find, so an id without a title gives an empty caption and adds no entry to
    // the shared table.
    const auto it = titles.find(n_id);
    return it != titles.end() ? it->second : std::string();
}

std::string AssessmentCaption()
{
    return report_filter_tools::Translate("BI-RADS") + " " + report_filter_tools::Translate("ASSESSMENT CATEGORIES");
}

// The new group belongs to the caller until it is handed to a parent with AddItem or AppendOrFree.
// The level is taken as given, so the caller decides whether the group sits beside its parent or
// one step below it.
UReportGrpItems* MakeFindGroup(int32_t n_id, int32_t n_level, const std::string& str_caption, bool b_top = false)
{
    auto* p_group = new UReportGrpItems(report_filter_tools::kSubGroupType, n_id);
    p_group->SetItemLevel(n_level);
    p_group->SetCaption(str_caption);
    p_group->SetTopStudyFlag(b_top);
    return p_group;
}

UReportGrpItems* MakeFindingsRoot() { return new UReportGrpItems(kFindingsRootType, 0); }

// The findings root carries the overview image. Without findings an empty
// root is made for it; its flag is set before the hand-over, since the view
// data frees an empty group at once and it must not be touched after that.
void MarkOverviewImage(UReportViewData* p_view, UReportGrpItems* p_root)
{
    if (p_root != nullptr)
    {
        p_root->SetOverviewImgFlag(true);
        return;
    }
    p_root = MakeFindingsRoot();
    p_root->SetOverviewImgFlag(true);
    p_view->AddMeasGroup(p_root);
}

// The coded breast items keep their value code in the upper half.
bool IsCodedBreastItem(int32_t n_item)
{
    return n_item == 9044 || n_item == 9045 || n_item == 9047 || n_item == 9048 || n_item == kAssessment ||
           n_item == kVascularity;
}

// The cast to unsigned comes before the shift because a negative number would otherwise keep its
// sign. With it, -1 is 0xFFFFFFFF and gives 0xFFFF, which matches kNoValueCode; a signed shift
// would give -1 and miss it.
int UpperHalf(int n_packed) { return static_cast<int>(static_cast<uint32_t>(n_packed) >> 16); }
int LowerHalf(int n_packed) { return static_cast<int>(static_cast<uint32_t>(n_packed) & 0xFFFFU); }

// Numbers below 1 share the key -1, which reads the entry of a whole side instead of one mass.
// Callers may therefore pass 0 or -1 with the same result.
QUAL_MASSNO_ENUM MassKey(int32_t n_mass) { return static_cast<QUAL_MASSNO_ENUM>(n_mass >= 1 ? n_mass : -1); }

// A finding line: the value alone, or the name with the value.
UReportMeasItem* MakeFindItem(int32_t n_id, int32_t n_level, bool b_value_only, const std::string& str_name,
                              const std::string& str_value)
{
    auto* p_item = new UReportMeasItem(n_id);
    p_item->SetItemLevel(n_level);
    // With the value alone, the text goes into the caption and the final value is left unset; the
    // name passed in is ignored.
    if (b_value_only)
    {
        p_item->SetCaption(str_value);
    }
    else
    {
        p_item->SetCaption(str_name);
        p_item->SetFinalValue(str_value);
    }
    return p_item;
}
} // namespace

// Packs three numbers into decimal fields: two digits for the mass, one for the location, the rest
// for the item. Item 9030, location 2 and mass 0 give -(9030000 + 200 + 0) = -9030200. The minus
// sign keeps these ids apart from the positive group ids. GetRptItemName and GetRptItemValue
// receive nothing else to identify the finding, so the layout must not change on one side alone.
int32_t UReportDataFilterV2::ComposeTempBreastItemId(int32_t n_item, int32_t n_loc, int32_t n_mass)
{
    return -(n_item * 1000 + n_loc * 100 + n_mass);
}

// Same layout as the breast id, with the lobe numbers 0 to 2 in the location field: item 9550,
// lobe 1, nodule 3 gives -9550103.
int32_t UReportDataFilterV2::ComposeTempThyroidItemId(int32_t n_item, int32_t n_lobe, int32_t n_nodule)
{
    return -(n_item * 1000 + n_lobe * 100 + n_nodule);
}

// Reads the stored values of one finding, filters out the codes for "not filled in" and appends a
// line to the group. It returns false and leaves the group untouched when there is nothing to
// show, which is how an empty section stays empty for AppendOrFree.
bool UReportDataFilterV2::AddBreastFindItem(UReportGrpItems* p_group, int32_t n_item_id, int32_t n_loc,
                                            int32_t n_mass, bool b_value_only)
{
    int32_t n_item = n_item_id;
    if (n_item == kOldCalcifications)
        n_item = kCalcifications;
    else if (n_item == kOldVascularity)
        n_item = kVascularity;
    std::vector<int> vec_values;
    if (!UBreastAnalysisItemV2::GetAnalysisItemFromDB(static_cast<BREAST_ANAYLSIS_ITEM>(n_item), m_pDBInterface,
                                                      static_cast<QUAL_LOC_ENUM>(n_loc), MassKey(n_mass), vec_values))
        return false;
    const bool b_list_item = n_item == kMargin || n_item == kCalcifications;
    // The single value 1 of a list item is "nothing chosen".
    if (b_list_item && vec_values == std::vector<int>{1})
        return false;
    // Relies on a successful read having delivered at least one value; front on an empty vector is
    // undefined.
    const int n_first = vec_values.front();
    int n_value = n_first;
    // For a coded item the upper half decides: 0x00030000 counts as 3, and 0xFFFF0000 becomes -1
    // and is dropped below. Other items are judged by the whole number, so just a stored -1 drops
    // them.
    if (IsCodedBreastItem(n_item))
        n_value = UpperHalf(n_first) == kNoValueCode ? -1 : UpperHalf(n_first);
    if (n_value == -1)
        return false;
    // A list item can also carry "nothing chosen" in packed form, 0xFFFF0000 or 0xFFFF0001. With 2
    // or more in the lower half, something was chosen and the line is kept.
    if (b_list_item && UpperHalf(n_first) == kNoValueCode && (LowerHalf(n_first) == 0 || LowerHalf(n_first) == 1))
        return false;

    // The id uses 0 for "no mass" where the store key uses -1, because a negative mass would
    // change the other decimal fields of the packed id.
    const int32_t n_id = ComposeTempBreastItemId(n_item, n_loc, n_mass >= 1 ? n_mass : 0);
    UReportMeasItem* p_item =
        MakeFindItem(n_id, p_group->GetItemLevel() + 1, b_value_only,
                     b_value_only ? std::string() : UBreastAnalysisItemV2::GetRptItemName(n_id),
                     UBreastAnalysisItemV2::GetRptItemValue(n_id, m_pDBInterface));
    if (n_item == kPostsurgicalFluid || n_item == kFatNecrosis)
    {
        // These two findings get a group of their own without a caption. The wrapper takes the
        // level of the parent group, and the item was made one level deeper, so the item still
        // sits one step below its direct holder.
        UReportGrpItems* p_wrap = MakeFindGroup(n_item, p_group->GetItemLevel(), std::string());
        p_wrap->AddItem(p_item);
        p_group->AddItem(p_wrap);
    }
    else
    {
        p_group->AddItem(p_item);
    }
    return true;
}

// Builds the tree from the inside out: every section is created and filled first, then attached or
// freed depending on whether it received an item. It returns the root after handing it to the view
// data, or null when neither side has a finding.
UReportGrpItems* UReportDataFilterV2::ParseBreastFindCommonData()
{
    UReportGrpItems* p_root = MakeFindingsRoot();
    for (const int32_t n_side_id : {kRightBreast, kLeftBreast})
    {
        const int32_t n_loc = n_side_id == kRightBreast ? QUAL_LOC_RIGHT : QUAL_LOC_LEFT;
        UReportGrpItems* p_side = MakeFindGroup(n_side_id, 0, BreastCaption(n_side_id));
        const int32_t n_level = p_side->GetItemLevel();

        UReportGrpItems* p_tissue = MakeFindGroup(kTissue, n_level, BreastCaption(kTissue), true);
        // The result can be ignored here and in the calls below: a finding that was not added
        // leaves its group empty, and AppendOrFree drops the group later.
        AddBreastFindItem(p_tissue, kTissue, n_loc, -1, true);
        UReportGrpItems* p_calc = MakeFindGroup(kCalcifications, n_level, BreastCaption(kCalcifications), true);
        AddBreastFindItem(p_calc, kCalcifications, n_loc, 0, true);

        UReportGrpItems* p_findings = MakeFindGroup(kFindingsGroup, n_level, BreastCaption(kFindingsGroup));
        for (int32_t n_mass = 1; n_mass <= kMaxMasses; ++n_mass)
        {
            // Gives the same number as ComposeTempBreastItemId for the title id of the mass. For
            // mass 1 and n_loc 2 it is -(9102 * 10 + 2) * 100 - 1 = -9102201, so the same mass
            // number on the two sides gets two different ids.
            const int32_t n_mass_id = -((kLeftBreast + n_mass) * 10 + n_loc) * 100 - n_mass;
            UReportGrpItems* p_mass =
                MakeFindGroup(n_mass_id, p_findings->GetItemLevel() + 1, BreastCaption(kLeftBreast + n_mass));
            p_mass->SetColumnNum(2);
            const int32_t n_inner = p_mass->GetItemLevel() + 1;

            UReportGrpItems* p_features = MakeFindGroup(kMassFeaturesGroup, n_inner, BreastCaption(kMassFeaturesGroup));
            for (const int32_t n_item : {9044, 9045, 9046, 9047, 9048})
                AddBreastFindItem(p_features, n_item, n_loc, n_mass, false);
            UReportGrpItems* p_associated = MakeFindGroup(kAssociatedGroup, n_inner, BreastCaption(kAssociatedGroup));
            // The flag says whether the line shows its value alone (true) or the name with the
            // value. The order of the pairs is the order of the lines in the report.
            for (const auto& [n_item, b_value_only] : std::vector<std::pair<int32_t, bool>>{
                     {9052, true}, {9053, true}, {9055, true}, {9054, false}, {9056, false}, {9059, false}})
                AddBreastFindItem(p_associated, n_item, n_loc, n_mass, b_value_only);
            UReportGrpItems* p_mass_calc = MakeFindGroup(kCalcifications, n_inner, BreastCaption(kCalcifications));
            AddBreastFindItem(p_mass_calc, kCalcifications, n_loc, n_mass, true);
            UReportGrpItems* p_mass_assess = MakeFindGroup(kAssessmentGroup, n_inner, AssessmentCaption());
            AddBreastFindItem(p_mass_assess, kAssessment, n_loc, n_mass, true);

            // Children are attached before their parent is judged. If p_mass were passed on before
            // its four sections, it would still be empty and be freed, and the later calls would
            // write to a deleted group.
            AppendOrFree(p_mass, p_features);
            AppendOrFree(p_mass, p_associated);
            AppendOrFree(p_mass, p_mass_calc);
            AppendOrFree(p_mass, p_mass_assess);
            AppendOrFree(p_findings, p_mass);
        }

        UReportGrpItems* p_special =
            MakeFindGroup(kSpecialCasesGroup, n_level, BreastCaption(kSpecialCasesGroup), true);
        // Most entries are item ids, but 9115 and 9041 mark the places where a group of its own is
        // inserted. The loop thus fixes the order of plain lines and nested groups together.
        for (const int32_t n_item : {9031, 9032, 9033, 9034, 9035, 9036, kLymphGroup, kVascularAbnormal,
                                     kPostsurgicalFluid, kFatNecrosis})
        {
            if (n_item == kLymphGroup)
            {
                UReportGrpItems* p_lymph =
                    MakeFindGroup(kLymphGroup, p_special->GetItemLevel(), BreastCaption(kLymphGroup), true);
                // Item 9040 shows its value alone; the other three show name and value.
                for (const int32_t n_lymph : {9037, 9038, 9039, 9040})
                    AddBreastFindItem(p_lymph, n_lymph, n_loc, -1, n_lymph == 9040);
                AppendOrFree(p_special, p_lymph);
            }
            else if (n_item == kVascularAbnormal)
            {
                UReportGrpItems* p_vascular = MakeFindGroup(kVascularAbnormal, p_special->GetItemLevel(),
                                                            BreastCaption(kVascularAbnormal), true);
                AddBreastFindItem(p_vascular, kVascularAbnormal, n_loc, 0, true);
                AppendOrFree(p_special, p_vascular);
            }
            else
            {
                AddBreastFindItem(p_special, n_item, n_loc, -1, true);
            }
        }
        UReportGrpItems* p_side_assess =
            MakeFindGroup(kAssessmentGroup, p_special->GetItemLevel(), AssessmentCaption(), true);
        AddBreastFindItem(p_side_assess, kAssessment, n_loc, 0, true);
        AppendOrFree(p_special, p_side_assess);

        // The order of these calls, not the order in which the groups were made, sets the order of
        // the sections within the side.
        AppendOrFree(p_side, p_tissue);
        AppendOrFree(p_side, p_calc);
        AppendOrFree(p_side, p_findings);
        AppendOrFree(p_side, p_special);
        AppendOrFree(p_root, p_side);
    }
    // An empty root is freed here and reported as null, so that the caller does not hold a pointer
    // to a group the view data would have freed.
    if (ItemCount(p_root) == 0)
    {
        delete p_root;
        return nullptr;
    }
    // From here on the view data owns the root. The pointer can still be returned because the root
    // has items and is therefore kept.
    m_pViewData->AddMeasGroup(p_root);
    return p_root;
}

// Adds the findings, then decides on the overview image. Just the assessments of masses 1 to 10
// count for the image; the assessment of a whole side is not asked for.
void UReportDataFilterV2::ParseBreastFindData()
{
    UReportGrpItems* p_root = ParseBreastFindCommonData();
    bool b_assessment = false;
    for (int32_t n_mass = 1; n_mass <= kMaxMasses && !b_assessment; ++n_mass)
    {
        for (const int32_t n_loc : {QUAL_LOC_LEFT, QUAL_LOC_RIGHT})
        {
            std::vector<int> vec_values;
            if (UBreastAnalysisItemV2::GetAnalysisItemFromDB(static_cast<BREAST_ANAYLSIS_ITEM>(kAssessment),
                                                             m_pDBInterface, static_cast<QUAL_LOC_ENUM>(n_loc),
                                                             MassKey(n_mass), vec_values))
                b_assessment = true;
        }
    }
    // p_root may be null at this point; MarkOverviewImage then supplies an empty root to carry the
    // flag.
    if (m_pReportTemplate != nullptr && b_assessment)
        MarkOverviewImage(m_pViewData, p_root);
}

// Thyroid counterpart of AddBreastFindItem. Every item here is treated as coded in the upper half,
// so one test on the first value covers the whole "no value" case.
bool UReportDataFilterV2::AddThyroidFindItem(UReportGrpItems* p_group, int32_t n_item_id, int32_t n_lobe,
                                             int32_t n_nodule, bool b_value_only)
{
    std::vector<int> vec_values;
    if (!UThyroidAnalysisItemV2::GetAnalysisItemFromDB(static_cast<THYROID_ANAYLSIS_ITEM>(n_item_id),
                                                       m_pDBInterface, static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_lobe),
                                                       MassKey(n_nodule), vec_values))
        return false;
    // As with the breast list items, the single value 1 means that nothing was chosen.
    if (n_item_id == kThyroidFoci && vec_values == std::vector<int>{1})
        return false;
    if (UpperHalf(vec_values.front()) == kNoValueCode)
        return false;
    const int32_t n_id = ComposeTempThyroidItemId(n_item_id, n_lobe, n_nodule >= 1 ? n_nodule : 0);
    p_group->AddItem(MakeFindItem(n_id, p_group->GetItemLevel() + 1, b_value_only,
                                  b_value_only ? std::string() : UThyroidAnalysisItemV2::GetRptItemName(n_id),
                                  UThyroidAnalysisItemV2::GetRptItemValue(n_id, m_pDBInterface)));
    return true;
}

UReportGrpItems* UReportDataFilterV2::ParseThyroidFindCommonData()
{
    UReportGrpItems* p_root = MakeFindingsRoot();
    // The same counter serves as offset of the lobe title (9500 to 9502), as position key for the
    // store and as lobe field of the composed ids.
    for (int32_t n_kind = 0; n_kind <= 2; ++n_kind)
    {
        const int32_t n_lobe_id = kThyroidFirstLobe + n_kind;
        UReportGrpItems* p_lobe = MakeFindGroup(n_lobe_id, 0, ThyroidCaption(n_lobe_id));
        for (int32_t n_nodule = 1; n_nodule <= kMaxMasses; ++n_nodule)
        {
            // Matches ComposeTempThyroidItemId for the nodule title: nodule 2 in lobe 1 gives -(2
            // + 9504000 + 100) = -9504102.
            const int32_t n_nodule_id = -(n_nodule + (kThyroidNoduleBase + n_nodule) * 1000 + n_kind * 100);
            UReportGrpItems* p_nodule =
                MakeFindGroup(n_nodule_id, p_lobe->GetItemLevel(), ThyroidCaption(kThyroidNoduleBase + n_nodule));
            UReportGrpItems* p_features =
                MakeFindGroup(kThyroidFeatures, p_nodule->GetItemLevel() + 1, ThyroidCaption(kThyroidFeatures));
            // Runs from 9550 to 9554. The category, 9555, is not listed as a feature;
            // ParseThyroidFindData reads it to decide on the overview image.
            for (int32_t n_item = 9550; n_item <= kThyroidFoci; ++n_item)
                AddThyroidFindItem(p_features, n_item, n_kind, n_nodule, false);
            AppendOrFree(p_nodule, p_features);
            AppendOrFree(p_lobe, p_nodule);
        }
        AppendOrFree(p_root, p_lobe);
    }
    if (ItemCount(p_root) == 0)
    {
        delete p_root;
        return nullptr;
    }
    m_pViewData->AddMeasGroup(p_root);
    return p_root;
}

// Adds the findings, then looks for the first nodule with a real category at one of the scanned
// positions. Both loops test the flag, so the search ends at the first hit.
void UReportDataFilterV2::ParseThyroidFindData()
{
    UReportGrpItems* p_root = ParseThyroidFindCommonData();
    bool b_analysed = false;
    for (int32_t n_nodule = 1; n_nodule <= kMaxMasses && !b_analysed; ++n_nodule)
    {
        for (int32_t n_position = kThyroidFirstPosition; n_position <= kThyroidLastPosition && !b_analysed;
             ++n_position)
        {
            std::vector<int> vec_values;
            // A stored record is not enough: its upper half must differ from 0xFFFF, and it is
            // inspected just after the read has succeeded.
            if (UThyroidAnalysisItemV2::GetAnalysisItemFromDB(
                    static_cast<THYROID_ANAYLSIS_ITEM>(kThyroidCategory), m_pDBInterface,
                    static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_position), MassKey(n_nodule), vec_values) &&
                UpperHalf(vec_values.front()) != kNoValueCode)
                b_analysed = true;
        }
    }
    if (m_pReportTemplate != nullptr && b_analysed)
        MarkOverviewImage(m_pViewData, p_root);
}
