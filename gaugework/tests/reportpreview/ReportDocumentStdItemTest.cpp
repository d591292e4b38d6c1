// The "StdMeasItem" element: the attributes of every item type, the value
// and result items, the unit, and the obstetric and paediatric variants.

#include "RecordingReportDataProvider.h"
#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "UMeasDBData.h"
#include "UMeasQualifier.h"
#include "UMeasReportDataAnalyze.h"
#include "UReportMeasItem.h"
#include "UXmlNameNodeMap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds measurement items by hand, passes them to AnalyzeStdMeasItem and checks the XML element
// that results. StdItem makes an item with telltale texts, and QualifierWith adds a location or
// fetus. One test writes a list of items into a single document and compares it with a golden
// file. The others read chosen attributes back through the fixture's Attributes helper, because
// pack type, display switches and z-score flags decide which attributes appear. The analyser keeps
// those switches between calls, so a test sets them before the call that depends on them.
constexpr int32_t kLengthItem = 9690301;
constexpr int32_t kWidthItem = 9690302;

// nIndex counts from 0, as the store does; the view data count from 1.
struct StdResult
{
    int32_t nItem;
    int32_t nIndex;
    int32_t nEdited;
    float fValue;
};

// The final value carries the type number, such as "final2" for type 2, so the output shows which
// item it came from. The method display flag starts off, and a test that wants methods shown turns
// it on afterwards. With no results given, the item has its texts but no measured values.
std::unique_ptr<UReportMeasItem> StdItem(int32_t n_type, int32_t n_id, const std::string& str_caption,
                                         int32_t n_max_saves = 1, const std::vector<StdResult>& vec_results = {})
{
    auto p_item = std::make_unique<UReportMeasItem>(n_id);
    p_item->SetItemType(n_type);
    p_item->SetCaption(str_caption);
    p_item->SetMaxSaveTimes(n_max_saves);
    p_item->SetFinalValue("final" + std::to_string(n_type));
    p_item->SetMethodDisplayFlag(false);
    for (const StdResult& r : vec_results)
    {
        UMeasDBData data;
        data.SetItemId(r.nItem);
        data.SetIndex(r.nIndex);
        data.SetEdited(r.nEdited);
        data.SetUnit(3001);
        data.SetValidFlag(2);
        // The text is 100 above the number, so 3.5 becomes "103.500000". A value taken from this
        // text can thus be told from the 3.5 a test saves in the store.
        data.SetValueStr(std::to_string(r.fValue + 100.0F));
        p_item->SetResultItem(data);
    }
    return p_item;
}

// Returns a raw pointer that the tests hand straight to SetMeasQualifier and do not delete
// themselves.
UMeasQualifier* QualifierWith(UQualifierCategory category, int n_value)
{
    auto* p_qualifier = new UMeasQualifier();
    p_qualifier->SetValueByCategory(category, n_value);
    return p_qualifier;
}

class ReportDocumentStdItemTest : public reportfilter_test::ReportFilterFixture
{
protected:
    // The attributes of the one "StdMeasItem" the analyser appends.
    std::map<std::string, std::string> Attributes(UMeasReportDataAnalyze& analyser, UReportMeasItem& item,
                                                  const std::vector<std::string>& vec_names)
    {
        std::map<std::string, std::string> map_values;
        UXMLWriter writer;
        UXmlDocument* p_doc = writer.CreateDocument();
        UXmlElement* p_root = p_doc->CreateElement("root");
        // A failed expectation does not stop the helper, so the element may be null below. The
        // attribute list is then null too, and each requested name reads "(none)".
        EXPECT_TRUE(analyser.AnalyzeStdMeasItem(p_doc, &item, p_root));
        UXmlElement* p_element = p_root->GetFirstElementChild();
        std::map<std::string, std::string> map_all;
        UXmlNameNodeMap* p_attributes = p_element != nullptr ? p_element->GetAttributes() : nullptr;
        for (uint64_t i = 0; p_attributes != nullptr && i < p_attributes->GetLength(); ++i)
            map_all[p_attributes->Item(i)->GetNodeName()] = p_attributes->Item(i)->GetNodeValue();
        // "(none)" means that the attribute is absent, which differs from an attribute present
        // with an empty value. Tests rely on the difference.
        for (const std::string& str_name : vec_names)
            map_values[str_name] = map_all.count(str_name) != 0 ? map_all[str_name] : std::string("(none)");
        // The root was never appended to the document, so it is deleted separately.
        delete p_root;
        delete p_doc;
        return map_values;
    }
};

TEST_F(ReportDocumentStdItemTest, EveryItemTypeMatchesTheGoldenDocument)
{
    // These three saves match the first item's results by index and number; only the result texts
    // differ, by the added 100.
    Save(kLengthItem, 3.5F, 0);
    Save(kLengthItem, 4.25F, 1);
    Save(kLengthItem, 5.0F, 2);
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    std::vector<std::unique_ptr<UReportMeasItem>> vec_items;
    vec_items.push_back(StdItem(2, kLengthItem, "Length", 3,
                                {{kLengthItem, 0, 0, 3.5F}, {kLengthItem, 1, 1, 4.25F}, {kLengthItem, 2, 0, 5.0F}}));
    vec_items.back()->SetMeasQualifier(QualifierWith(QUAL_LOC, 1));
    vec_items.back()->SetMeasMeanMethod(1);
    vec_items.push_back(StdItem(3, kWidthItem, "GA item"));
    vec_items.back()->SetFormula("Hadlock");
    vec_items.back()->SetGA("20w1d");
    vec_items.back()->SetPercent("50%");
    vec_items.back()->SetIsAVGGAItem("0");
    vec_items.back()->SetSD("1.2");
    vec_items.push_back(StdItem(6, kLengthItem, "Ratio", 1, {{kLengthItem, 0, 0, 3.5F}}));
    vec_items.back()->SetFormula("F6");
    vec_items.back()->SetSD("SD6");
    // Allows three saves but brings no result, so the golden file also covers an item with nothing
    // measured.
    vec_items.push_back(StdItem(9, kWidthItem, "Calc", 3));
    vec_items.back()->SetMeasMeanMethod(0);
    vec_items.push_back(StdItem(3, kWidthItem, "GA methods"));
    vec_items.back()->SetMethodDisplayFlag(true);
    vec_items.back()->SetMeasMeanMethod(3);
    vec_items.push_back(StdItem(11, kWidthItem, "Avg GA", 1));
    vec_items.back()->SetMeasMeanMethod(2);
    vec_items.back()->SetFormula("F11");
    vec_items.back()->SetGA("GA11");
    vec_items.back()->SetIsAVGGAItem("1");
    vec_items.push_back(StdItem(12, kWidthItem, "Text"));
    vec_items.push_back(StdItem(7, 1000000000, "Other"));
    // A result of an item the definitions do not know: no unit.
    vec_items.push_back(StdItem(2, 12345, "Unknown", 1, {{12345, 0, 0, 1.0F}}));
    const std::string str_text =
        report_document::WriteCanonical(m_folder.File("std.xml"), [&](UXmlDocument* p_doc, UXmlElement* p_root) {
            // All items go into one root, so their order in the vector is the order of the
            // elements in the golden file. Adding or moving an item means changing that file.
            for (auto& p_item : vec_items)
                EXPECT_TRUE(analyser.AnalyzeStdMeasItem(p_doc, p_item.get(), p_root));
        });
    EXPECT_EQ(str_text, report_document::Golden("std-items.xml"));
}

TEST_F(ReportDocumentStdItemTest, ObAndPaediatricVariantsChooseTheirFormat)
{
    struct Case
    {
        const char* szName;
        int32_t nPack;
        int32_t nType;
        bool bObZ;
        bool bPedZ;
        bool bDisplayParam;
        bool bAllFetus;
        // The keys also choose which attributes are read, so a case checks these alone; "(none)"
        // demands absence.
        std::map<std::string, std::string> mapExpected;
    };
    // The three type 3 cases of pack 7 show how the switches act together: with parameters not
    // displayed the format is 16, with parameters and all fetuses it is 4, and with parameters
    // alone it is 1.
    const std::vector<Case> cases = {
        {"ob z-scores win over paediatric", 7, 2, true, true, false, false,
         {{"FormatType", "9"}, {"SpecialItemType", "3"}, {"FLZScore", "fl"}, {"PedZScore", "(none)"}}},
        {"ob z-scores in the fetus list", 7, 5, true, false, true, true, {{"FormatType", "10"}, {"GAZScore", "ga"}}},
        {"paediatric z-score", 18, 5, false, true, false, false,
         {{"FormatType", "8"}, {"SpecialItemType", "2"}, {"PedZScore", "ped"}, {"FLZScore", "(none)"}}},
        {"paediatric z-score ignored for ob", 7, 2, false, true, false, false,
         {{"FormatType", "3"}, {"SpecialItemType", "1"}, {"PedZScore", "(none)"}}},
        {"ob GA item, values not listed", 7, 3, false, false, false, true, {{"FormatType", "16"}}},
        {"ob GA item in the fetus list", 7, 3, false, false, true, true, {{"FormatType", "4"}}},
        {"ob GA item listed", 7, 3, false, false, true, false, {{"FormatType", "1"}}},
        {"GA item elsewhere", 18, 3, false, false, false, false, {{"FormatType", "1"}, {"Methods", "(none)"}}},
        {"ratio in the fetus list", 7, 6, false, false, true, true, {{"FormatType", "6"}}},
        {"avg GA listed for one fetus", 7, 11, false, false, true, false, {{"FormatType", "5"}}},
    };
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("OB", 1, 7, 0), 2));
    for (const Case& c : cases)
    {
        // The analyser is shared by the cases, so all three settings are written on each pass;
        // otherwise one case would inherit those of the case before.
        analyser.SetPackType(static_cast<MEAS_PACK_TYPE>(c.nPack));
        analyser.SetDisplayParam(c.bDisplayParam);
        analyser.SetDisplayAllFetus(c.bAllFetus);
        std::unique_ptr<UReportMeasItem> p_item = StdItem(c.nType, kLengthItem, "Item");
        p_item->SetHasOBZScore(c.bObZ);
        p_item->SetHasPedCardiZScore(c.bPedZ);
        // The texts are set whatever the flags say. A missing PedZScore therefore comes from the
        // flags or the pack type, not from an empty text.
        p_item->SetZScoreFL("fl");
        p_item->SetZScoreBPD("bpd");
        p_item->SetZScoreGA("ga");
        p_item->SetCardiPedZScore("ped");
        std::vector<std::string> vec_names;
        for (const auto& [str_name, str_value] : c.mapExpected)
            vec_names.push_back(str_name);
        EXPECT_EQ(Attributes(analyser, *p_item, vec_names), c.mapExpected) << c.szName;
    }
}

TEST_F(ReportDocumentStdItemTest, FetusIndexOnlyForObWithAFetusQualifier)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("OB", 1, 7, 0), 2));
    std::unique_ptr<UReportMeasItem> p_item = StdItem(2, kLengthItem, "Item");
    p_item->SetMeasQualifier(QualifierWith(QUAL_FETUS, 2));
    // The template is already obstetric here, yet no index is written until the pack type is set
    // to 7. Fetus 2 then reads "B".
    EXPECT_EQ(Attributes(analyser, *p_item, {"FetusIndex"})["FetusIndex"], "(none)");
    analyser.SetPackType(static_cast<MEAS_PACK_TYPE>(7));
    EXPECT_EQ(Attributes(analyser, *p_item, {"FetusIndex"})["FetusIndex"], "B");
    std::unique_ptr<UReportMeasItem> p_plain = StdItem(2, kLengthItem, "Item");
    // Without a qualifier FetusIndex is absent, while Property is still written, with an empty
    // value.
    EXPECT_EQ(Attributes(analyser, *p_plain, {"FetusIndex", "Property"}),
              (std::map<std::string, std::string>{{"FetusIndex", "(none)"}, {"Property", ""}}));
}

TEST_F(ReportDocumentStdItemTest, MissingDocumentOrParentAppendsNothing)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    std::unique_ptr<UReportMeasItem> p_item = StdItem(2, kLengthItem, "Item");
    UXMLWriter writer;
    UXmlDocument* p_doc = writer.CreateDocument();
    // Each call leaves out one argument and keeps the other valid, so the two checks are tested
    // apart. In the second call the document itself serves as the parent.
    EXPECT_FALSE(analyser.AnalyzeStdMeasItem(p_doc, p_item.get(), nullptr));
    EXPECT_FALSE(analyser.AnalyzeStdMeasItem(nullptr, p_item.get(), p_doc));
    delete p_doc;
}
} // namespace
