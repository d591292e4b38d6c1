// The lesion groups of the elastography export document (LSM or TSM, STQ,
// STEQ) and the LST group.

#include "UMeasEExportXMLWriter.h"

#include "UMeasEExportXMLText.h"
#include "UUnitConverter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <string>

namespace
{

// The key under which a G result sits in a point's metric map, and also the index of "G" in
// kMetricPrefixes.
constexpr int32_t kMetricG = 2;
// The index is the metric key and the entry begins the attribute name, so key 1 with the suffix
// "Mean" gives "CsMean". Reordering the entries would put values under the wrong names.
constexpr const char* kMetricPrefixes[] = {"E", "Cs", "G"};
constexpr UnitType kCentimetre = 3001;
constexpr UnitType kMillimetre = 3002;
// The children of "StatisticsData", in order.
constexpr const char* kStatisElements[6] = {"MedianData", "IQRData", "IQRMedianData", "AvgData", "StdData",
                                            "StdAvgData"};
// A lesion statistic below this is missing.
constexpr float kLesionMissingBelow = 0.0f;
// An LST statistic below this is missing; a tiny negative one is zero.
constexpr float kLSTMissingBelow = -0.0001f;

// A key outside 0 to 2 gives an empty prefix, so its attributes are named plainly "Mean", "Max",
// "Min" and "SD".
const char* Prefix(int32_t n_metric)
{
    return n_metric >= 0 && n_metric < 3 ? kMetricPrefixes[n_metric] : "";
}

// A statistic with its decimals, "%" for the ratios; "---" below the floor.
std::string StatisText(float f_value, int n_decimals, bool b_percent, float f_floor)
{
    // The comparison is strict, so a value equal to the floor is still written: with a floor of 0,
    // 0 is printed and -1 becomes the missing text.
    if (f_value < f_floor)
        return kElasMissing;
    return ElasFixed(f_value, n_decimals) + (b_percent ? "%" : "");
}

// The six children of "StatisticsData" (ElasElementPtr has no copy, so they are
// built into an array the caller fills).
bool MakeStatisElements(UXmlDocument* p_doc, ElasElementPtr (&elements)[6])
{
    // Creation stops at the first failure. Callers must then give up, since later entries of the
    // array are still null.
    for (int i = 0; i < 6; ++i)
    {
        elements[i] = NewElasElement(p_doc, kStatisElements[i]);
        if (elements[i] == nullptr)
            return false;
    }
    return true;
}

// Moves the children out of the array, so their attributes must be set before this call;
// afterwards the array no longer holds them. They are appended in array order, which is the order
// of kStatisElements.
ElasElementPtr StatisticsData(UXmlDocument* p_doc, ElasElementPtr (&elements)[6])
{
    ElasElementPtr p_statis = NewElasElement(p_doc, "StatisticsData");
    if (p_statis == nullptr)
        return nullptr;
    for (ElasElementPtr& p_child : elements)
        AppendElasElement(p_statis.get(), std::move(p_child));
    return p_statis;
}
} // namespace

// There is one LSM set, so its data goes straight into the group element with no set element
// between. Without points nothing is written, even if the set has statistics.
void UMeasEExportXMLWriter::FormatLSMData(UXmlDocument* p_doc, UXmlElement* p_doc_root)
{
    if (p_doc == nullptr || p_doc_root == nullptr || m_lsmData.m_mapPoint.empty())
        return;
    ElasElementPtr p_group = NewElasElement(p_doc, "LSMGroupData");
    if (p_group == nullptr)
        return;
    FormatSingleData(p_doc, p_group.get(), m_lsmData, false);
    p_group->SetAttributeEx("DataName", m_lsmData.m_strName);
    AppendElasElement(p_doc_root, std::move(p_group));
}

void UMeasEExportXMLWriter::FormatSTQData(UXmlDocument* p_doc, UXmlElement* p_doc_root)
{
    FormatLesionGroup(p_doc, p_doc_root, "STQGroupData", m_vSTQData);
}

void UMeasEExportXMLWriter::FormatSTEQData(UXmlDocument* p_doc, UXmlElement* p_doc_root)
{
    FormatLesionGroup(p_doc, p_doc_root, "STEQGroupData", m_vSTEQData);
}

// Shared by STQ and STEQ, which differ only in the group name and the list of sets. Each lesion
// gets its own element inside the group, and its diameter is taken as ready text.
void UMeasEExportXMLWriter::FormatLesionGroup(UXmlDocument* p_doc, UXmlElement* p_doc_root, const char* sz_group,
                                              const std::vector<UELesionData>& vec_sets)
{
    if (p_doc == nullptr || p_doc_root == nullptr || vec_sets.empty())
        return;
    ElasElementPtr p_group = NewElasElement(p_doc, sz_group);
    if (p_group == nullptr)
        return;
    for (const UELesionData& lesion : vec_sets)
    {
        // Both groups name their sets "STQData".
        ElasElementPtr p_set = NewElasElement(p_doc, "STQData");
        // A set whose element can't be created is left out, and the remaining sets are still
        // written.
        if (p_set == nullptr)
            continue;
        p_set->SetAttributeEx("Name", lesion.m_strName);
        FormatSingleData(p_doc, p_set.get(), lesion, true);
        AppendElasElement(p_group.get(), std::move(p_set));
    }
    AppendElasElement(p_doc_root, std::move(p_group));
}

// Builds "SrcData" with one "Data" per point, then "StatisticsData". Both are attached to p_parent
// only at the end, so an early return leaves the parent without either. b_text_diam selects the
// stored diameter text instead of the converted number.
void UMeasEExportXMLWriter::FormatSingleData(UXmlDocument* p_doc, UXmlElement* p_parent, const UELesionData& data,
                                             bool b_text_diam)
{
    ElasElementPtr p_src = NewElasElement(p_doc, "SrcData");
    if (p_src == nullptr)
        return;
    // Needs a pass of its own before the rows are written: the first point may lack G while a
    // later one has it, and the first row must already show the columns. It counts entries,
    // measured or not.
    bool b_any_g = false;
    for (const auto& [n_key, point] : data.m_mapPoint)
        b_any_g = b_any_g || point.m_mapMetric.count(kMetricG) != 0;
    int32_t n_number = 0;
    for (const auto& [n_key, point] : data.m_mapPoint)
    {
        ElasElementPtr p_data = NewElasElement(p_doc, "Data");
        if (p_data == nullptr)
            continue;
        // The number is a running count in map order, not the point's key. It is raised only once
        // the element exists, so a skipped point leaves no gap.
        p_data->SetAttributeEx("No", UStrConvertor::IToChar(++n_number));
        // Each point carries its own units, so depth is brought to centimetres with two decimals
        // and a numeric diameter to millimetres with one.
        p_data->SetAttributeEx("Depth",
                               ElasFixed(UUnitConverter::Convert(point.m_eDepthUnit, point.m_fDepth, kCentimetre), 2));
        p_data->SetAttributeEx(
            "Diam", b_text_diam ? point.m_strDiam
                                : ElasFixed(UUnitConverter::Convert(point.m_eDiamUnit, point.m_fDiam, kMillimetre), 1));
        p_data->SetAttributeEx("RLBIndex", ElasRLBText(point.m_fRLBIndex));
        p_data->SetAttributeEx("Calc", ElasTrueFalse(point.m_bCalc));
        p_data->SetAttributeEx("HQE", ElasOnOff(point.m_bHQE));
        for (const auto& [n_metric, value] : point.m_mapMetric)
        {
            const std::string str_prefix = Prefix(n_metric);
            p_data->SetAttributeEx((str_prefix + "Mean").c_str(), ElasFixed(value.m_fMean, 2));
            p_data->SetAttributeEx((str_prefix + "Max").c_str(), ElasFixed(value.m_fMax, 2));
            p_data->SetAttributeEx((str_prefix + "Min").c_str(), ElasFixed(value.m_fMin, 2));
            p_data->SetAttributeEx((str_prefix + "SD").c_str(), ElasFixed(value.m_fSD, 2));
        }
        // A point without a measured G, in a set where others have one,
        // shows the G columns as missing.
        const auto it_g = point.m_mapMetric.find(kMetricG);
        // Written as a negated "greater than" so that a NaN mean also counts as missing. A mean of
        // -0.05 still counts as measured, while -1 does not. This must follow the metric loop,
        // which has already set the same four names when the point has a G entry.
        if (b_any_g && (it_g == point.m_mapMetric.end() || !(it_g->second.m_fMean > -0.1f)))
        {
            for (const char* sz_name : {"GMean", "GMax", "GMin", "GSD"})
                p_data->SetAttributeEx(sz_name, kElasMissing);
        }
        AppendElasElement(p_src.get(), std::move(p_data));
    }

    // The layout is turned round here: there is one element per statistic, and the metrics become
    // its attributes. The median of the E means, for example, ends up as "EMean" on "MedianData".
    ElasElementPtr children[6];
    if (!MakeStatisElements(p_doc, children))
        return;
    for (const auto& [n_metric, statis] : data.m_mapStatis)
    {
        const std::string str_prefix = Prefix(n_metric);
        const std::pair<const char*, const UELesionStatisSingleData*> groups[4] = {
            {"Mean", &statis.m_aMean}, {"Max", &statis.m_aMax}, {"Min", &statis.m_aMin}, {"SD", &statis.m_aSD}};
        for (const auto& [sz_suffix, p_block] : groups)
        {
            const std::string str_name = str_prefix + sz_suffix;
            // The order must match kStatisElements, because the index alone ties a value to its
            // element.
            const float values[6] = {p_block->m_fMedian, p_block->m_fIQR, p_block->m_fIQRMedian,
                                     p_block->m_fAvg,    p_block->m_fStd, p_block->m_fStdAvg};
            for (int i = 0; i < 6; ++i)
            {
                // Indexes 2 and 5 are "IQRMedianData" and "StdAvgData", the two ratios. They get
                // one decimal and a percent sign, and are written as stored, with no scaling.
                const bool b_ratio = i == 2 || i == 5;
                children[i]->SetAttributeEx(str_name.c_str(),
                                            StatisText(values[i], b_ratio ? 1 : 2, b_ratio, kLesionMissingBelow));
            }
        }
    }
    ElasElementPtr p_statis = StatisticsData(p_doc, children);
    AppendElasElement(p_parent, std::move(p_src));
    AppendElasElement(p_parent, std::move(p_statis));
}

// Writes the LST table under "VTEGroupData": the source rows, the statistics, then the validity
// summary. Without result rows there is no group, even if statistics rows exist.
void UMeasEExportXMLWriter::FormatLSTData(UXmlDocument* p_doc, UXmlElement* p_doc_root)
{
    if (p_doc == nullptr || p_doc_root == nullptr || m_lstTable.m_vResults.empty())
        return;
    ElasElementPtr p_group = NewElasElement(p_doc, "VTEGroupData");
    ElasElementPtr p_src = NewElasElement(p_doc, "SrcData");
    ElasElementPtr p_valid = NewElasElement(p_doc, "ValidData");
    ElasElementPtr children[6];
    // Everything but the single rows and the statistics parent is created up front, so a failure
    // here leaves the document untouched.
    if (p_group == nullptr || p_src == nullptr || p_valid == nullptr || !MakeStatisElements(p_doc, children))
        return;
    int32_t n_number = 0;
    for (const UElasRptResultData& row : m_lstTable.m_vResults)
    {
        ElasElementPtr p_data = NewElasElement(p_doc, "Data");
        if (p_data == nullptr)
            continue;
        p_data->SetAttributeEx("No", UStrConvertor::IToChar(++n_number));
        p_data->SetAttributeEx("Depth", ElasFixed(row.m_fDepth, 2));
        p_data->SetAttributeEx("Diam", ElasFixed(row.m_fSize2, 1) + "x" + ElasFixed(row.m_fSize1, 1));
        // An invalid row keeps its number, depth, size and attenuation; only the two measured
        // values are replaced by "X.X".
        p_data->SetAttributeEx("EMean", row.m_bRowValid ? ElasFixed(row.m_fEValue, 2) : std::string("X.X"));
        p_data->SetAttributeEx("CsMean", row.m_bRowValid ? ElasFixed(row.m_fCsValue, 2) : std::string("X.X"));
        p_data->SetAttributeEx("LAA", ElasFixed(row.m_fAttenuation, 0));
        p_data->SetAttributeEx("Calc", ElasTrueFalse(row.m_bCalc));
        AppendElasElement(p_src.get(), std::move(p_data));
    }
    // The unit inside the row name selects the attribute. "kPa" is looked for first, then "m/s",
    // and a name with neither falls through to "LAA".
    for (const UElasStatisRowData& row : m_lstStatis.m_vRows)
    {
        // The attenuation row ("Tovra(...)") holds the statistics of the
        // rows' LAA values and goes under their name.
        const char* sz_name = row.m_strName.find("kPa") != std::string::npos   ? "EMean"
                              : row.m_strName.find("m/s") != std::string::npos ? "CsMean"
                                                                               : "LAA";
        // Only the ratio over the median is scaled, so 0.15 becomes 15 and is shown with "%".
        // m_fCV gets the same sign but is taken as stored.
        const float values[6] = {row.m_fMedian, row.m_fIQR, row.m_fIQRMedian * 100.0f, row.m_fMean, row.m_fSD,
                                 row.m_fCV};
        // The ratio over the median is stored as a fraction: "missing" is
        // told from the stored value.
        const float tested[6] = {row.m_fMedian, row.m_fIQR, row.m_fIQRMedian, row.m_fMean, row.m_fSD, row.m_fCV};
        // Testing the scaled value would move the floor: a stored -0.00005 counts as zero, but
        // times 100 it is -0.005 and would fall below -0.0001.
        for (int i = 0; i < 6; ++i)
        {
            const bool b_ratio = i == 2 || i == 5;
            children[i]->SetAttributeEx(sz_name, tested[i] < kLSTMissingBelow
                                                     ? std::string(kElasMissing)
                                                     : ElasFixed(values[i], b_ratio ? 1 : 2) + (b_ratio ? "%" : ""));
        }
    }
    p_valid->SetAttributeEx("ValidTitle", "Valid");
    // The count and the ratio come from the statistics table and are not recounted from the rows
    // written above.
    p_valid->SetAttributeEx("ValidNum", UStrConvertor::IToChar(m_lstStatis.m_nValidRowCount));
    p_valid->SetAttributeEx("RatioTitle", "RLB Ratio");
    // The ratio is stored as a fraction, so 0.85 is written as 85 percent without decimals.
    p_valid->SetAttributeEx("RatioValue", ElasFixed(m_lstStatis.m_fValidRowRatio * 100.0f, 0) + "%");
    ElasElementPtr p_statis = StatisticsData(p_doc, children);
    AppendElasElement(p_group.get(), std::move(p_src));
    AppendElasElement(p_group.get(), std::move(p_statis));
    AppendElasElement(p_group.get(), std::move(p_valid));
    AppendElasElement(p_doc_root, std::move(p_group));
}
