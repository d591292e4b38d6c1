// The tables and lists of the report beside the group tree: intima-media
// (IMT), quantitative intima-media (RIMT) and QAS tables, the
// emergency-medicine entries and the fertility history.

#include "UReportDataFilterV2.h"

#include "UReportFilterGroupTools.h"

#include "UBaseMeasOpDef.h"
#include "UDBInterface.h"
#include "UEMDefine.h"
#include "UEMReportData.h"
#include "UException.h"
#include "UIVFGraphDataProvider.h"
#include "UMeasBasicUtils.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualInfoWrapper.h"
#include "UReportIMTData.h"
#include "UReportTemplate.h"
#include "UReportViewData.h"
#include "UStrConvertor.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Reads results from the database interface, formats them as text with units, and adds them to
// m_pViewData as tables or lists. The IMT, RIMT and QAS tables share one table class and differ in
// the type set on it; the latter two start with a header row. All of them except the composite
// mean are left out when there is nothing to show. The emergency and fertility parts depend on the
// report template and do nothing for templates of another kind.
constexpr int32_t kIMTTable = 0;
constexpr int32_t kRIMTTable = 1;
constexpr int32_t kQASTable = 2;
constexpr int32_t kLeftSide = 1;
constexpr int32_t kRightSide = 2;

// A number with fixed decimals directly followed by its unit.
std::string Measure(double d_value, int n_decimals, const char* sz_unit)
{
    // No space is put between number and unit, and the number of decimals is chosen by the caller
    // for each column.
    return UStrConvertor::fToChar2(d_value, n_decimals) + sz_unit;
}

// The header is an ordinary data row that holds captions, so it must be added before the value
// rows. Only the four columns used by the RIMT and QAS tables are filled.
UReportQIMTData HeaderRow(const char* sz_mean, const char* sz_sd)
{
    UReportQIMTData row;
    row.m_strName = report_filter_tools::Translate("Vessel");
    row.m_strMean = report_filter_tools::Translate(sz_mean);
    row.m_strSD = report_filter_tools::Translate(sz_sd);
    row.m_strLength = report_filter_tools::Translate("ROI Length");
    return row;
}

// A row of a QAS set: mean and SD in the set's unit, the ROI length in mm.
UReportQIMTData QASRow(const std::string& str_name, const UQASReportMeasItem& set, int n_decimals,
                       const char* sz_unit)
{
    UReportQIMTData row;
    row.m_strName = str_name;
    row.m_strMean = Measure(set.m_fMean, n_decimals, sz_unit);
    row.m_strSD = Measure(set.m_fSD, n_decimals, sz_unit);
    row.m_strLength = Measure(set.m_fROILength, 1, "mm");
    return row;
}

std::string SideWord(int32_t n_side)
{
    // Every value other than 1 reads as "Right", so callers have to pass a real side.
    return report_filter_tools::Translate(n_side == kLeftSide ? "Left" : "Right");
}
} // namespace

// Turns each record, which holds a list of values per sub-item, into one record per measurement,
// so that single measurements can be sorted. In the result each sub-item holds two numbers: the
// value and its position counted from one. With Max {0.8, -1, 0.9} and Mean {0.6, -1, 0.7} the
// result is two records, with positions 1 and 3.
void UReportDataFilterV2::TransformIMTDataForSort(std::vector<UStudyItem<UIMTWorksheetMeasItem>>& vec_items)
{
    // Stored values are non-negative; a missing one reads -1.
    constexpr float kNoValue = -1e-6F;
    std::vector<UStudyItem<UIMTWorksheetMeasItem>> vec_rows;
    for (const UStudyItem<UIMTWorksheetMeasItem>& item : vec_items)
    {
        // The first sub-item sets the number of measurements; a record without sub-items produces
        // no rows.
        const size_t n_count = item.m_vItems.empty() ? 0 : item.m_vItems.front().m_Values.size();
        for (size_t k = 0; k < n_count; ++k)
        {
            UStudyItem<UIMTWorksheetMeasItem> row;
            row.m_nReportItemId = item.m_nReportItemId;
            row.m_strUniqueName = item.m_strUniqueName;
            row.m_nLoc = item.m_nLoc;
            row.m_nAngle = item.m_nAngle;
            row.m_nWall = item.m_nWall;
            bool b_has_value = false;
            for (const UIMTWorksheetMeasItem& sub : item.m_vItems)
            {
                UIMTWorksheetMeasItem copy = sub;
                copy.m_Values.clear();
                // A sub-item with fewer values stays in the row with an empty list, so the
                // sub-items keep their places in every row.
                if (k < sub.m_Values.size())
                {
                    copy.m_Values = {sub.m_Values[k], static_cast<float>(k + 1)};
                    // One real value in any sub-item is enough to keep the row. Zero counts as a
                    // value because the limit lies slightly below it, while -1 does not.
                    b_has_value = b_has_value || sub.m_Values[k] > kNoValue;
                }
                row.m_vItems.push_back(std::move(copy));
            }
            // Dropped rows don't renumber the others, since the position was taken from k before
            // this test.
            if (b_has_value)
                vec_rows.push_back(std::move(row));
        }
    }
    vec_items = std::move(vec_rows);
}

// Adds one row for each stored record, named after the side and, if the operation is known, its
// caption. An empty result leaves the view without this table.
void UReportDataFilterV2::AddIMTTable()
{
    std::vector<UStudyItem<UIMTReportMeasItem>> vec_rows;
    m_pDBInterface->GetIMTReportMeasValue(vec_rows);
    if (vec_rows.empty())
        return;
    auto p_table = std::make_unique<UReportIMTData>();
    p_table->SetCaption(Translate("Average IMT Measurements"));
    p_table->SetIMTType(kIMTTable);
    for (const UStudyItem<UIMTReportMeasItem>& record : vec_rows)
    {
        UReportQIMTData row;
        row.m_strName = SideWord(record.m_nLoc);
        if (const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(record.m_nReportItemId))
            row.m_strName += std::string(" ") + p_op->GetCaption();
        std::pair<std::string, std::string> view;
        GetViewFlagDesc(static_cast<QUAL_ANGLE_ENUM>(record.m_nAngle), view);
        row.m_strView = view.first;
        // The view text is converted in place, after it has been copied into the row.
        UMeasBasicUtils::ConvertToUTF8Str(row.m_strView);
        for (const UIMTReportMeasItem& entry : record.m_vItems)
        {
            if (entry.m_vValues.empty())
                continue;
            // The number shown is the second member of the first value pair.
            const std::string str_value = Measure(entry.m_vValues.front().second, 2, "mm");
            // The column is found by a case-sensitive search in the entry's name, and the first
            // match of Max, Mean and Std decides. An entry with none of these words is ignored,
            // and a column without an entry keeps its default text.
            if (entry.m_strName.find("Max") != std::string::npos)
                row.m_strMax = str_value;
            else if (entry.m_strName.find("Mean") != std::string::npos)
                row.m_strMean = str_value;
            else if (entry.m_strName.find("Std") != std::string::npos)
                row.m_strSD = str_value;
        }
        p_table->AddIMTData(row);
    }
    // The release hands the table over to the view data; until then the smart pointer would free
    // it.
    m_pViewData->AddIMTData(p_table.release());
}

void UReportDataFilterV2::AddCompositMeanIMT()
{
    auto* p_table = new UReportIMTData();
    p_table->SetCaption("Composite Mean IMT");
    p_table->SetIMTType(kIMTTable);
    // The mean is stored as special data with an empty name, because the table caption already
    // says what the value is.
    p_table->AddSpecialData(UIMTSpecialData{std::string(), Measure(m_pDBInterface->GetIMTCompositeMean(), 2, "mm")});
    m_pViewData->AddIMTData(p_table);
}

// Adds a header row and then one row per stored item. The empty check comes first, so a table with
// nothing but a header is not added.
void UReportDataFilterV2::AddQIMTTable()
{
    std::vector<UQIMTReportMeasItem> vec_items;
    m_pDBInterface->GetQIMTValue(vec_items);
    if (vec_items.empty())
        return;
    auto* p_table = new UReportIMTData();
    p_table->SetCaption(Translate("RIMT Measurement"));
    p_table->SetIMTType(kRIMTTable);
    p_table->AddIMTData(HeaderRow("RIMT Mean", "RIMT SD"));
    for (const UQIMTReportMeasItem& item : vec_items)
    {
        UReportQIMTData row;
        row.m_strName = SideWord(item.m_nSide) + " " + Translate("RIMT");
        row.m_strMean = Measure(item.m_fMean, 3, "mm");
        row.m_strSD = Measure(item.m_fSD, 3, "mm");
        row.m_strLength = Measure(item.m_fROILength, 1, "mm");
        p_table->AddIMTData(row);
    }
    m_pViewData->AddIMTData(p_table);
}

// The table gets its header before it is known whether a side has data. If neither side adds rows,
// the table is not released and is freed at the end of the method. The right side is listed before
// the left.
void UReportDataFilterV2::AddQASTable()
{
    auto p_table = std::make_unique<UReportIMTData>();
    p_table->SetCaption(Translate("QAS Measurement"));
    p_table->SetIMTType(kQASTable);
    p_table->AddIMTData(HeaderRow("QAS Mean", "QAS SD"));
    bool b_any = false;
    for (const int32_t n_side : {kRightSide, kLeftSide})
    {
        UMeasQualifier side;
        side.SetValueByCategory(QUAL_LOC, n_side);
        if (AddQASMeasDataSide(p_table.get(), &side))
            b_any = true;
    }
    if (b_any)
        m_pViewData->AddIMTData(p_table.release());
}

// Adds the rows and special entries of one side and reports whether it added anything. The
// diameter decides: if it is not complete, the displacement, stiffness and pulse-wave values of
// that side are not even read.
bool UReportDataFilterV2::AddQASMeasDataSide(UReportIMTData* p_table, UMeasQualifier* p_side)
{
    UQASReportMeasItem diameter;
    m_pDBInterface->GetQASDiameterValue(diameter, p_side);
    if (!diameter.m_bComplete)
        return false;
    const char* sz_side = UMeasQualInfoWrapper::GetQualValueCaption(QUAL_LOC, p_side->GetLocationQualifier());
    // The side's caption goes in brackets after each name; without a caption the brackets stay
    // empty.
    const std::string str_side = std::string("(") + (sz_side != nullptr ? sz_side : "") + ")";

    p_table->AddIMTData(QASRow(Translate("QAS Diameter") + str_side, diameter, 3, "mm"));

    UQASReportMeasItem displacement;
    m_pDBInterface->GetQASDispValue(displacement, p_side);
    // The displacement is optional. It is shown in whole micrometres, while the diameter above is
    // in millimetres with three decimals.
    if (displacement.m_bComplete)
        p_table->AddIMTData(QASRow(Translate("QAS Displacement") + str_side, displacement, 0, "um"));
    // The stored texts of the side's stiffness coefficient and pulse-wave
    // velocity, each as a routine value when there is one.
    UDBStrData hardness;
    m_pDBInterface->GetQASHardnessCoeffData(hardness, p_side);
    UDBStrData velocity;
    m_pDBInterface->GetQASPWVData(velocity, p_side);
    // The pairs hold the addresses of the two local objects, so the loop reads them without
    // copying. Either entry can be missing without affecting the other.
    for (const auto& entry :
         {std::make_pair("QAS Hardness coefficient", &hardness), std::make_pair("QAS PWV", &velocity)})
    {
        if (entry.second->HasValue())
            p_table->AddSpecialData(UIMTSpecialData{Translate(entry.first) + str_side, entry.second->GetValue()});
    }
    return true;
}

// Adds a group with a single placeholder entry to the view, then loads a value for each item of
// the template's emergency data. Without a template, or with one that is not an emergency
// template, nothing is added.
void UReportDataFilterV2::AddEMGroup()
{
    if (m_pReportTemplate == nullptr)
    {
        UException::Assert("m_pReportTemplate", "", __FILE__, __LINE__);
        return;
    }
    const char* sz_id = m_pReportTemplate->GetId();
    if (!UEMDefine::IsEMRptTemplateId(sz_id))
        return;
    auto* p_group = new UReportGrpItems(11, 0);
    p_group->AddItem(new UReportSingleItem(0));
    m_pViewData->AddMeasGroup(p_group);

    UEMReportData data;
    UEMDefine::GetData(m_pReportTemplate, data);
    int32_t n_fetus = m_nFetusNum;
    // Templates other than the obstetric one work with a single fetus, so any number except 0
    // becomes 1. With m_nFetusNum = 3 the obstetric template keeps 3 and the others use 1; 0 is
    // passed on unchanged.
    if (n_fetus != 0 && std::strcmp(sz_id, UEMDefine::OB_ID) != 0)
        n_fetus = 1;
    for (int32_t i = 0; i < data.GetCount(); ++i)
    {
        UEMItemData* p_item = data.GetItem(i);
        m_pDBInterface->LoadDataForEM(p_item->nId, n_fetus, p_item->nValue);
    }
    // The data is handed to the view after the loop, when the values have been loaded into its
    // items.
    m_pViewData->GetEMData().SetData(data);
}

// Acts only for the template with the id tested below. The provider's tables are built before its
// row getters are read.
void UReportDataFilterV2::AddIVFHistGroup()
{
    if (m_pReportTemplate == nullptr)
    {
        UException::Assert("m_pReportTemplate", "", __FILE__, __LINE__);
        return;
    }
    if (std::strcmp(m_pReportTemplate->GetId(), "IVFReportTemplate") != 0)
        return;
    UIVFGraphDataProvider provider(m_pManager, true);
    provider.BuildIVFTables();
    m_pViewData->SetIVFHistData(provider.GetLeftFollicleRows(), provider.GetRightFollicleRows(),
                                provider.GetLeftAutoFollicleRows(), provider.GetRightAutoFollicleRows(),
                                provider.GetUterusRows(), provider.GetLeftOvaryRows(), provider.GetRightOvaryRows(),
                                provider.GetCervixRows());
    UReportViewData::IVFList vec_left_artery;
    UReportViewData::IVFList vec_right_artery;
    UReportViewData::IVFListList vec_left_ovarian;
    UReportViewData::IVFListList vec_right_ovarian;
    // The last argument selects the side: 1 fills the left lists and 2 the right ones. Both sides
    // of the ovarian artery use the same operation id, so this argument alone tells them apart.
    provider.AddUterineArteryRows(1, vec_left_artery);
    provider.AddUterineArteryRows(2, vec_right_artery);
    provider.AddMultiPositionRows("MOPID.OB.Ovarian.A", vec_left_ovarian, 1);
    provider.AddMultiPositionRows("MOPID.OB.Ovarian.A", vec_right_ovarian, 2);
    m_pViewData->SetPWIVFHistData(vec_left_artery, vec_right_artery, vec_left_ovarian, vec_right_ovarian);
}
