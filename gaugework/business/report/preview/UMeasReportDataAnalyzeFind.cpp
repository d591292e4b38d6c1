// The find data of the preview document: the template's find groups with
// their entered findings, the fetus scores, and the breast lesion findings.

#include "UMeasReportDataAnalyze.h"

#include "UBreastAnalysisItemTool.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UFBPDataHandler.h"
#include "UGUID.h"
#include "UMeasQualifier.h"
#include "UMeasRecords.h"
#include "UObject.h"
#include "UReportDataFilterBase.h"
#include "UReportDataManagerV2.h"
#include "UReportTemplate.h"
#include "UStrConvertor.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <string>
#include <vector>

namespace
{
constexpr int kStudyDBService = 2478;
constexpr int kMsgTemplateFindGroups = 26437;
constexpr int kMsgGroupItems = 26439;
constexpr int kMsgFindGroup = 26441;
constexpr int kMsgFindItem = 26442;
// The fifteenth letter is "O"; higher fetus numbers get no letter.
constexpr int kLastLetteredFetus = 15;
constexpr int kLeftSide = 1;
constexpr int kRightSide = 2;

constexpr auto FindTr = &UReportDataFilterBase::Translate;

// A question to the study database service, asked from an object of its
// own without a parent; null when the service has no answer.
template <typename T>
const T* AskStudyDBService(int n_msg, const void* p_payload)
{
    UObject sender;
    // The payload pointer travels as an integer and the answer comes back the same way, cast to T
    // without a check. Each message number must therefore be paired with the right T:
    // kMsgFindGroup with a group definition, kMsgFindItem with an item definition, and the two
    // list messages with a vector of ids.
    const int64_t n_answer = sender.SendSyncMessage(kStudyDBService, n_msg, 0,
                                                    static_cast<int64_t>(reinterpret_cast<intptr_t>(p_payload)));
    return reinterpret_cast<const T*>(static_cast<intptr_t>(n_answer));
}

// The letter of fetus 1 to 15 ("A" for 1); empty for any other number.
std::string FetusLetter(int n_fetus)
{
    // 64 is the character code just before 'A', so 2 gives "B". An unset fetus, read as -1, fails
    // the range test and gives the empty text that callers check for.
    return n_fetus >= 1 && n_fetus <= kLastLetteredFetus ? std::string(1, static_cast<char>(64 + n_fetus))
                                                          : std::string();
}

// The buffer starts zeroed, so it reads as an empty string if nothing is written into it, and 64
// characters leave room for the usual text form of a GUID.
std::string GuidText(const UGUID& id)
{
    char sz_text[64] = {};
    id.GetString(sz_text);
    return sz_text;
}

// The returned element has no parent yet; the callers here hand it to AppendWhile, which places or
// deletes it.
UXmlElement* NewStudyLevel(UXmlDocument* p_doc, const char* sz_level, const char* sz_type, const std::string& str_caption)
{
    UXmlElement* p_element = p_doc->CreateElement(sz_level);
    p_element->SetAttributeEx("type", sz_type);
    p_element->SetAttributeEx("caption", str_caption);
    return p_element;
}

// An element finished: placed in the parent while every append so far
// succeeded, deleted otherwise.
void AppendWhile(bool& b_ok, UXmlNode* p_parent, UXmlElement* p_element)
{
    // Callers create elements on first use and pass them here unconditionally; null means that no
    // value was found. The parent is not touched in that case, so it may be null as well.
    if (p_element == nullptr)
        return;
    if (b_ok)
        b_ok = p_parent->AppendChild(p_element);
    else
        delete p_element;
}
} // namespace

// Walks the template's groups, their items and each item's fetus and side combinations, reads the
// stored text for each, and builds elements only where there is text. Obstetric templates get the
// fetus scores at the end. False means a null argument or a failed append; having no manager,
// template, database or group list counts as success with nothing written.
bool UMeasReportDataAnalyze::AddOBFindData(UXmlDocument* p_doc, UXmlElement* p_root)
{
    if (p_doc == nullptr || p_root == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_root_node", "", __FILE__, __LINE__);
        return false;
    }
    UReportTemplate* p_template = m_pRptDataMng != nullptr ? m_pRptDataMng->GetCurReportTemplate() : nullptr;
    UDBInterface* p_db = m_pRptDataMng != nullptr ? m_pRptDataMng->GetDBInterface() : nullptr;
    if (p_template == nullptr || p_db == nullptr)
        return true;
    // Kept in a local so that the pointer sent as the payload stays valid during the synchronous
    // call.
    const std::string str_template_id = p_template->GetId();
    const auto* p_group_ids = AskStudyDBService<std::vector<UGUID>>(kMsgTemplateFindGroups, str_template_id.c_str());
    if (p_group_ids == nullptr)
        return true;
    const bool b_ob = p_template->IsObReportTemplate();
    const bool b_all_fetuses = m_bDisplayAllFetus && m_nFetusNum > 1;
    bool b_ok = true;
    UXmlElement* p_find = p_doc->CreateElement("FindData");
    for (const UGUID& group_id : *p_group_ids)
    {
        const auto* p_group = AskStudyDBService<UMeasFindGroupDef>(kMsgFindGroup, &group_id);
        const auto* p_item_ids = AskStudyDBService<std::vector<UGUID>>(kMsgGroupItems, &group_id);
        // A group whose definition or item list is not answered is skipped, and the remaining
        // groups are still written.
        if (p_group == nullptr || p_item_ids == nullptr)
            continue;
        // The items are gathered before any is written, because whether the group mixes fetus
        // items with shared ones has to be known for the first item already.
        std::vector<const UMeasFindItemDef*> vec_items;
        bool b_any_fetus_item = false;
        bool b_any_shared_item = false;
        for (const UGUID& item_id : *p_item_ids)
        {
            const auto* p_item = AskStudyDBService<UMeasFindItemDef>(kMsgFindItem, &item_id);
            if (p_item == nullptr)
                continue;
            vec_items.push_back(p_item);
            (p_item->m_Data.bHasMultiFetus ? b_any_fetus_item : b_any_shared_item) = true;
        }
        const bool b_mixed = b_any_fetus_item && b_any_shared_item;
        const std::string str_group_caption = FindTr(p_group->GetCaption());
        // Created at the first value found, so a group without entered text leaves no empty
        // element.
        UXmlElement* p_group_element = nullptr;
        for (const UMeasFindItemDef* p_item : vec_items)
        {
            const UMeasFindItemDef::Data& item = p_item->m_Data;
            // Only items that are kept per fetus get a fetus number; for the others the category
            // stays unset, which the comparisons with -1 below depend on.
            UMeasQualifier base;
            if (item.bHasMultiFetus)
                base.SetValueByCategory(QUAL_FETUS, m_nCurFetus);
            std::vector<UMeasQualifier> vec_qualifiers;
            // The -1 stands for an item without sides and gives exactly one pass with no location
            // set.
            for (int n_side : item.bHasLeftRight ? std::vector<int>{kLeftSide, kRightSide} : std::vector<int>{-1})
            {
                UMeasQualifier qualifier(base);
                if (n_side != -1)
                    qualifier.SetValueByCategory(QUAL_LOC, n_side);
                vec_qualifiers.push_back(qualifier);
            }
            // Looking at the first qualifier is enough, since all of them are copies of the same
            // base. With two sides and three fetuses the list grows to six: left for fetuses 1, 2
            // and 3, then right for 1, 2 and 3.
            if (m_bDisplayAllFetus && vec_qualifiers.front().GetValueByCategory(QUAL_FETUS) != -1 && m_nFetusNum > 1)
            {
                std::vector<UMeasQualifier> vec_fetuses;
                for (const UMeasQualifier& qualifier : vec_qualifiers)
                    for (int n_fetus = 1; n_fetus <= m_nFetusNum; ++n_fetus)
                    {
                        UMeasQualifier copy(qualifier);
                        copy.SetValueByCategory(QUAL_FETUS, n_fetus);
                        vec_fetuses.push_back(copy);
                    }
                vec_qualifiers.swap(vec_fetuses);
            }
            // In a group that holds both kinds, with all fetuses shown, a shared item goes into an
            // element of its own instead of among the fetus items.
            const bool b_set_aside = m_bDisplayAllFetus && b_mixed && !item.bHasMultiFetus;
            UXmlElement* p_aside = nullptr;
            for (UMeasQualifier& qualifier : vec_qualifiers)
            {
                UDBStrData value;
                p_db->GetStrFindData(value, item.guidId, &qualifier);
                // Text of blanks alone counts as not entered.
                if (!value.HasValue() || UStrConvertor::IsBlankString(value.GetValue()))
                    continue;
                const int n_fetus = qualifier.GetValueByCategory(QUAL_FETUS);
                const int n_side = qualifier.GetValueByCategory(QUAL_LOC);
                if (p_group_element == nullptr)
                {
                    p_group_element =
                        NewStudyLevel(p_doc, "FindStudyLevelOne", "find_ob_study", str_group_caption);
                    // The first value found in the group settles this attribute for the whole
                    // element: 59 when it belongs to a fetus, 58 when it does not.
                    p_group_element->SetAttributeEx("grp_type", n_fetus != -1 ? "59" : "58");
                    p_group_element->SetAttributeEx("appregion", p_group->m_Data.nRegion);
                }
                UXmlElement* p_find_item = p_doc->CreateElement("FindItem");
                p_find_item->SetAttributeEx("type", "find_item");
                p_find_item->SetAttributeEx("id", GuidText(item.guidId));
                std::string str_caption = FindTr(item.strCaption.c_str());
                // The side is added to the caption before the fetus letter is put in front, so
                // both can appear together, as in "A   Caption(Left)".
                if (n_side == kLeftSide || n_side == kRightSide)
                {
                    p_find_item->SetAttributeEx("location", n_side == kLeftSide ? "left" : "right");
                    str_caption += "(" + FindTr(n_side == kLeftSide ? "Left" : "Right") + ")";
                }
                p_find_item->SetAttributeEx("caption", str_caption);
                p_find_item->SetAttributeEx("appregion", item.nRegion);
                const std::string str_letter = FetusLetter(n_fetus);
                if (!str_letter.empty())
                {
                    p_find_item->SetAttributeEx("fetus", str_letter);
                    // Obstetric templates keep the letter in the fetus attribute alone; other
                    // templates with several fetuses show it in the caption too.
                    if (!b_ob && m_nFetusNum > 1)
                        p_find_item->SetAttributeEx("caption", str_letter + "   " + str_caption);
                }
                p_find_item->SetAttributeEx("value", value.GetValue());
                if (b_set_aside)
                {
                    // The shared element of the group takes the first
                    // value of a shared item only.
                    p_aside = NewStudyLevel(p_doc, "FindStudyLevelOne", "find_ob_study", str_group_caption);
                    p_aside->SetAttributeEx("grp_type", "58");
                    p_aside->SetAttributeEx("appregion", p_group->m_Data.nRegion);
                    AppendWhile(b_ok, p_aside, p_find_item);
                    // Leaves the qualifier loop, so p_aside holds a single item even when the
                    // other side has text as well.
                    break;
                }
                AppendWhile(b_ok, p_group_element, p_find_item);
            }
            // Does nothing unless the item was set aside. Set-aside elements are appended while
            // the items are walked, so they come before the group's own element in the document.
            AppendWhile(b_ok, p_find, p_aside);
        }
        AppendWhile(b_ok, p_find, p_group_element);
    }
    if (b_ob)
    {
        std::vector<int32_t> vec_ids;
        UFBPDataHandler::GetFBPItemList(vec_ids);
        // The total is treated as one more item and, being last in the list, is written after the
        // single scores.
        vec_ids.push_back(UFBPDataHandler::GetFBPTotalScoreId());
        std::vector<int> vec_fetuses;
        if (b_all_fetuses)
            for (int n_fetus = 1; n_fetus <= m_nFetusNum; ++n_fetus)
                vec_fetuses.push_back(n_fetus);
        else
            vec_fetuses.push_back(m_nCurFetus);
        UXmlElement* p_scores = nullptr;
        for (int32_t n_id : vec_ids)
        {
            // Items are the outer loop, so the scores of all fetuses for one item stand next to
            // each other.
            for (int n_fetus : vec_fetuses)
            {
                UMeasQualifier qualifier;
                qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
                UDBIntData score;
                p_db->GetEMDataValue(score, n_id, &qualifier);
                if (score.HasValue())
                {
                    // The report reads the scores from the fetus score
                    // store: the entered score is copied there first.
                    score.SetFlag(3);
                    p_db->SaveFetusScoreData(score, n_id, &qualifier);
                }
                // This test follows the save above, so it runs once an entered score has been
                // copied. It can also pass for an item with no entered score, in which case the
                // value and the description below are written empty.
                if (!p_db->HasFindData(n_id, &qualifier))
                    continue;
                if (p_scores == nullptr)
                    p_scores = NewStudyLevel(p_doc, "FindStudyLevelOne", "find_ob_study", FindTr("Fetus Score"));
                UXmlElement* p_item = p_doc->CreateElement("FindItem");
                p_item->SetAttributeEx("type", "fetus_score");
                p_item->SetAttributeEx("caption", UFBPDataHandler::GetFetusScoreString(n_id));
                const std::string str_letter = FetusLetter(n_fetus);
                if (!str_letter.empty())
                    p_item->SetAttributeEx("fetus", str_letter);
                p_item->SetAttributeEx("value", score.HasValue() ? std::to_string(score.GetValue()) : std::string());
                // A note is looked up only for a score that exists, since GetValue has no entered
                // value to return otherwise; a null note becomes an empty description.
                const char* sz_note =
                    score.HasValue() ? UFBPDataHandler::GetNoteIdFormFBPGrade(n_id, score.GetValue()) : nullptr;
                p_item->SetAttributeEx("description", sz_note != nullptr ? sz_note : "");
                AppendWhile(b_ok, p_scores, p_item);
            }
        }
        AppendWhile(b_ok, p_find, p_scores);
    }
    // FindData is appended even when no group and no score was written into it.
    AppendWhile(b_ok, p_root, p_find);
    return b_ok;
}

// Writes each breast side as a tree: side, lesion list, lesion, then its findings, with two
// findings of the side placed directly below it. Levels are created on the first value that needs
// them, so sides and lesions without data leave no trace. False means a null argument or a failed
// append; a missing tool or store returns true with nothing written.
bool UMeasReportDataAnalyze::AddBreastFindData(UXmlDocument* p_doc, UXmlElement* p_find_data)
{
    if (p_doc == nullptr || p_find_data == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return false;
    }
    const UBreastAnalysisItemTool* p_tool = UBreastAnalysisItemTool::GetInstance();
    UDBMeasManage* p_store = m_pRptDataMng != nullptr ? m_pRptDataMng->GetDBMeasManage() : nullptr;
    if (p_tool == nullptr)
    {
        UException::Assert("pItemTool", "", __FILE__, __LINE__);
        return true;
    }
    if (p_store == nullptr)
        return true;
    // Captions the tool lacks are written empty.
    const auto title = [p_tool](int32_t n_id) {
        const char* sz_title = p_tool->GetTitle(n_id);
        return std::string(sz_title != nullptr ? sz_title : "");
    };
    const auto item_caption = [p_tool](int32_t n_id) {
        // Searched with find because an id the tool does not know must give an empty caption.
        const auto it = p_tool->GetItems().find(n_id);
        return it != p_tool->GetItems().end() ? it->second.strCaption : std::string();
    };
    // The display text of a stored value; false when there is none.
    const auto read_value = [&](int32_t n_id, const UMeasQualifier& qualifier, std::string& str_text) {
        const std::string& str_qualifier = qualifier.GetQualifier();
        str_text.clear();
        // The conditions run in order, so the text is fetched only when the store has an integer
        // value for this item and qualifier.
        const bool b_value = p_store->HasFindData_Int(n_id, str_qualifier) &&
                             p_store->GetAnalysisData(str_text, std::to_string(n_id), str_qualifier) &&
                             !UStrConvertor::IsBlankString(str_text.c_str());
        // Works on str_text in place. The result was settled just before from the stored text, so
        // a conversion cannot turn a missing value into a present one; callers must ignore
        // str_text when the result is false.
        p_tool->GetItemValueText(n_id, str_text);
        return b_value;
    };
    // The element comes back detached; both uses pass it straight to AppendWhile, which takes
    // charge of it.
    const auto find_item = [p_doc, &item_caption](int32_t n_id, const std::string& str_value) {
        UXmlElement* p_item = p_doc->CreateElement("FindItem");
        p_item->SetAttributeEx("type", "find_item");
        p_item->SetAttributeEx("id", n_id);
        p_item->SetAttributeEx("caption", item_caption(n_id));
        p_item->SetAttributeEx("value", str_value);
        return p_item;
    };
    // Both ends are included, so each side is searched for 12 items in each of 10 lesions. The
    // title ids follow one another: 9100 and 9101 for the sides, 9102 to 9111 for the lesions and
    // 9112 for the lesion list.
    constexpr int32_t kFirstLesionItem = 9000;
    constexpr int32_t kLastLesionItem = 9011;
    constexpr int32_t kLastLesion = 10;
    constexpr int32_t kLesionsTitle = 9112;
    bool b_ok = true;
    // The right side is written before the left; each pair joins a title id with the location used
    // to read the store.
    for (const auto& side : {std::pair<int32_t, int>{9100, kRightSide}, {9101, kLeftSide}})
    {
        // Named copies, not a structured binding: the lambda below uses the
        // id, and clang before 16 cannot capture a binding.
        const int32_t n_side_id = side.first;
        const int n_location = side.second;
        UXmlElement* p_side = nullptr;
        UXmlElement* p_lesions = nullptr;
        // Both the lesions and the side's own findings can be the first to need the side element,
        // so its creation is shared here.
        const auto side_element = [&]() {
            if (p_side == nullptr)
                p_side = NewStudyLevel(p_doc, "FindStudyLevelOne", "find_breast_study", title(n_side_id));
            return p_side;
        };
        std::string str_value;
        for (int32_t n_lesion = 1; n_lesion <= kLastLesion; ++n_lesion)
        {
            // Lesion number and side together select the stored value; the same item id is reused
            // for all lesions.
            UMeasQualifier qualifier;
            qualifier.SetValueByCategory(QUAL_MASS_NO, n_lesion);
            qualifier.SetValueByCategory(QUAL_LOC, n_location);
            UXmlElement* p_lesion = nullptr;
            for (int32_t n_id = kFirstLesionItem; n_id <= kLastLesionItem; ++n_id)
            {
                if (!read_value(n_id, qualifier, str_value))
                    continue;
                side_element();
                if (p_lesions == nullptr)
                    p_lesions = NewStudyLevel(p_doc, "FindStudyLevelTwo", "find_breast_study", title(kLesionsTitle));
                // Lesion 1 takes title 9102 and lesion 10 takes title 9111.
                if (p_lesion == nullptr)
                    p_lesion =
                        NewStudyLevel(p_doc, "FindStudyLevelThree", "find_breast_study", title(9101 + n_lesion));
                AppendWhile(b_ok, p_lesion, find_item(n_id, str_value));
            }
            // When the lesion had no values, p_lesion is null and the call returns at once, even
            // if p_lesions is still null too.
            AppendWhile(b_ok, p_lesions, p_lesion);
        }
        // The test is needed because calling side_element creates the side; without it a side with
        // no data would appear as an empty element.
        if (p_lesions != nullptr)
            AppendWhile(b_ok, side_element(), p_lesions);
        // These two findings belong to the whole side, so their qualifier carries the location but
        // no lesion number.
        for (int32_t n_id : {9012, 9013})
        {
            UMeasQualifier qualifier;
            qualifier.SetValueByCategory(QUAL_LOC, n_location);
            if (read_value(n_id, qualifier, str_value))
                AppendWhile(b_ok, side_element(), find_item(n_id, str_value));
        }
        // The side is placed after all its children are in; a null side, meaning no value was
        // found, is ignored.
        AppendWhile(b_ok, p_find_data, p_side);
    }
    return b_ok;
}
