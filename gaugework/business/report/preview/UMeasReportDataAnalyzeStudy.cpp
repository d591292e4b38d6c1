// Studies, compounds and the pairing of left and right values.

#include "UMeasReportDataAnalyze.h"

#include "GetQualifierCaption.h"
#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasQualifier.h"
#include "UMeasThyroidQualModify.h"
#include "UReportDataFilterV2.h"
#include "UReportDataManagerV2.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"
#include "UReportTemplate.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <algorithm>
#include <vector>

namespace
{
// Walks a study tree and writes it as compounds, study items and measured values.
// AnalyzeStudyChildren handles the top level and AnalyzeCompound picks a layout; AnalyzeStudyItem
// and AnalyzeStudyContent call each other, and AnalyzeCompound, for nested studies. When
// parameters are hidden, values of the two sides are paired with the right one first, and blanks
// fill a missing side so that the two columns stay aligned. A paired value can be written before
// the walk reaches it, so the analyze flag on the view data tells AnalyzeSingleItem to skip it
// later.
constexpr int32_t kStudyItemType = 4;
// Items of this type are not paired by side, and AnalyzeSidePair stops at them when it counts
// columns.
constexpr int32_t kGAItemType = 3;
constexpr int kLeft = 1;
constexpr int kRight = 2;
// This and the next constant are indexes for getParameter of an item definition, not values.
constexpr int32_t kParamSides = 2;
constexpr int32_t kParamPositionIndex = 22;

UReportGrpItems* AsStudy(UReportSingleItem* p_item)
{
    // Both the type number and the class must agree; anything else, including null, gives null and
    // is treated as no study.
    return p_item != nullptr && p_item->GetType() == kStudyItemType ? dynamic_cast<UReportGrpItems*>(p_item) : nullptr;
}

int LocationOf(const UReportSingleItem* p_item)
{
    const UMeasQualifier* p_qualifier = p_item != nullptr ? p_item->GetMeasQualifier() : nullptr;
    // -1 stands for no item or no qualifier, so it equals neither kLeft nor kRight.
    return p_qualifier != nullptr ? p_qualifier->GetValueByCategory(QUAL_LOC) : -1;
}

bool IsFollicleStudy(int32_t n_id)
{
    if (n_id >= 112365 && n_id <= 112380)
        return true;
    // In this range only every seventh id counts: 114937 is 7 above the start and matches, 114938
    // does not.
    return n_id >= 114930 && n_id <= 115035 && (n_id - 114930) % 7 == 0;
}

// The measured or calculated item definition of a side item; null for
// other ids.
const UBaseMeasItemDefEx* SideItemDef(int32_t n_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const UBaseMeasItemDefEx* p_def = p_defs != nullptr ? p_defs->GetItemById(n_id) : nullptr;
    // A definition counts as a side item only when its sides parameter is exactly 1.
    return p_def != nullptr && p_def->getParameter(kParamSides) == 1 ? p_def : nullptr;
}

// Right and left qualifiers of one position index, one per property.
std::vector<UMeasQualifier> PositionQualifiers(int n_location, int32_t n_position)
{
    // The list starts with one qualifier that carries only the side, and AddPositionQualifier
    // works on it from there. Callers pair entry k of the right list with entry k of the left one,
    // so the order matters.
    std::vector<UMeasQualifier> vec_qualifiers(1);
    vec_qualifiers.front().SetValueByCategory(QUAL_LOC, n_location);
    UMeasQualInfoWrapper::AddPositionQualifier(n_position, vec_qualifiers);
    return vec_qualifiers;
}

bool SameCategories(const UMeasQualifier& a, const UMeasQualifier& b, const std::vector<UQualifierCategory>& vec)
{
    // Only the listed categories are compared; a difference in another one, such as the fetus,
    // does not prevent a match.
    for (UQualifierCategory category : vec)
        if (a.GetValueByCategory(category) != b.GetValueByCategory(category))
            return false;
    return true;
}

// Obstetric templates match by the listed categories, the others by the
// whole qualifier text.
bool QualifiersMatch(const UMeasQualifier* p_candidate, const UMeasQualifier& wanted, bool b_ob,
                     const std::vector<UQualifierCategory>& vec_ob_categories)
{
    // An item without a qualifier matches nothing, whichever comparison is used.
    if (p_candidate == nullptr)
        return false;
    if (b_ob)
        return SameCategories(*p_candidate, wanted, vec_ob_categories);
    return p_candidate->GetQualifier() == wanted.GetQualifier();
}
} // namespace

bool UMeasReportDataAnalyze::IsSideMeasItem(int32_t n_id)
{
    const UBaseMeasItemDefEx* p_def = SideItemDef(n_id);
    // An index below 1 means a side item without position. GetSidePositionIndex tests the
    // opposite, so an id satisfies at most one of the two.
    return p_def != nullptr && p_def->getParameter(kParamPositionIndex) < 1;
}

bool UMeasReportDataAnalyze::GetSidePositionIndex(int32_t n_id, int32_t& n_index)
{
    const UBaseMeasItemDefEx* p_def = SideItemDef(n_id);
    // On failure n_index is left untouched, so callers must look at the return value first.
    if (p_def == nullptr || p_def->getParameter(kParamPositionIndex) < 1)
        return false;
    n_index = p_def->getParameter(kParamPositionIndex);
    return true;
}

bool UMeasReportDataAnalyze::IsObTemplate() const
{
    UReportTemplate* p_template = m_pRptDataMng != nullptr ? m_pRptDataMng->GetCurReportTemplate() : nullptr;
    // With no data manager or no current template the answer is false, and qualifiers are then
    // compared by their whole text.
    return p_template != nullptr && p_template->IsObReportTemplate();
}

void UMeasReportDataAnalyze::AnalyzeStudyChildren(UXmlDocument* p_doc, UReportGrpItems* p_study, UXmlNode* p_parent)
{
    if (p_doc == nullptr || p_parent == nullptr || p_study == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return;
    }
    // The loop runs over a copy of the list, but the index i is passed on and used in the study's
    // own list, so both must keep the same order.
    const std::vector<UReportSingleItem*> vec_children = p_study->GetRptItems();
    for (int32_t i = 0; i < static_cast<int32_t>(vec_children.size()); ++i)
    {
        UReportSingleItem* p_child = vec_children[static_cast<size_t>(i)];
        UReportGrpItems* p_child_study = AsStudy(p_child);
        // This test has to come before the general study branch, which would otherwise write the
        // follicle study as an ordinary compound.
        if (p_child_study != nullptr && UMeasDefFacade::IsKeenFLCReportStudy(p_child_study->GetId()))
        {
            // The provider is prepared before the report is built, since building it asks the
            // provider for the summary and the colours.
            CallProvider(&UMeasReportDataProviderBase::PrepareReproductionReport);
            UXmlElement* p_report = p_doc->CreateElement("ReproductionReport");
            p_report->SetAttributeEx("Caption", p_child_study->GetCaption());
            AnalyzeReproductionReport(p_doc, p_report, p_child_study);
            // The report element is appended only if something was put in it; otherwise it has no
            // parent and is freed here.
            if (p_report->GetChildElementCount() > 0)
                p_parent->AppendChild(p_report);
            else
                delete p_report;
        }
        else if (p_child_study != nullptr)
        {
            UXmlElement* p_compound = p_doc->CreateElement("Compound");
            SetCompoundAttribute(p_compound, p_child_study);
            // The compound is still detached; AnalyzeCompound receives the parent as p_outer and
            // appends it when it is filled.
            AnalyzeCompound(p_doc, p_child_study, p_parent, p_compound);
        }
        else if (p_child != nullptr)
        {
            AnalyzeSingleItem(p_doc, p_study, p_child, p_parent, p_study->GetId(), i);
        }
    }
}

// With p_outer given, p_container is a new element that this method must append to it. With
// p_outer null, p_container belongs to the caller, and a paired study gets a compound of its own
// inside it. Each path must append exactly once.
void UMeasReportDataAnalyze::AnalyzeCompound(UXmlDocument* p_doc, UReportGrpItems* p_study, UXmlNode* p_outer,
                                             UXmlNode* p_container)
{
    if (p_doc == nullptr || p_container == nullptr || p_study == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return;
    }
    // The paired layouts are used only while parameters are hidden; otherwise each study is
    // written in the plain way at the end.
    if (!m_bDisplayParam)
    {
        for (UReportSingleItem* p_child : p_study->GetRptItems())
        {
            UReportGrpItems* p_child_study = AsStudy(p_child);
            // The scan ends at the first child that is no study, so follicle studies are
            // recognised only among the leading children.
            if (p_child_study == nullptr)
                break;
            if (IsFollicleStudy(p_child_study->GetId()))
            {
                AnalyzeFollicleStudy(p_doc, p_container, p_study, p_outer);
                return;
            }
        }
        int32_t n_position = -1;
        const bool b_left_right = m_pDataFilter != nullptr && m_pDataFilter->IsLeftRightStudy(p_study->GetId());
        // A left-right study takes precedence; the position lookup runs only if that test fails,
        // and it must also deliver an index of 0 or more.
        const bool b_positions = !b_left_right && m_pDataFilter != nullptr &&
                                 m_pDataFilter->IsLeftRightAndPosiStudy(p_study->GetId(), n_position) &&
                                 n_position >= 0;
        if (b_left_right || b_positions)
        {
            if (p_outer == nullptr)
            {
                // The given container holds a compound of its own.
                UXmlElement* p_compound = p_doc->CreateElement("Compound");
                // A left-right study with two or more group qualifiers gets a compound without
                // caption and layout attributes; the positional kind gets them regardless.
                if (b_positions || p_study->GetGrpQualifierList().size() < 2)
                    SetCompoundAttribute(p_compound, p_study);
                // The roles shift by one level: the caller's container becomes the outer node and
                // the new compound the container, so the code below works the same in both cases.
                p_outer = p_container;
                p_container = p_compound;
            }
            if (b_left_right)
            {
                // AnalyzeLeftRightStudy appends the container to p_outer itself, so this branch
                // returns without doing it again.
                AnalyzeLeftRightStudy(p_doc, p_container, p_study, p_outer);
                return;
            }
            // The positional variant is not given the outer node, so the container is appended
            // here.
            AnalyzeLeftRightPosStudy(p_doc, p_container, p_study, n_position);
            p_outer->AppendChild(p_container);
            return;
        }
    }
    // The plain path also serves a container that the caller has attached or will attach; then
    // p_outer is null and nothing more is appended.
    AnalyzeStudyItem(p_doc, p_study, p_container);
    if (p_outer != nullptr)
        p_outer->AppendChild(p_container);
}

void UMeasReportDataAnalyze::SetCompoundAttribute(UXmlElement* p_element, UReportGrpItems* p_study)
{
    if (p_element == nullptr || p_study == nullptr)
        return;
    const int32_t n_type = p_study->GetGroupType();
    // Group types 12 and 13 keep the one-column layout even for a left-right study.
    const bool b_pair = m_pDataFilter != nullptr && m_pDataFilter->IsLeftRightStudy(p_study->GetId()) &&
                        n_type != 12 && n_type != 13;
    p_element->SetAttributeEx("Caption", p_study->GetCaption());
    p_element->SetAttributeEx("ItemLayoutStyle", "0");
    p_element->SetAttributeEx("DisplayStyle", "Horizontal");
    p_element->SetAttributeEx("IsIntegral", b_pair ? "1" : "0");
    p_element->SetAttributeEx("ColumnLimit", b_pair ? "2" : "1");
    p_element->SetAttributeEx("HasQualifier", b_pair ? "1" : "0");
}

bool UMeasReportDataAnalyze::AnalyzeSingleItem(UXmlDocument* p_doc, UReportGrpItems* p_group,
                                               UReportSingleItem* p_item, UXmlNode* p_parent, int32_t n_group_id,
                                               int32_t n_index)
{
    if (p_doc == nullptr || p_parent == nullptr || p_item == nullptr || p_group == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return false;
    }
    // The value was already written as part of a pair, and false tells AnalyzeStudyContent that
    // this call added nothing.
    if (p_item->GetAnalyzeFlag())
        return false;
    // Pairing is skipped inside a left-right study, because AnalyzeLeftRightStudy already sets the
    // two sides against each other at study level.
    if (!m_bDisplayParam && !m_bNoSidePairing && m_pDataFilter != nullptr &&
        !m_pDataFilter->IsLeftRightStudy(n_group_id) && p_item->GetType() != kGAItemType)
    {
        int32_t n_position = -1;
        if (IsSideMeasItem(p_item->GetId()))
            return AnalyzeSidePair(p_doc, p_group, p_item, p_parent, n_index);
        if (GetSidePositionIndex(p_item->GetId(), n_position))
            return AnalyzeSidePositionPair(p_doc, p_group, p_item, p_parent, n_index, n_position);
    }
    auto* p_meas = dynamic_cast<UReportMeasItem*>(p_item);
    // An item that is not a UReportMeasItem writes nothing and gives false.
    return p_meas != nullptr && AnalyzeStdMeasItem(p_doc, p_meas, p_parent);
}

// Makes a pair start in the first of two columns by counting the unpaired items directly before
// it. With three such items the third stands alone in its line, so one blank is added; with two or
// none nothing is needed.
void UMeasReportDataAnalyze::AlignPairColumn(UXmlDocument* p_doc, UReportGrpItems* p_group,
                                             UReportSingleItem* p_item, UXmlNode* p_parent, int32_t n_index,
                                             bool b_stop_at_ga_item)
{
    const std::vector<UReportSingleItem*>& vec_items = p_group->GetRptItems();
    int32_t n_plain = 0;
    int32_t n_dummy = 0;
    // The index is capped at the list size and the count goes backwards from the item before it.
    for (int32_t j = std::min(n_index, static_cast<int32_t>(vec_items.size())) - 1; j >= 0; --j)
    {
        UReportSingleItem* p_before = vec_items[static_cast<size_t>(j)];
        // A study or another side item ends the run, as pairs fill whole lines. n_dummy only
        // receives the position index, which is not needed here.
        if (p_before == nullptr || AsStudy(p_before) != nullptr || IsSideMeasItem(p_before->GetId()) ||
            GetSidePositionIndex(p_before->GetId(), n_dummy) || (b_stop_at_ga_item && p_before->GetType() == kGAItemType))
            break;
        ++n_plain;
    }
    if (n_plain % 2 == 1)
        AddBlankMeasItem(p_doc, p_item, p_parent);
}

// Fills two cells, right then left, whichever side p_item is. If p_item is the left value and no
// right one came first, a blank goes in the right column and the search below finds p_item itself.
bool UMeasReportDataAnalyze::AnalyzeSidePair(UXmlDocument* p_doc, UReportGrpItems* p_group, UReportSingleItem* p_item,
                                             UXmlNode* p_parent, int32_t n_index)
{
    AlignPairColumn(p_doc, p_group, p_item, p_parent, n_index, true);
    bool b_result = true;
    auto* p_meas = dynamic_cast<UReportMeasItem*>(p_item);
    if (LocationOf(p_item) == kRight && p_meas != nullptr)
        b_result = AnalyzeStdMeasItem(p_doc, p_meas, p_parent);
    else
        AddBlankMeasItem(p_doc, p_item, p_parent);
    for (UReportSingleItem* p_candidate : p_group->GetRptItems())
    {
        // The left partner needs the same id, and the flag keeps a left value that an earlier pair
        // used from appearing twice.
        if (p_candidate == nullptr || p_candidate->GetId() != p_item->GetId() || p_candidate->GetAnalyzeFlag() ||
            LocationOf(p_candidate) != kLeft)
            continue;
        auto* p_left = dynamic_cast<UReportMeasItem*>(p_candidate);
        if (p_left == nullptr)
            continue;
        const bool b_left = AnalyzeStdMeasItem(p_doc, p_left, p_parent);
        // The flag makes AnalyzeSingleItem skip this value when the walk reaches its own place in
        // the list.
        p_candidate->SetAnalyzeFlag(true);
        return b_left;
    }
    // No left value was found, so a blank completes the line.
    AddBlankMeasItem(p_doc, p_item, p_parent);
    return b_result;
}

// The first item reached with this id writes the pairs for all positions at once, searching the
// whole group. The written items are flagged, so the later ones are skipped when their turn comes.
bool UMeasReportDataAnalyze::AnalyzeSidePositionPair(UXmlDocument* p_doc, UReportGrpItems* p_group,
                                                     UReportSingleItem* p_item, UXmlNode* p_parent, int32_t n_index,
                                                     int32_t n_position)
{
    AlignPairColumn(p_doc, p_group, p_item, p_parent, n_index, false);
    const std::vector<UMeasQualifier> vec_right = PositionQualifiers(kRight, n_position);
    const std::vector<UMeasQualifier> vec_left = PositionQualifiers(kLeft, n_position);
    if (vec_right.size() != vec_left.size())
        UException::Assert("vectRightQualifierList.size() == vectLeftQualifierList.size()", "", __FILE__, __LINE__);
    const bool b_ob = IsObTemplate();
    // The search takes the first item of the same id that matches and is not flagged yet, so it
    // relies on each hit being flagged before the next search.
    auto find = [&](const UMeasQualifier& wanted) -> UReportMeasItem* {
        for (UReportSingleItem* p_candidate : p_group->GetRptItems())
            if (p_candidate != nullptr && p_candidate->GetId() == p_item->GetId() && !p_candidate->GetAnalyzeFlag() &&
                QualifiersMatch(p_candidate->GetMeasQualifier(), wanted, b_ob, {QUAL_POSITION, QUAL_POSITION_PROPERTY}))
                if (auto* p_meas = dynamic_cast<UReportMeasItem*>(p_candidate))
                    return p_meas;
        return nullptr;
    };
    bool b_result = true;
    for (size_t k = 0; k < vec_right.size(); ++k)
    {
        // Four cases follow: both sides give two values, right only gives value and blank, left
        // only gives blank and value, and neither writes nothing, so empty positions take no line.
        UReportMeasItem* p_right = find(vec_right[k]);
        if (p_right != nullptr)
        {
            b_result = AnalyzeStdMeasItem(p_doc, p_right, p_parent);
            p_right->SetAnalyzeFlag(true);
        }
        // A shorter left list counts its missing entries as not found.
        UReportMeasItem* p_left = k < vec_left.size() ? find(vec_left[k]) : nullptr;
        if (p_left != nullptr)
        {
            // This blank has to precede the left value, or that would land in the right column.
            if (p_right == nullptr)
                AddBlankMeasItem(p_doc, p_item, p_parent);
            b_result = AnalyzeStdMeasItem(p_doc, p_left, p_parent);
            p_left->SetAnalyzeFlag(true);
        }
        else if (p_right != nullptr)
        {
            AddBlankMeasItem(p_doc, p_item, p_parent);
        }
    }
    return b_result;
}

// A blank takes the id and caption of the item it stands in for but no value; type "17" sets it
// apart from the types that AnalyzeStdMeasItem writes.
void UMeasReportDataAnalyze::AddBlankMeasItem(UXmlDocument* p_doc, UReportSingleItem* p_item, UXmlNode* p_parent)
{
    UXmlElement* p_blank = p_doc->CreateElement("StdMeasItem");
    p_blank->SetAttributeEx("id", IdText(p_item->GetId()));
    p_blank->SetAttributeEx("Caption", p_item->GetCaption());
    p_blank->SetAttributeEx("Type", "17");
    p_parent->AppendChild(p_blank);
}

// The counterpart of AddBlankMeasItem for a whole study: it holds a column for the missing side
// and has no caption.
void UMeasReportDataAnalyze::AddBlankStudyItem(UXmlDocument* p_doc, UXmlNode* p_node, int32_t n_id)
{
    UXmlElement* p_blank = p_doc->CreateElement("StudyItem");
    p_blank->SetAttributeEx("id", IdText(n_id));
    p_blank->SetAttributeEx("IsHasLocQualifier", "1");
    p_blank->SetAttributeEx("Type", "16");
    p_node->AppendChild(p_blank);
}

void UMeasReportDataAnalyze::SetStudyAttributes(UXmlElement* p_element, UReportGrpItems* p_study,
                                                bool b_thyroid_correction)
{
    p_element->SetAttributeEx("id", IdText(p_study->GetId()));
    p_element->SetAttributeEx("Type", "1");
    p_element->SetAttributeEx("FormatType", "-1");
    p_element->SetAttributeEx("IfInseparable", FlagText(p_study->GetInseparableFlag()));
    p_element->SetAttributeEx(
        "IsHasLocQualifier",
        FlagText(m_pDataFilter != nullptr && m_pDataFilter->IsHasLeftRightRptStudy(p_study->GetId())));
    const UMeasQualifier* p_qualifier = p_study->GetMeasQualifier();
    if (p_qualifier == nullptr)
    {
        // Without a qualifier the caption stands alone; otherwise the qualifier text goes in front
        // of it with a space between.
        p_element->SetAttributeEx("Property", "");
        p_element->SetAttributeEx("Caption", p_study->GetCaption());
        return;
    }
    // The correction works on a copy: the view data keep their qualifier.
    UMeasQualifier qualifier(*p_qualifier);
    // Only AnalyzeFollicleStudy switches the correction off; AnalyzeStudyItem asks for it.
    if (b_thyroid_correction)
        UMeasThyroidQualModify::CheckModifyQual(p_study->GetId(), &qualifier);
    const std::string str_property = GetQualifierCaption(&qualifier);
    p_element->SetAttributeEx("Property", str_property);
    p_element->SetAttributeEx("Caption", str_property + " " + p_study->GetCaption());
}

void UMeasReportDataAnalyze::AnalyzeStudyItem(UXmlDocument* p_doc, UReportGrpItems* p_study, UXmlNode* p_container)
{
    if (p_doc == nullptr || p_container == nullptr || p_study == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return;
    }
    // An expanded study gets no element of its own: its children go straight into the container.
    if (p_study->GetExpandFlag())
    {
        AnalyzeStudyContent(p_doc, p_study, p_container);
        return;
    }
    UXmlElement* p_element = p_doc->CreateElement("StudyItem");
    SetStudyAttributes(p_element, p_study, true);
    // The content is written to the detached element first, so a study that yields nothing leaves
    // no empty "StudyItem" behind and the element is freed.
    if (AnalyzeStudyContent(p_doc, p_study, p_element))
        p_container->AppendChild(p_element);
    else
        delete p_element;
}

// Returns whether the study counts as having content. A child study is enough for that, even if it
// writes nothing itself, while a single item counts only if AnalyzeSingleItem reports success.
bool UMeasReportDataAnalyze::AnalyzeStudyContent(UXmlDocument* p_doc, UReportGrpItems* p_study, UXmlNode* p_node)
{
    bool b_result = false;
    const std::vector<UReportSingleItem*> vec_children = p_study->GetRptItems();
    for (int32_t i = 0; i < static_cast<int32_t>(vec_children.size()); ++i)
    {
        UReportSingleItem* p_child = vec_children[static_cast<size_t>(i)];
        if (UReportGrpItems* p_child_study = AsStudy(p_child))
        {
            b_result = true;
            // A child study with group qualifiers goes through AnalyzeCompound to get a paired
            // layout if it has one. The null outer node says that p_node is not the child's own
            // compound.
            if (!p_child_study->GetGrpQualifierList().empty())
            {
                AnalyzeCompound(p_doc, p_child_study, nullptr, p_node);
            }
            else
            {
                AnalyzeStudyItem(p_doc, p_child_study, p_node);
            }
        }
        else if (p_child != nullptr && AnalyzeSingleItem(p_doc, p_study, p_child, p_node, p_study->GetId(), i))
        {
            b_result = true;
        }
    }
    return b_result;
}

// Finds out which sides have data and adds a blank study on the missing one, so that the right
// side always stands first.
void UMeasReportDataAnalyze::AnalyzeLeftRightStudy(UXmlDocument* p_doc, UXmlNode* p_container,
                                                   UReportGrpItems* p_study, UXmlNode* p_outer)
{
    bool b_right = false;
    bool b_other = false;
    for (UReportSingleItem* p_child : p_study->GetRptItems())
    {
        if (p_child == nullptr || p_child->GetMeasQualifier() == nullptr)
            continue;
        // The flag does not hold back child studies, because AnalyzeStudyContent does not test it
        // for them; the sides are still written below.
        p_child->SetAnalyzeFlag(true);
        (LocationOf(p_child) == kRight ? b_right : b_other) = true;
    }
    if (b_other && !b_right)
    {
        // Only the other side is present, so the blank must be written before the study to keep
        // the right column.
        AddBlankStudyItem(p_doc, p_container, p_study->GetId());
        AnalyzeStudyItem(p_doc, p_study, p_container);
    }
    else if (b_right && !b_other)
    {
        AnalyzeStudyItem(p_doc, p_study, p_container);
        AddBlankStudyItem(p_doc, p_container, p_study->GetId());
    }
    else
    {
        // Both sides are there, or no child has a qualifier; neither case needs a blank.
        AnalyzeStudyItem(p_doc, p_study, p_container);
    }
    // AnalyzeFollicleStudy passes null, since its container is shared by several studies and is
    // appended there.
    if (p_outer != nullptr)
        p_outer->AppendChild(p_container);
}

// Works like AnalyzeSidePositionPair one level higher: whole side studies are paired by position
// instead of single values, and the caller attaches the container.
void UMeasReportDataAnalyze::AnalyzeLeftRightPosStudy(UXmlDocument* p_doc, UXmlNode* p_container,
                                                      UReportGrpItems* p_study, int32_t n_position)
{
    const std::vector<UMeasQualifier> vec_right = PositionQualifiers(kRight, n_position);
    const std::vector<UMeasQualifier> vec_left = PositionQualifiers(kLeft, n_position);
    if (vec_right.size() != vec_left.size())
        UException::Assert("vectRightQualifierList.size() == vectLeftQualifierList.size()", "", __FILE__, __LINE__);
    const bool b_ob = IsObTemplate();
    auto find = [&](const UMeasQualifier& wanted) -> UReportGrpItems* {
        // Only child studies are candidates; single items in the group are passed over.
        for (UReportSingleItem* p_child : p_study->GetRptItems())
        {
            UReportGrpItems* p_side = AsStudy(p_child);
            if (p_side != nullptr && QualifiersMatch(p_side->GetMeasQualifier(), wanted, b_ob,
                                                     {QUAL_LOC, QUAL_POSITION, QUAL_POSITION_PROPERTY}))
                return p_side;
        }
        return nullptr;
    };
    for (size_t k = 0; k < vec_right.size(); ++k)
    {
        UReportGrpItems* p_right = find(vec_right[k]);
        if (p_right != nullptr)
        {
            p_right->SetAnalyzeFlag(true);
            AnalyzeStudyItem(p_doc, p_right, p_container);
        }
        // A left list shorter than the right one leaves the remaining positions without a left
        // study, and each right study found there gets a blank beside it.
        UReportGrpItems* p_left = k < vec_left.size() ? find(vec_left[k]) : nullptr;
        if (p_left != nullptr)
        {
            // The blank comes first and carries the id of the enclosing study, not that of the
            // side study it stands beside.
            if (p_right == nullptr)
                AddBlankStudyItem(p_doc, p_container, p_study->GetId());
            p_left->SetAnalyzeFlag(true);
            AnalyzeStudyItem(p_doc, p_left, p_container);
        }
        else if (p_right != nullptr)
        {
            AddBlankStudyItem(p_doc, p_container, p_study->GetId());
        }
    }
}

// Puts all child studies into one common "StudyItem", each laid out as its own left-right pair, so
// the sides line up follicle by follicle.
void UMeasReportDataAnalyze::AnalyzeFollicleStudy(UXmlDocument* p_doc, UXmlNode* p_container,
                                                  UReportGrpItems* p_study, UXmlNode* p_outer)
{
    UXmlElement* p_element = p_doc->CreateElement("StudyItem");
    SetStudyAttributes(p_element, p_study, false);
    // Children that are no studies are left out. The null outer node keeps AnalyzeLeftRightStudy
    // from appending the shared element once for each child.
    for (UReportSingleItem* p_child : p_study->GetRptItems())
        if (UReportGrpItems* p_child_study = AsStudy(p_child))
            AnalyzeLeftRightStudy(p_doc, p_element, p_child_study, nullptr);
    // The element is appended even if no child study was found.
    p_container->AppendChild(p_element);
    if (p_outer != nullptr)
        p_outer->AppendChild(p_container);
}
