// The export of the QA results: one CSV file (UTF-8 with a byte-order mark,
// CR LF line ends, for spreadsheets) with one block per QA item, its lines
// ordered by QA channel.

#include "UMeasAurelMSCQAMsgProcessor.h"

#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UFsObj.h"
#include "UMeasAurelMSCQAController.h"
#include "UMeasControllerTravelFunctor.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UPartContainer.h"
#include "UObject.h"
#include "USelectionPromptManager.h"
#include "UStrConvertor.h"
#include "USysTimer.h"
#include "UTreeNodeTest.h"
#include "UUnitConverter.h"
#include "NLSTranslate.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>

namespace
{
// Collects the results held by the QA measurement controllers into text records and writes them as
// blocks of comma-separated lines. ExportQAResult drives it: CollectQAResults has the controller
// tree walked and converts values to text, and the processor's manual distance records join by
// pointer. The section table then sets the order of blocks, their columns and headers, while
// GetItemRecords puts an item's records in channel order. The last block merges two region items,
// line by line. ExportResults owns the records made from controllers and deletes them; the manual
// ones stay with the processor.
constexpr int kExportManagerId = 2471;
constexpr int kExportMsgWalkTree = 26157;
constexpr int32_t kExportManualDistance = 132924;
constexpr int32_t kExportRegion1 = 132921;
constexpr int32_t kExportRegion2 = 132922;
// Doubles as a marker: ValueText writes it for an unusable value and WriteMergedRoiLines compares
// against it to fall back to the other region, so both must keep using this one constant.
constexpr const char* kNoValue = "--";
constexpr const char* kLineEnd = "\r\n";
constexpr char kSuperscriptTwo = 0x1A;

std::string Translated(const char* sz_key)
{
    // The translation call is handed a modifiable copy of the key; a null answer falls back to the
    // key itself, so a title or header is still written.
    std::string str_key = sz_key;
    const char* sz_text = NLSTranslate(str_key.data());
    return sz_text != nullptr ? sz_text : sz_key;
}

// A section of the file: the item, its title, its result ids in column
// order and the header written from the unit names.
struct ExportSection
{
    int32_t nItemId;
    // Title and header are functions, not stored strings, so translation happens at each export
    // and not once when the static table is built. They are plain function pointers, so the
    // lambdas in the table cannot capture anything.
    std::string (*fnTitle)();
    // The position in this list ties everything together: id i supplies column i after the channel
    // number, and its unit reaches fnHeader as units[i]. Reordering ids means reordering the
    // header text too.
    std::vector<int> vecResultIds;
    std::string (*fnHeader)(const std::vector<std::string>& units);
};

// Shared by the two ratio items that list the same six ids. It reads u[0] to u[3], so the unit
// list must have at least four entries; the two ratio columns show no unit. With units %, mm2, %,
// mm2 and Area untranslated it gives ",p-VD(%),Area(mm2),c-VD(%),Area(mm2),VDR(p/c),VDR(c/p)". The
// leading comma leaves the channel column without a heading.
std::string RatioHeader(const std::vector<std::string>& u)
{
    return ",p-VD(" + u[0] + ")," + Translated("Area") + "(" + u[1] + "),c-VD(" + u[2] + ")," + Translated("Area") +
           "(" + u[3] + "),VDR(p/c),VDR(c/p)";
}

// The order here is the order of blocks in the file. The region block must stay last, because
// ExportQAResult recognises it by position and only then fetches the second region's records; that
// second item therefore has no entry of its own.
const std::vector<ExportSection>& Sections()
{
    static const std::vector<ExportSection> s_sections{
        {132923, [] { return Translated("Distance") + "(" + Translated("Auto") + ")"; },
         {132929, 132928, 132930},
         [](const std::vector<std::string>& u) {
             return "," + Translated("min_diam") + "(" + u[0] + ")," + Translated("max_diam") + "(" + u[1] + ")," +
                    Translated("ave_diam") + "(" + u[2] + ")";
         }},
        {kExportManualDistance, [] { return Translated("Distance") + "(" + Translated("Manual#01") + ")"; },
         {132932},
         [](const std::vector<std::string>& u) { return "," + Translated("Dist") + "(" + u[0] + ")"; }},
        {132925, [] { return Translated("VD"); },
         {132933, 132934},
         [](const std::vector<std::string>& u) {
             return "," + Translated("VD") + "(" + u[0] + ")," + Translated("Area") + "(" + u[1] + ")";
         }},
        {132926, [] { return std::string("VD Ratio-Fix"); }, {132936, 132937, 132938, 132939, 132940, 132941},
         RatioHeader},
        {132927, [] { return std::string("VD Ratio-Shell"); }, {132936, 132937, 132938, 132939, 132940, 132941},
         RatioHeader},
        {kExportRegion1, [] { return std::string("VD Ratio-Free"); }, {132942, 132943, 132946, 132947, 132944, 132945},
         [](const std::vector<std::string>& u) {
             // The ids of this section are deliberately not ascending: 132946 and 132947 come
             // before 132944 and 132945, so that both regions' density and area columns stand
             // ahead of the two ratios.
             return ",roi1-VD(" + u[0] + "),roi1-Area(" + u[1] + "),roi2-VD(" + u[2] + "),roi2-Area(" + u[3] +
                    "),VDR(VD1/VD2),VDR(VD2/VD1)";
         }},
    };
    return s_sections;
}

// The text of a result: converted to its item's user unit with seven
// decimals, or "--" when there is no usable value.
std::string ValueText(const UUnivMeasData& data)
{
    if (!data.m_bValid || data.m_vecData.empty())
    {
        return kNoValue;
    }
    // The definition is looked up by the result's own item id, not by the measurement's id, since
    // one measurement carries several results with different units. Only the first data element is
    // exported.
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(data.m_nItemId);
    const UResultDataItem& value = data.m_vecData.front();
    // The validity check takes the raw value with its original unit, so it has to come before the
    // conversion.
    if (p_item == nullptr || p_item->GetDataValidFlag(value.m_value.fValue, value.m_nUnit) != 2)
    {
        return kNoValue;
    }
    // The target is the same user unit that UserUnitName puts in the header, which keeps numbers
    // and headings in agreement.
    const float f_converted = UUnitConverter::Convert(value.m_nUnit, value.m_value.fValue, p_item->GetUserUnit());
    return UStrConvertor::fToChar2(f_converted, 7);
}

// The name of the user unit of a result, as the header shows it; false
// for a result without an item definition.
bool UserUnitName(int n_id, std::string& str_name)
{
    str_name.clear();
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_id);
    if (p_item == nullptr)
    {
        return false;
    }
    const char* sz_name = UUnitConverter::GetUnitName(p_item->GetUserUnit());
    str_name = sz_name != nullptr ? sz_name : "";
    // The framework writes a squared unit with its own superscript two.
    if (const size_t n_pos = str_name.rfind(kSuperscriptTwo); n_pos != std::string::npos)
    {
        // For example "mm" followed by the special character becomes "mm2". Anything after that
        // character is dropped.
        str_name = str_name.substr(0, n_pos) + "2";
    }
    return true;
}

// Whether the item has any record, ordered or not.
bool HoldsRecords(const UMeasAurelMSCQAMsgProcessor::ExportResults& results, int32_t n_item_id)
{
    // Separates an item with nothing to export from one whose records GetItemRecords refused, as
    // that method answers false for both.
    const auto it = results.mapControllerResults.find(n_item_id);
    const auto it_manual = results.mapManualDists.find(n_item_id);
    return (it != results.mapControllerResults.end() && !it->second.empty()) ||
           (it_manual != results.mapManualDists.end() && !it_manual->second.empty());
}

// Gives a pointer into the record, valid only while the record lives. Null means no record or no
// entry for the id, which differs from an entry holding "--", where a result was listed but had no
// usable value.
const std::string* TextOf(const UMeasAurelMSCQAExportRecord* p_record, int n_id)
{
    if (p_record == nullptr)
    {
        return nullptr;
    }
    const auto it = p_record->values.find(n_id);
    return it != p_record->values.end() ? &it->second : nullptr;
}
} // namespace

// Frees only the controller records. The manual map holds pointers from the processor's own set,
// so deleting them here would leave that set dangling.
UMeasAurelMSCQAMsgProcessor::ExportResults::~ExportResults()
{
    for (auto& [n_item, set_records] : mapControllerResults)
    {
        for (UMeasAurelMSCQAExportRecord* p_record : set_records)
        {
            delete p_record;
        }
    }
}

void UMeasAurelMSCQAMsgProcessor::CollectQAResults(ExportResults& results)
{
    // Ordered by address as the records are: a set per item.
    std::map<int32_t, std::set<UMeasAurelMSCQAController*>> map_collected;
    UMeasControllerTravelFunctor collector(
        [&map_collected](UObjectData* p_node) {
            // The walk visits nodes of other kinds as well, so the cast result is tested for null
            // before use. Controllers that answer true to IsTakeParamOnFinish are left out.
            auto* p_controller = tree_node_test::AsController<UMeasAurelMSCQAController>(p_node);
            if (p_controller != nullptr && UMeasDefFacade::IsAurelMSCQAMeasOp(p_controller->GetMeasId()) &&
                !p_controller->IsTakeParamOnFinish())
            {
                map_collected[p_controller->GetMeasId()].insert(p_controller);
            }
            return false;
        },
        nullptr);
    // This method is static and has no object of its own to send from, so a temporary one does it.
    // The message must be synchronous: it carries the address of the local collector, which fills
    // map_collected during the call, and the code below reads that map at once.
    UObject asker(nullptr, 0);
    asker.SendSyncMessage(kExportManagerId, kExportMsgWalkTree, 0,
                          static_cast<long long>(reinterpret_cast<intptr_t>(&collector)));
    // The records are raw pointers, so they are deleted before the map is cleared; this lets a
    // caller pass in a results object that was filled before.
    for (auto& [n_item, set_records] : results.mapControllerResults)
    {
        for (UMeasAurelMSCQAExportRecord* p_record : set_records)
        {
            delete p_record;
        }
    }
    results.mapControllerResults.clear();
    for (const auto& [n_item, set_controllers] : map_collected)
    {
        for (UMeasAurelMSCQAController* p_controller : set_controllers)
        {
            const std::vector<UUnivMeasData>& vec_data = p_controller->GetResult();
            // Skipping here, before the map is indexed, means an item gets a key only together
            // with its first record. ExportQAResult relies on that when it takes an empty map to
            // mean no results.
            if (vec_data.empty())
            {
                continue;
            }
            auto* p_record = new UMeasAurelMSCQAExportRecord();
            p_record->measItemId = n_item;
            p_record->chanelIndex = p_controller->GetChanIndex();
            results.mapControllerResults[n_item].insert(p_record);
            // What the table lists and nothing else: a result kept but not
            // listed is not this measurement's (a free ratio's first region
            // keeps ratios worked out against an earlier second region, a
            // deleted one too), and the merge of the two regions would take
            // it over the second region's own.
            for (const UUnivMeasData& data : p_controller->GetListedResults())
            {
                p_record->values[data.m_nItemId] = ValueText(data);
            }
        }
    }
}

bool UMeasAurelMSCQAMsgProcessor::GetItemRecords(const ExportResults& results, int32_t n_item_id,
                                                 std::vector<UMeasAurelMSCQAExportRecord*>& vec_out)
{
    vec_out.clear();
    const RecordSet* p_set = nullptr;
    // Controller results take precedence: the manual records are looked at only when the item has
    // no entry among the controller results.
    if (const auto it = results.mapControllerResults.find(n_item_id); it != results.mapControllerResults.end())
    {
        p_set = &it->second;
    }
    else if (const auto it_manual = results.mapManualDists.find(n_item_id); it_manual != results.mapManualDists.end())
    {
        p_set = &it_manual->second;
    }
    if (p_set == nullptr || p_set->empty())
    {
        return false;
    }
    // Starting at -1 makes the channel loop below run zero times when no record has a channel of 0
    // or more.
    int32_t n_highest = -1;
    for (const UMeasAurelMSCQAExportRecord* p_record : *p_set)
    {
        n_highest = std::max(n_highest, p_record->chanelIndex);
    }
    // The sets are ordered by address, so channel order is built here by taking the first record
    // found for each channel from 0 up. Channels without a record are passed over.
    for (int32_t n_chan = 0; n_chan <= n_highest; ++n_chan)
    {
        for (UMeasAurelMSCQAExportRecord* p_record : *p_set)
        {
            if (p_record->chanelIndex == n_chan)
            {
                vec_out.push_back(p_record);
                break;
            }
        }
    }
    // The counts differ when two records share a channel or one has a negative channel. Channels 2
    // and 0 give two entries in the order 0, 2 and true; channels 1 and 1 give one entry for two
    // records and false.
    const bool ret = vec_out.size() == p_set->size();
    ZUF_ASSERT_MSG(ret, "Export data convert failed!!!");
    return ret;
}

bool UMeasAurelMSCQAMsgProcessor::GetUnitNameByUserDef(const std::vector<int>& resultIds,
                                                       std::vector<std::string>& unitNames)
{
    unitNames.clear();
    for (int n_id : resultIds)
    {
        std::string str_name;
        if (UserUnitName(n_id, str_name))
        {
            unitNames.push_back(str_name);
        }
    }
    // Ids without a definition are skipped above, so on false the names no longer line up with the
    // ids and must not be used by position.
    return unitNames.size() == resultIds.size();
}

std::vector<std::string> UMeasAurelMSCQAMsgProcessor::ColumnUnitNames(const std::vector<int>& resultIds)
{
    std::vector<std::string> vec_units;
    if (GetUnitNameByUserDef(resultIds, vec_units))
    {
        return vec_units;
    }
    UException::Assert("GetUnitNameByUserDef( resultIds, unitNames )", "", __FILE__, __LINE__);
    // A result without an item definition keeps its column, with an empty
    // unit, so that the units after it stay over their own columns.
    vec_units.assign(resultIds.size(), std::string());
    // If the second of three ids has no definition, the short list would hold two names and the
    // third unit would sit over the second column; this pass gives first unit, empty, third unit.
    // The result has one entry per id, which the header functions need because they index it
    // directly.
    for (size_t i = 0; i < resultIds.size(); ++i)
    {
        UserUnitName(resultIds[i], vec_units[i]);
    }
    return vec_units;
}

// A line begins with the channel number, followed by the texts in the order of vec_ids. The
// records are written in the order given, so the caller sorts them first.
void UMeasAurelMSCQAMsgProcessor::WriteRecordLines(std::ostream& out, const std::vector<int>& vec_ids,
                                                   const std::vector<UMeasAurelMSCQAExportRecord*>& vec_records)
{
    for (const UMeasAurelMSCQAExportRecord* p_record : vec_records)
    {
        out << p_record->chanelIndex;
        for (int n_id : vec_ids)
        {
            const std::string* p_text = TextOf(p_record, n_id);
            ZUF_ASSERT_MSG(p_text != nullptr, "Export data incomplete!!!");
            if (p_text != nullptr)
            {
                out << "," << *p_text;
            }
        }
        out << kLineEnd;
    }
}

// Merges two lists that must both be in ascending channel order, as GetItemRecords leaves them.
// Channels 0, 2 in the first and 1, 2 in the second give three lines: 0 from the first, 1 from the
// second, and 2 from both.
void UMeasAurelMSCQAMsgProcessor::WriteMergedRoiLines(std::ostream& out, const std::vector<int>& vec_ids,
                                                      const std::vector<UMeasAurelMSCQAExportRecord*>& vec_roi1,
                                                      const std::vector<UMeasAurelMSCQAExportRecord*>& vec_roi2)
{
    size_t i = 0;
    size_t j = 0;
    while (i < vec_roi1.size() || j < vec_roi2.size())
    {
        const UMeasAurelMSCQAExportRecord* pData1 = i < vec_roi1.size() ? vec_roi1[i] : nullptr;
        const UMeasAurelMSCQAExportRecord* pData2 = j < vec_roi2.size() ? vec_roi2[j] : nullptr;
        if (pData1 != nullptr && pData2 != nullptr && pData1->chanelIndex != pData2->chanelIndex)
        {
            // Not a pair: the smaller channel goes alone.
            if (pData1->chanelIndex < pData2->chanelIndex)
            {
                pData2 = nullptr;
            }
            else
            {
                pData1 = nullptr;
            }
        }
        if (pData1 != nullptr && pData2 != nullptr)
        {
            ZUF_ASSERT_MSG((pData1->chanelIndex == pData2->chanelIndex), "Export data's chanel must equal!!!");
        }
        // Only a record used on this line moves its index on; one set aside above is fetched again
        // on the next turn. The loop condition leaves at least one record non-null, so every turn
        // advances and the channel can be read from one of them.
        i += pData1 != nullptr ? 1 : 0;
        j += pData2 != nullptr ? 1 : 0;
        out << (pData1 != nullptr ? pData1->chanelIndex : pData2->chanelIndex);
        for (int n_id : vec_ids)
        {
            const std::string* p_text1 = TextOf(pData1, n_id);
            const std::string* p_text2 = TextOf(pData2, n_id);
            // The first region's text wins unless it is missing or "--". With "--" in the first
            // and 0.7 in the second, 0.7 is written; with neither present the column still gets
            // "--", so later columns keep their place.
            if (p_text1 != nullptr && *p_text1 != kNoValue)
            {
                out << "," << *p_text1;
            }
            else if (p_text2 != nullptr)
            {
                out << "," << *p_text2;
            }
            else
            {
                out << "," << kNoValue;
            }
        }
        out << kLineEnd;
    }
}

// The early returns give false without a message; the success and failure boxes appear only once
// the file has been opened.
bool UMeasAurelMSCQAMsgProcessor::ExportQAResult(std::string str_folder)
{
    ExportResults results;
    CollectQAResults(results);
    if (!m_setManualDistRecords.empty())
    {
        // Copies the set of pointers, not the records, so the processor must keep its manual
        // records alive until the export ends.
        results.mapManualDists[kExportManualDistance] = m_setManualDistRecords;
    }
    if (results.mapControllerResults.empty() && results.mapManualDists.empty())
    {
        return false;
    }
    // The folder comes from the QA program: only an existing folder is
    // written into.
    UFsObj fs;
    if (str_folder.empty() || !fs.IsDirExist(str_folder.c_str()))
    {
        return false;
    }
    const UDateTime now = USysTimer::CurrentDateTime();
    std::ostringstream name;
    // The name is precise to the second, and the file is opened with truncation, so a second
    // export into the same folder within that second replaces the first.
    name << "SR_VAVE_QA_" << now.Year() << "_" << now.Month() << "_" << now.Day() << "_" << now.Hour() << "_"
         << now.Minute() << "_" << now.Second() << ".csv";
    std::string str_path = str_folder;
    // Reading the last character relies on the check above having turned away an empty folder
    // name.
    if (str_path.back() != '/')
    {
        str_path += '/';
    }
    str_path += name.str();
    char* sz_transferred = nullptr;
    if (UPartContainer::instance()->TransferPath(str_path.c_str(), &sz_transferred))
    {
        // The transferred path is an array that this method has to release; it is copied into the
        // string first. When the call answers false the path is used as built.
        str_path = sz_transferred;
        delete[] sz_transferred;
    }
    // Binary mode keeps the written CR LF as it is; text mode on Windows would expand the LF again
    // and give CR CR LF.
    std::ofstream out(str_path, std::ios::binary | std::ios::trunc);
    if (!out.is_open())
    {
        return false;
    }
    out << "\xEF\xBB\xBF";
    bool b_written = false;
    // A section whose records cannot be ordered (two on one channel) is
    // left out: then the file does not hold every result.
    bool b_skipped = false;
    const std::vector<ExportSection>& vec_sections = Sections();
    for (size_t n_section = 0; n_section < vec_sections.size(); ++n_section)
    {
        const ExportSection& section = vec_sections[n_section];
        const bool b_last = n_section + 1 == vec_sections.size();
        std::vector<UMeasAurelMSCQAExportRecord*> vec_records;
        std::vector<UMeasAurelMSCQAExportRecord*> vec_roi2;
        bool b_has = GetItemRecords(results, section.nItemId, vec_records);
        if (b_last)
        {
            // One region alone is enough for the block, since the merge accepts an empty list on
            // either side.
            const bool b_has2 = GetItemRecords(results, kExportRegion2, vec_roi2);
            b_has = b_has || b_has2;
        }
        if (!b_has)
        {
            // An item that was never measured leaves the file whole; only records that exist but
            // could not be ordered count as skipped.
            b_skipped = b_skipped || HoldsRecords(results, section.nItemId) ||
                        (b_last && HoldsRecords(results, kExportRegion2));
            continue;
        }
        const std::vector<std::string> vec_units = ColumnUnitNames(section.vecResultIds);
        out << section.fnTitle() << kLineEnd << section.fnHeader(vec_units) << kLineEnd;
        if (b_last)
        {
            WriteMergedRoiLines(out, section.vecResultIds, vec_records, vec_roi2);
        }
        else
        {
            WriteRecordLines(out, section.vecResultIds, vec_records);
            out << kLineEnd;
        }
        b_written = true;
    }
    out.flush();
    // Closing comes before the fail test because buffered data may reach the disk only now, and a
    // write error would otherwise go unnoticed.
    out.close();
    // If no section was written the file holds just the byte-order mark, and b_written turns that
    // into a failure.
    const bool b_whole = b_written && !b_skipped && !out.fail();
    if (b_whole)
    {
        ZufMessageBox(Translated("Export finished").c_str(), Translated("Information").c_str());
    }
    else
    {
        // Nothing to write, a section left out, or the disk refused it
        // (full, folder gone).
        ZufWarningBox(Translated("Export Failed").c_str());
    }
    return b_whole;
}
