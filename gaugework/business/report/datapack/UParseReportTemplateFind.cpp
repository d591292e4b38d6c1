// Findings of a template: the free find groups, or the breast lesion and
// thyroid nodule analysis trees, each top node sent once with its tree.

#include "UParseReportTemplate.h"

#include "NLSTranslate.h"
#include "UBreastAnalysisItemTool.h"
#include "UBreastAnalysisItemV2.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UMeasDataCachePool.h"
#include "UMeasReportData.h"
#include "UReportDataManagerV2.h"
#include "UReportTemplate.h"
#include "URptFindItemInfo.h"
#include "UStrConvertor.h"
#include "UThyroidAnalysisItemTool.h"
#include "UThyroidAnalysisItemV2.h"

#include <memory>

namespace
{
// Sends the findings of the current template by one of three paths: the breast tree, the thyroid
// tree, or the free find groups. In the two trees, a leaf is added only when the database has a
// usable value, and groups are attached from the inside out so that empty ones disappear at each
// level. Levels must therefore be set before a group is filled or attached. A top group is sent
// while its local owner still holds it, and it is freed at the end of its loop pass.
constexpr UMeasReportData::MeasItemType kFindKind = 18;
constexpr UMeasReportData::MeasItemType kAnalysisGroupKind = 19;
constexpr UMeasReportData::MeasItemType kLesionGroupKind = 20;
constexpr UMeasReportData::MeasItemType kAnalysisItemKind = 21;
constexpr UMeasReportData::MeasItemType kBreastSpecialItemKind = 22;
constexpr int32_t kLesionCount = 10;
// Compared with the upper 16 bits of a stored value, not with the whole value.
constexpr int32_t kNoValue = 0xFFFF;
constexpr int32_t kLocLeft = 1;
constexpr int32_t kLocRight = 2;

int32_t UpperHalf(int n_value)
{
    // The cast to unsigned keeps the shift from filling with the sign bit. For example 0x00030002
    // gives 3, and -65536, which is 0xFFFF0000, gives 0xFFFF.
    return (static_cast<uint32_t>(n_value) >> 16) & 0xFFFF;
}

std::string TitleOf(const std::map<int32_t, std::string>& map_titles, int32_t n_id)
{
    // An unknown id gives an empty caption; find is used because operator[] cannot work on a const
    // map.
    const auto it = map_titles.find(n_id);
    return it != map_titles.end() ? it->second : std::string();
}

std::string BreastCaption(int32_t n_id)
{
    return TitleOf(UBreastAnalysisItemTool::GetInstance()->GetTitles(), n_id);
}

std::string ThyroidCaption(int32_t n_id)
{
    return TitleOf(UThyroidAnalysisItemTool::GetInstance()->GetTitles(), n_id);
}

// A group of an analysis tree, not yet attached.
std::unique_ptr<UMeasReportData> MakeAnalysisGroup(int32_t n_id, int32_t n_level, const std::string& str_caption,
                                                   UMeasReportData::MeasItemType n_kind = kAnalysisGroupKind)
{
    // Parent and parent id stay unset until AttachIfFilled, so a group that turns out empty can be
    // dropped without touching the tree.
    auto p_group = std::make_unique<UMeasReportData>();
    p_group->SetMeasId(n_id);
    p_group->SetLevel(n_level);
    p_group->SetNodeType(UMeasReportData::s_nGroupNode);
    p_group->SetMeasItemType(n_kind);
    p_group->SetCaption(str_caption);
    return p_group;
}

// Hangs the group under the parent when it got a sub-node; frees it
// otherwise.
void AttachIfFilled(UMeasReportData* p_parent, std::unique_ptr<UMeasReportData> p_group)
{
    if (p_group->GetCountOfSubItems() == 0)
        return;
    // The parent id is copied at this moment, so the parent must already have its own id. After
    // release the parent's list holds the only pointer to the group.
    p_group->SetParent(p_parent);
    p_group->SetParentId(p_parent->GetMeasId());
    p_parent->AddSubItem(p_group.release());
}

// Analysis trees are built one level below a group that may itself move.
void SetLevelBelow(UMeasReportData* p_group, const UMeasReportData* p_parent)
{
    // Call this before adding leaves: they take their level from the group when they are made, and
    // a later change is not passed down to them.
    p_group->SetLevel(p_parent->GetLevel() + 1);
}
} // namespace

void UParseReportTemplate::ParseFindData()
{
    // Findings belong to the plain report only; either elastography mode skips them.
    if (m_pTemplate == nullptr || m_nElasRptMode != 0)
        return;
    if (m_pTemplate->BreastAnalysisVisible())
    {
        bool b_has_data = false;
        // Looks for item 9060 on any lesion and side. The inner break leaves the side loop, and
        // the flag in the outer condition then stops the lesion loop, so the first hit ends the
        // search.
        for (int32_t n_lesion = 1; n_lesion <= kLesionCount && !b_has_data; ++n_lesion)
        {
            for (int32_t n_side : {kLocLeft, kLocRight})
            {
                std::vector<int> vec_values;
                if (UBreastAnalysisItemV2::GetAnalysisItemFromDB(
                        static_cast<BREAST_ANAYLSIS_ITEM>(9060), m_pDBInterface, static_cast<QUAL_LOC_ENUM>(n_side),
                        static_cast<QUAL_MASSNO_ENUM>(n_lesion), vec_values))
                {
                    b_has_data = true;
                    break;
                }
            }
        }
        // The notice goes out before any tree node is sent. The tree is parsed even without a hit,
        // because other items may have data and each leaf checks its own.
        if (b_has_data)
            NotifyFixedUIType(m_pTemplate);
        ParseBreastAnalysis();
        return;
    }
    // The thyroid path is chosen by the template name, which must equal the translated word in the
    // current language.
    if (m_pTemplate->GetName() == Translate("Thyroid"))
    {
        bool b_has_data = false;
        for (int32_t n_nodule = 1; n_nodule <= kLesionCount && !b_has_data; ++n_nodule)
        {
            for (int32_t n_position = 14; n_position <= 30; ++n_position)
            {
                std::vector<int> vec_values;
                // A hit needs a value whose upper half is not 0xFFFF, the same test
                // AddThyroidAnalysisItem applies to a leaf. An empty result must be ruled out
                // first, since front() on an empty vector is undefined.
                if (UThyroidAnalysisItemV2::GetAnalysisItemFromDB(
                        static_cast<THYROID_ANAYLSIS_ITEM>(9555), m_pDBInterface,
                        static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_position), static_cast<QUAL_MASSNO_ENUM>(n_nodule),
                        vec_values) &&
                    !vec_values.empty() && UpperHalf(vec_values.front()) != kNoValue)
                {
                    b_has_data = true;
                    break;
                }
            }
        }
        if (b_has_data)
            NotifyFixedUIType(m_pTemplate);
        ParseThyroidAnalysis();
        return;
    }

    URptFindItemInfo info;
    UMeasDataCachePool::GetInstance()->GetFindDefByRptId(m_pTemplate->GetId(), info);
    if (!info.m_vecChildren.empty() && m_pDBInterface != nullptr)
    {
        // The root only serves as parent during this block and is not sent itself. Groups are
        // attached to it even when empty, and the count test after the item loop decides which are
        // sent.
        UMeasReportData root;
        root.SetNodeType(UMeasReportData::s_nGroupNode);
        root.SetLevel(0);
        for (const URptFindItemInfo& group_info : info.m_vecChildren)
        {
            auto* p_group = new UMeasReportData();
            p_group->SetMeasItemType(kFindKind);
            p_group->SetNodeType(UMeasReportData::s_nGroupNode);
            p_group->SetLevel(1);
            // NLSTranslate2 is given a writable buffer, so the const caption is copied first.
            std::string str_group(group_info.m_strCaption);
            p_group->SetCaption(NLSTranslate2(str_group.data()));
            p_group->SetParent(&root);
            root.AddSubItem(p_group);
            for (const URptFindItemInfo& item_info : group_info.m_vecChildren)
            {
                UMeasQualifier base;
                // The fetus goes into the base qualifier so that both sided copies carry it. With
                // fetus 2, a sided item is queried for fetus 2 right and then fetus 2 left.
                if (item_info.m_bHasMultiFetus)
                    base.SetValueByCategory(QUAL_FETUS, m_pRptDataMng->GetCurFetus());
                std::vector<UMeasQualifier> vec_qualifiers;
                if (item_info.m_bHasLeftRight)
                {
                    for (int32_t n_side : {kLocRight, kLocLeft})
                    {
                        UMeasQualifier sided(base);
                        sided.SetValueByCategory(QUAL_LOC, n_side);
                        vec_qualifiers.push_back(sided);
                    }
                }
                else
                {
                    vec_qualifiers.push_back(base);
                }
                for (UMeasQualifier& qualifier : vec_qualifiers)
                {
                    UMeasQualifier query(qualifier.CreateQualifierString());
                    query.ParseQualifierString();
                    UDBStrData text;
                    m_pDBInterface->GetStrFindData(text, item_info.m_Id, &query);
                    // Blank text counts as no finding. Skipping it before the node is made keeps
                    // the group's item count right for the send test.
                    if (!text.HasValue() || UStrConvertor::IsBlankString(text.GetValue()))
                        continue;
                    auto* p_item = new UMeasReportData();
                    p_item->SetMeasItemType(kFindKind);
                    p_item->SetNodeType(0);
                    p_item->SetLevel(p_group->GetLevel() + 1);
                    p_item->SetCaption(Translate(item_info.m_strCaption.c_str()));
                    p_item->SetFinalValue(text.GetValue());
                    if (item_info.m_bHasLeftRight)
                    {
                        p_item->AddProperty("HasLeftRight", "yes");
                        // The side comes from the parsed query, so the label matches what was
                        // looked up.
                        p_item->AddProperty("LeftRightProp",
                                            query.GetLocationQualifier() == kLocRight ? "right" : "left");
                    }
                    p_item->SetParent(p_group);
                    p_group->AddSubItem(p_item);
                }
            }
            // Sent once, after all its items are in place.
            if (p_group->GetCountOfSubItems() > 0)
                NotifyReportData(p_group);
        }
    }
    // Only the free find path gets here, since the breast and thyroid branches return earlier. It
    // does not depend on any find group having been defined.
    if (IsOBHeaderType(m_pTemplate->GetPatInfoHeaderType()))
        ParseFetusScore();
}

void UParseReportTemplate::ParseBreastAnalysis()
{
    // The right side is built and sent first. Group ids and side codes run in opposite order: 9100
    // goes with side 2 and 9101 with side 1.
    for (const auto& [n_side_id, n_side] : {std::pair{9100, kLocRight}, std::pair{9101, kLocLeft}})
    {
        auto p_side = MakeAnalysisGroup(n_side_id, 1, BreastCaption(n_side_id));
        UMeasReportData* p_d = p_side.get();
        // Takes only the level from the parent. The caller must still pass the result to
        // AttachIfFilled, or the group is freed with everything in it.
        const auto make_under = [](UMeasReportData* p_parent, int32_t n_id) {
            auto p_group = MakeAnalysisGroup(n_id, 0, BreastCaption(n_id));
            SetLevelBelow(p_group.get(), p_parent);
            return p_group;
        };
        // Each of these groups holds at most one leaf with the group's own item id. Lesion -1 asks
        // for the value of the whole side, and the value becomes the caption because the group
        // already shows the name.
        for (int32_t n_group : {9030, 9061})
        {
            auto p_group = make_under(p_d, n_group);
            AddBreastAnalysisItem(p_group.get(), n_group, n_side, -1, true);
            AttachIfFilled(p_d, std::move(p_group));
        }

        auto p_lesions = make_under(p_d, 9117);
        for (int32_t n = 1; n <= kLesionCount; ++n)
        {
            const int32_t n_p = 9101 + n;
            // Packs caption id, side and lesion into one negative number, in the same layout as
            // the leaf ids. For lesion 3 on side 2, n_p is 9104 and the result is -9104203. Two
            // digits are left for the lesion, which is enough for ten.
            const int32_t n_lesion_id = -(100 * (10 * n_p + n_side)) - n;
            auto p_lesion = MakeAnalysisGroup(n_lesion_id, 0, BreastCaption(n_p), kLesionGroupKind);
            SetLevelBelow(p_lesion.get(), p_lesions.get());
            UMeasReportData* p_l = p_lesion.get();

            // These leaves show the item name as caption and the stored value beside it.
            auto p_shape = make_under(p_l, 9118);
            for (int32_t n_item : {9044, 9045, 9046, 9047, 9048})
                AddBreastAnalysisItem(p_shape.get(), n_item, n_side, n, false);
            AttachIfFilled(p_l, std::move(p_shape));

            // The two loops differ only in the last argument: the first shows the value alone, the
            // second name and value. Item 9056 is looked up under another id inside
            // AddBreastAnalysisItem.
            auto p_features = make_under(p_l, 9113);
            for (int32_t n_item : {9052, 9053, 9055})
                AddBreastAnalysisItem(p_features.get(), n_item, n_side, n, true);
            for (int32_t n_item : {9054, 9056, 9059})
                AddBreastAnalysisItem(p_features.get(), n_item, n_side, n, false);
            AttachIfFilled(p_l, std::move(p_features));

            auto p_special = make_under(p_l, 9061);
            AddBreastAnalysisItem(p_special.get(), 9061, n_side, n, true);
            AttachIfFilled(p_l, std::move(p_special));

            auto p_assessment = make_under(p_l, 9116);
            p_assessment->SetParticularStyle(true);
            AddBreastAnalysisItem(p_assessment.get(), 9060, n_side, n, true);
            AttachIfFilled(p_l, std::move(p_assessment));

            // The lesion's own groups are attached by now, so the count tells whether it has data.
            // Lesions without data are dropped, and the rest keep their number: lesion 3 stays 3
            // even if 1 and 2 are missing.
            AttachIfFilled(p_lesions.get(), std::move(p_lesion));
        }
        AttachIfFilled(p_d, std::move(p_lesions));

        // Holds the values of the whole side, hence lesion -1 throughout. Leaves and inner groups
        // are added in the order of these statements, so moving one changes the sequence of the
        // children.
        auto p_overall = make_under(p_d, 9114);
        for (int32_t n_item : {9031, 9032, 9033, 9034, 9035, 9036})
            AddBreastAnalysisItem(p_overall.get(), n_item, n_side, -1, true);
        auto p_9115 = make_under(p_overall.get(), 9115);
        for (int32_t n_item : {9037, 9038, 9039})
            AddBreastAnalysisItem(p_9115.get(), n_item, n_side, -1, false);
        AddBreastAnalysisItem(p_9115.get(), 9040, n_side, -1, true);
        AttachIfFilled(p_overall.get(), std::move(p_9115));
        auto p_9041 = make_under(p_overall.get(), 9041);
        AddBreastAnalysisItem(p_9041.get(), 9041, n_side, -1, true);
        AttachIfFilled(p_overall.get(), std::move(p_9041));
        for (int32_t n_item : {9042, 9043})
            AddBreastAnalysisItem(p_overall.get(), n_item, n_side, -1, true);
        auto p_9116 = make_under(p_overall.get(), 9116);
        p_9116->SetParticularStyle(true);
        // The same item that each lesion has in its own group, here read for the side as a whole.
        AddBreastAnalysisItem(p_9116.get(), 9060, n_side, -1, true);
        AttachIfFilled(p_overall.get(), std::move(p_9116));
        AttachIfFilled(p_d, std::move(p_overall));

        // p_side still owns the tree here, and it is freed when this pass ends.
        if (p_d->GetCountOfSubItems() > 0)
            NotifyReportData(p_d);
    }
}

bool UParseReportTemplate::AddBreastAnalysisItem(UMeasReportData* p_group, int32_t n_item_id, int32_t n_side,
                                                 int32_t n_lesion, bool b_value_as_caption)
{
    // Two items are stored under other ids: 9049 under 9061 and 9056 under 9062. From here on the
    // lookup, the checks and the coded id all use n_g, not the id asked for.
    int32_t n_g = n_item_id;
    if (n_item_id == 9049)
        n_g = 9061;
    else if (n_item_id == 9056)
        n_g = 9062;
    std::vector<int> vec_values;
    if (!UBreastAnalysisItemV2::GetAnalysisItemFromDB(static_cast<BREAST_ANAYLSIS_ITEM>(n_g), m_pDBInterface,
                                                      static_cast<QUAL_LOC_ENUM>(n_side),
                                                      static_cast<QUAL_MASSNO_ENUM>(n_lesion < 1 ? -1 : n_lesion),
                                                      vec_values) ||
        vec_values.empty())
        return false;
    // For these two items a lone value of 1 counts as no entry, and the raw value is tested below
    // instead of its upper half.
    const bool b_packed_list = n_g == 9046 || n_g == 9061;
    if (b_packed_list && vec_values.size() == 1 && vec_values.front() == 1)
        return false;
    int32_t n_h = vec_values.front();
    // These items are judged by the upper 16 bits. A 0xFFFF there becomes -1, so one test below
    // covers them and the plain items.
    if (n_g == 9044 || n_g == 9045 || n_g == 9047 || n_g == 9048 || n_g == 9060 || n_g == 9062)
    {
        n_h = UpperHalf(vec_values.front());
        if (n_h == kNoValue)
            n_h = -1;
    }
    // -65536 and -65535 are 0xFFFF0000 and 0xFFFF0001, both with 0xFFFF in the upper half. All
    // tests come before the node is made, so an early return leaves nothing to free.
    if (n_h == -1 || (b_packed_list && (n_h == -65536 || n_h == -65535)))
        return false;

    // The name and value calls get item, side and lesion only through this number, so its layout
    // must not change here alone. Item 9062, side 2, lesion 3 gives -9062203; a lesion below 1 is
    // coded as 00.
    const int32_t n_coded = -(1000 * n_g) - 100 * n_side - std::max(n_lesion, 0);
    auto* p_node = new UMeasReportData();
    p_node->SetLevel(p_group->GetLevel() + 1);
    p_node->SetNodeType(0);
    p_node->SetMeasItemType(n_g == 9042 || n_g == 9043 ? kBreastSpecialItemKind : kAnalysisItemKind);
    p_node->SetMeasId(n_coded);
    // With the value as caption the final value stays unset, so the text is not shown twice.
    if (b_value_as_caption)
    {
        p_node->SetCaption(UBreastAnalysisItemV2::GetRptItemValue(n_coded, m_pDBInterface));
    }
    else
    {
        p_node->SetCaption(UBreastAnalysisItemV2::GetRptItemName(n_coded));
        p_node->SetFinalValue(UBreastAnalysisItemV2::GetRptItemValue(n_coded, m_pDBInterface));
    }
    p_node->SetParent(p_group);
    p_node->SetParentId(p_group->GetMeasId());
    p_group->AddSubItem(p_node);
    return true;
}

void UParseReportTemplate::ParseThyroidAnalysis()
{
    // The index t serves both as offset for the group ids 9500 to 9502 and as lobe type for the
    // leaves.
    for (int32_t t = 0; t < 3; ++t)
    {
        const int32_t n_lobe = 9500 + t;
        auto p_lobe = MakeAnalysisGroup(n_lobe, 1, ThyroidCaption(n_lobe));
        for (int32_t n = 1; n <= kLesionCount; ++n)
        {
            // The same packing as for breast lesions, with t in place of the side: t 1 and nodule
            // 4 give -9506104. The caption ids run from 9503 to 9512.
            auto p_nodule =
                MakeAnalysisGroup(-n - 1000 * (9502 + n) - 100 * t, 0, ThyroidCaption(9502 + n), kLesionGroupKind);
            SetLevelBelow(p_nodule.get(), p_lobe.get());
            auto p_items = MakeAnalysisGroup(9515, 0, ThyroidCaption(9515));
            SetLevelBelow(p_items.get(), p_nodule.get());
            for (int32_t n_item : {9550, 9551, 9552, 9553, 9554})
                AddThyroidAnalysisItem(p_items.get(), n_item, t, n);
            // The items must be attached before the nodule, because the nodule is kept only if it
            // has a child by then.
            AttachIfFilled(p_nodule.get(), std::move(p_items));
            AttachIfFilled(p_lobe.get(), std::move(p_nodule));
        }
        if (p_lobe->GetCountOfSubItems() > 0)
            NotifyReportData(p_lobe.get());
    }
}

bool UParseReportTemplate::AddThyroidAnalysisItem(UMeasReportData* p_group, int32_t n_item_id, int32_t n_lobe_type,
                                                  int32_t n_nodule)
{
    // Indexed by lobe type: 0 reads position 15, 1 reads 14 and 2 reads 30. The position is used
    // for the lookup only, and the coded id keeps the lobe type.
    static constexpr int32_t kPositions[] = {15, 14, 30};
    // Must come before the table is indexed.
    if (n_lobe_type < 0 || n_lobe_type > 2)
        return false;
    std::vector<int> vec_values;
    if (!UThyroidAnalysisItemV2::GetAnalysisItemFromDB(
            static_cast<THYROID_ANAYLSIS_ITEM>(n_item_id), m_pDBInterface,
            static_cast<QUAL_POSITION_PROPERTY_ENUM>(kPositions[n_lobe_type]),
            static_cast<QUAL_MASSNO_ENUM>(n_nodule < 1 ? -1 : n_nodule), vec_values) ||
        vec_values.empty())
        return false;
    // For item 9554 a lone value of 1 counts as no entry. For every item, so does 0xFFFF in the
    // upper half of the first value.
    if ((n_item_id == 9554 && vec_values.size() == 1 && vec_values.front() == 1) ||
        UpperHalf(vec_values.front()) == kNoValue)
        return false;
    // Item 9551, lobe type 2, nodule 10 gives -9551210.
    const int32_t n_coded = -(1000 * n_item_id) - 100 * n_lobe_type - std::max(n_nodule, 0);
    auto* p_node = new UMeasReportData();
    p_node->SetLevel(p_group->GetLevel() + 1);
    p_node->SetNodeType(0);
    p_node->SetMeasItemType(kAnalysisItemKind);
    p_node->SetMeasId(n_coded);
    // Unlike breast leaves, these always show both name and value.
    p_node->SetCaption(UThyroidAnalysisItemV2::GetRptItemName(n_coded));
    p_node->SetFinalValue(UThyroidAnalysisItemV2::GetRptItemValue(n_coded, m_pDBInterface));
    p_node->SetParent(p_group);
    p_node->SetParentId(p_group->GetMeasId());
    p_group->AddSubItem(p_node);
    return true;
}
