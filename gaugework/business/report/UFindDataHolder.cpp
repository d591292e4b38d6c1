/*
 * Builds the find page of a report on demand and owns it together with its groups and items.
 * GetFindPageData allocates the page and runs BuildFindPageData, which asks the preset service for
 * the template's group ids, then for each group and its items. Stored definitions are turned into
 * new objects with translated captions and values. An obstetric template also gets the score group
 * at the end. The destructor frees the whole tree through FreePage, so pointers handed out earlier
 * end with the holder.
 */
#include "UFindDataHolder.h"

#include "NLSTranslate.h"
#include "UFBPDataHandler.h"
#include "UFindGroupDef.h"
#include "UFindItemDef.h"
#include "UFindPageData.h"
#include "UMeasQualifier.h"
#include "UMeasRecords.h"
#include "UObMeasDefToolV2.h"
#include "UObject.h"
#include "UReportDataManagerV2.h"
#include "UReportTemplate.h"

#include <cstdint>

namespace
{
constexpr int kPresetService = 2478;
// The payload is an address: the template id as C text for this message, a UGUID for the three
// below.
constexpr int kMsgTemplateFindGroups = 26437;
constexpr int kMsgGroupItems = 26439;
constexpr int kMsgFindGroup = 26441;
constexpr int kMsgFindItem = 26442;
constexpr int32_t kTotalScoreItem = 8054;

// The caller picks T, and nothing checks it against the message, so a message must be paired with
// its right answer type. The answer is read in place by the callers in this code and not freed by
// them.
template <typename T>
T* AskPresetService(int n_msg, const void* p_payload)
{
    UObject sender;
    const int64_t n_answer =
        sender.SendSyncMessage(kPresetService, n_msg, 0, static_cast<int64_t>(reinterpret_cast<intptr_t>(p_payload)));
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_answer));
}

// The translators take a writable char*, so they get a copy of the text. The answer is copied into
// a new string before that copy goes out of scope; a null answer becomes an empty text.
std::string Translate(const std::string& str_text, bool b_second_table)
{
    std::string str_copy = str_text;
    const char* sz = b_second_table ? NLSTranslate2(str_copy.data()) : NLSTranslate(str_copy.data());
    return sz != nullptr ? std::string(sz) : std::string();
}
} // namespace

// Appends to the list without clearing it. With "\n" as separator, "A\nB\n\nC" gives the
// translations of A, B and C.
void SplitFindItemValues(const std::string& str_text, const std::string& str_separators,
                         std::vector<std::string>& vec_values)
{
    size_t n_start = 0;
    while (n_start <= str_text.size())
    {
        size_t n_end = str_text.find_first_of(str_separators, n_start);
        if (n_end == std::string::npos)
            n_end = str_text.size();
        if (n_end > n_start)
            vec_values.push_back(Translate(str_text.substr(n_start, n_end - n_start), true));
        // Steps over the separator. After the last piece n_end is the text size, so n_start
        // becomes size + 1 and the loop ends; an empty text ends after one pass with nothing
        // added.
        n_start = n_end + 1;
    }
}

// A null manager leaves the pointers null and both fetus numbers 0, and the page then comes out
// empty.
UFindDataHolder::UFindDataHolder(UReportDataManagerV2* p_manager)
{
    if (p_manager == nullptr)
        return;
    m_pDB = p_manager->GetDBInterface();
    m_pTemplate = p_manager->GetCurReportTemplate();
    m_nCurFetus = p_manager->GetCurFetus();
    m_nFetusNum = p_manager->GetFetusNum();
}

UFindDataHolder::UFindDataHolder(UDBInterface* p_db, UReportTemplate* p_template, int32_t n_fetus,
                                 int32_t n_fetus_count)
    : m_pDB(p_db), m_pTemplate(p_template), m_nCurFetus(n_fetus), m_nFetusNum(n_fetus_count)
{
}

UFindDataHolder::~UFindDataHolder()
{
    FreePage();
}

void UFindDataHolder::FreePage()
{
    if (m_pPage == nullptr)
        return;
    // The lists hold plain pointers, so items go before their group and groups before the page.
    // Deleting the page alone would leave them allocated.
    for (UFindGroupDef* p_group : m_pPage->Groups())
    {
        for (UFindItemDef* p_item : p_group->Items())
            delete p_item;
        delete p_group;
    }
    delete m_pPage;
    m_pPage = nullptr;
}

UFindPageData* UFindDataHolder::GetFindPageData()
{
    if (m_pPage == nullptr)
    {
        // The page has to exist before the build, which returns at once on a null page. It is kept
        // even if nothing could be filled in, so later calls do not try again.
        m_pPage = new UFindPageData();
        BuildFindPageData();
    }
    return m_pPage;
}

// Appends to the page without emptying it; a second direct call would add the same groups again.
void UFindDataHolder::BuildFindPageData()
{
    if (m_pTemplate == nullptr || m_pPage == nullptr)
        return;
    const std::string str_template_id = m_pTemplate->GetId();
    const auto* p_group_ids = AskPresetService<const std::vector<UGUID>>(kMsgTemplateFindGroups, str_template_id.c_str());
    // Without a group list the build stops here, so the score group is not added either.
    if (p_group_ids == nullptr)
        return;
    for (const UGUID& group_id : *p_group_ids)
    {
        const auto* p_stored_group = AskPresetService<const UMeasFindGroupDef>(kMsgFindGroup, &group_id);
        // An id without a stored definition is skipped, and the remaining groups are still built.
        // Items are treated the same way below.
        if (p_stored_group == nullptr)
            continue;
        auto* p_group = new UFindGroupDef();
        p_group->SetId(p_stored_group->m_Data.guidId);
        p_group->SetCaption(Translate(p_stored_group->m_Data.strCaption, true));
        const auto* p_item_ids = AskPresetService<const std::vector<UGUID>>(kMsgGroupItems, &group_id);
        if (p_item_ids != nullptr)
            for (const UGUID& item_id : *p_item_ids)
            {
                const auto* p_stored = AskPresetService<const UMeasFindItemDef>(kMsgFindItem, &item_id);
                if (p_stored == nullptr)
                    continue;
                const UMeasFindItemDef::Data& data = p_stored->m_Data;
                // The fetus is set just for items kept per fetus; the tag of an item without sides
                // is derived from this qualifier further down.
                UMeasQualifier qualifier;
                if (data.bHasMultiFetus)
                    qualifier.SetValueByCategory(QUAL_FETUS, m_nCurFetus);
                const std::string str_caption = Translate(data.strCaption, true);
                // Captures by reference and is used only within this pass of the loop. Both sides
                // of a finding share the id, region and values and differ in caption and tag.
                auto make_item = [&](const std::string& str_item_caption, const char* sz_tag) {
                    auto* p_item = new UFindItemDef();
                    p_item->SetCaption(str_item_caption);
                    p_item->SetTag(sz_tag);
                    p_item->SetId(data.guidId);
                    p_item->SetAppRegion(data.nRegion);
                    SplitFindItemValues(data.strValue, "\n", p_item->Values());
                    p_group->Items().push_back(p_item);
                };
                // A sided finding becomes two items, right before left, and its tag names the side
                // even if it is also kept per fetus.
                if (data.bHasLeftRight)
                {
                    make_item(str_caption + "(" + Translate("Right", false) + ")", "right");
                    make_item(str_caption + "(" + Translate("Left", false) + ")", "left");
                }
                else
                    make_item(str_caption, qualifier.GetValueByCategory(QUAL_FETUS) != -1 ? "hasfetus" : "");
            }
        // A group that got no items is dropped, so the builder adds no empty group from the find
        // tables.
        if (p_group->Items().empty())
            delete p_group;
        else
            m_pPage->Groups().push_back(p_group);
    }
    if (m_pTemplate->IsObReportTemplate())
        AddFetusScoreGroup();
}

// Puts the group after those already on the page, which is why the build calls it last.
void UFindDataHolder::AddFetusScoreGroup()
{
    if (m_pPage == nullptr)
        return;
    auto* p_group = new UFindGroupDef();
    p_group->SetCaption(Translate("Fetus Score", false));
    p_group->SetGroupKind(1);
    std::vector<int> vec_items;
    UObMeasDefToolV2::FillFetusScoreItem(vec_items);
    for (int n_item : vec_items)
    {
        auto* p_item = new UFindItemDef();
        const char* sz_caption = UFBPDataHandler::GetFetusScoreString(n_item);
        // Assigning a null pointer to a std::string is undefined, so a missing caption becomes an
        // empty one.
        p_item->SetCaption(sz_caption != nullptr ? sz_caption : "");
        p_item->SetItemId(n_item);
        p_item->SetTag("hasfetus");
        // The user can choose from the listed values but not type one.
        p_item->SetCanInput(false);
        // The total keeps an empty value list; the other items offer blank, 0 and 2.
        if (n_item != kTotalScoreItem)
            p_item->Values() = {"", "0", "2"};
        p_group->Items().push_back(p_item);
    }
    m_pPage->Groups().push_back(p_group);
}
