// The measurement groups of the elastography export document: elastography
// and elastography ratio by metric, strain and strain ratio, directional
// ratio and RAC.

#include "UMeasEExportXMLWriter.h"

#include "UException.h"
#include "UMeasEExportXMLText.h"
#include "UUnitConverter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <memory>
#include <set>

namespace
{

// Sizes the three tables below, which are read with the same metric number. Metric 1, for example,
// gives "CSMetricGroup", "Cs,m/s" and "_Cs"; a new metric needs an entry in each, at the same
// position.
constexpr int32_t kMetricCount = 3;
// Element and "MetricType" of the metric groups, by metric.
constexpr const char* kMetricGroups[kMetricCount] = {"EMetricGroup", "CSMetricGroup", "GMetricGroup"};
constexpr const char* kMetricTypes[kMetricCount] = {"E,kPa", "Cs,m/s", "G,kPa"};
constexpr const char* kMetricSuffixes[kMetricCount] = {"_E", "_Cs", "_G"};
constexpr UnitType kCentimetre = 3001;
constexpr UnitCategoryType kLengthCategory = 3000;

// The shell offsets of a group, descending, one decimal each, joined by ";".
std::string ShellList(const std::set<float>& set_offsets)
{
    // A set runs in ascending order, hence the reverse iterators. The offsets 0.5, 1 and 2 give
    // "2.0;1.0;0.5", and an empty set gives an empty text.
    std::string str_list;
    for (auto it = set_offsets.rbegin(); it != set_offsets.rend(); ++it)
    {
        if (!str_list.empty())
            str_list += ";";
        str_list += ElasFixed(*it, 1);
    }
    return str_list;
}

// The caller passes its own line number so that the assertion points at the method that was given
// the null. On false that method returns without writing anything.
bool CheckDocument(UXmlDocument* p_doc, UXmlElement* p_doc_root, int n_line)
{
    if (p_doc != nullptr && p_doc_root != nullptr)
        return true;
    UException::Assert("NULL != p_doc && NULL != p_doc_root", "", __FILE__, n_line);
    return false;
}

// One "ShellGroup" with a "ShellData" per shell entry, each offset added to
// the set.
template <class ShellMap, class Format>
ElasElementPtr ShellGroup(UXmlDocument* p_doc, const ShellMap& map_shell, std::set<float>& set_offsets, Format format)
{
    // A record without shells still gets its empty group; null is returned only when the group
    // element itself cannot be made.
    ElasElementPtr p_group = NewElasElement(p_doc, "ShellGroup");
    if (p_group == nullptr)
        return nullptr;
    for (const auto& [f_offset, shell] : map_shell)
    {
        ElasElementPtr p_shell = NewElasElement(p_doc, "ShellData");
        // A shell whose element cannot be made is skipped before its offset is noted, so it does
        // not turn up in the "ShellList" either.
        if (p_shell == nullptr)
            continue;
        p_shell->SetAttributeEx("ShellThick", ElasFixed(f_offset, 1));
        format(p_shell.get(), shell);
        // The set belongs to the caller and is shared by several items. An offset that occurs in
        // more than one record is therefore listed once.
        set_offsets.insert(f_offset);
        AppendElasElement(p_group.get(), std::move(p_shell));
    }
    return p_group;
}

// One item element: "Measurement" (and "HQE"), its "AValue" and its
// "ShellGroup"; null when the elements cannot be made.
template <class Record, class FormatA, class FormatShell>
ElasElementPtr ItemElement(UXmlDocument* p_doc, const char* sz_item, const Record& record, bool b_hqe,
                           std::set<float>& set_offsets, FormatA format_a, FormatShell format_shell)
{
    ElasElementPtr p_item = NewElasElement(p_doc, sz_item);
    ElasElementPtr p_a_value = NewElasElement(p_doc, "AValue");
    // Both elements are made before anything is filled in, so a failure gives up the whole item
    // and never leaves one without its A value.
    if (p_item == nullptr || p_a_value == nullptr)
        return nullptr;
    p_item->SetAttributeEx("Measurement", record.m_strName);
    // False for the strain groups. This is an ordinary run-time test, so every Record type must
    // have m_bHQE for the template to compile, even where the mark is not written.
    if (b_hqe)
        p_item->SetAttributeEx("HQE", ElasOnOff(record.m_bHQE));
    format_a(p_a_value.get(), record.m_aValue);
    AppendElasElement(p_item.get(), std::move(p_a_value));
    // Moves what ShellGroup returns straight into the item, after the A value, so "AValue" comes
    // first among the children. The offsets are noted in the caller's set on the way.
    AppendElasElement(p_item.get(), ShellGroup(p_doc, record.m_mapShell, set_offsets, format_shell));
    return p_item;
}

// The group element with its metric groups: those that received a record,
// in metric order.
template <class Record, class FormatA, class FormatShell>
void FormatMetricGroups(UXmlDocument* p_doc, UXmlElement* p_doc_root, const char* sz_group, const char* sz_item,
                        const std::vector<Record>& vec_records, FormatA format_a, FormatShell format_shell)
{
    ElasElementPtr p_group = NewElasElement(p_doc, sz_group);
    if (p_group == nullptr)
        return;
    // Element, offsets and used mark are kept per metric, so the shell list of one metric group
    // never shows offsets that occur only under another.
    ElasElementPtr metric_groups[kMetricCount];
    std::set<float> set_offsets[kMetricCount];
    bool b_used[kMetricCount] = {};
    for (int32_t n_metric = 0; n_metric < kMetricCount; ++n_metric)
    {
        // All metric groups are made in advance, because records arrive in any order of metric.
        // Those left unused are simply not attached at the end.
        metric_groups[n_metric] = NewElasElement(p_doc, kMetricGroups[n_metric]);
        if (metric_groups[n_metric] != nullptr)
            metric_groups[n_metric]->SetAttributeEx("MetricType", kMetricTypes[n_metric]);
    }
    for (const Record& record : vec_records)
    {
        // The range test has to come before the metric is used as an array index. A record with
        // metric -1, for example, is left out of the document while the rest are still written.
        if (record.m_nMetric < 0 || record.m_nMetric >= kMetricCount || metric_groups[record.m_nMetric] == nullptr)
            continue;
        ElasElementPtr p_item =
            ItemElement(p_doc, sz_item, record, true, set_offsets[record.m_nMetric], format_a, format_shell);
        if (p_item == nullptr)
            continue;
        // The append stands on the left of the "or" so that it runs for every record. With the
        // operands exchanged, the first success would short-circuit the expression and no later
        // item would be attached.
        b_used[record.m_nMetric] = AppendElasElement(metric_groups[record.m_nMetric].get(), std::move(p_item)) ||
                                   b_used[record.m_nMetric];
    }
    for (int32_t n_metric = 0; n_metric < kMetricCount; ++n_metric)
    {
        if (metric_groups[n_metric] == nullptr)
            continue;
        // The list is complete only after all records have been formatted, so it cannot be set
        // when the group is made. It must also precede the move below, which gives the element
        // away.
        metric_groups[n_metric]->SetAttributeEx("ShellList", ShellList(set_offsets[n_metric]));
        // Walking by metric number here fixes the order of the groups. Records of metrics 2, 0 and
        // 2 give the metric 0 group first and then one metric 2 group with two items.
        if (b_used[n_metric])
            AppendElasElement(p_group.get(), std::move(metric_groups[n_metric]));
    }
    // The group is attached last, when it is filled. If every record was skipped above, it still
    // goes into the document without children.
    AppendElasElement(p_doc_root, std::move(p_group));
}

// The strain group element with one item per record and one shell list.
template <class Record, class FormatA, class FormatShell>
void FormatStrainGroup(UXmlDocument* p_doc, UXmlElement* p_doc_root, const char* sz_group, const char* sz_item,
                       const std::vector<Record>& vec_records, FormatA format_a, FormatShell format_shell)
{
    ElasElementPtr p_group = NewElasElement(p_doc, sz_group);
    if (p_group == nullptr)
        return;
    std::set<float> set_offsets;
    for (const Record& record : vec_records)
    {
        // Strain records carry no metric to sort by, so the items go directly under the group in
        // record order and all share one set of offsets.
        AppendElasElement(p_group.get(),
                          ItemElement(p_doc, sz_item, record, false, set_offsets, format_a, format_shell));
    }
    // Set after the loop because the items fill the set while they are being built.
    p_group->SetAttributeEx("ShellList", ShellList(set_offsets));
    AppendElasElement(p_doc_root, std::move(p_group));
}

// A diameter in centimetres, 2 dp.
std::string Centimetres(const UEValueUnit& diam)
{
    // Converts from the unit stored with the value, so the reader of the document needs no unit:
    // 25 mm is written as 2.50.
    return ElasFixed(UUnitConverter::Convert(diam.m_eUnit, diam.m_fValue, kCentimetre), 2);
}
} // namespace

void UMeasEExportXMLWriter::FormatElasData(UXmlDocument* p_doc, UXmlElement* p_doc_root)
{
    // The check runs first, so a null document is asserted even when there are no records. Without
    // records the group is left out altogether instead of being written empty.
    if (!CheckDocument(p_doc, p_doc_root, __LINE__) || m_vElasData.empty())
        return;
    // The lambdas bind this writer's formatting methods and fix b_elas at true, which selects
    // plain numbers with two decimals and the index attributes.
    FormatMetricGroups(
        p_doc, p_doc_root, "ElasGroupData", "ElasData", m_vElasData,
        [this](UXmlElement* p_element, const UEBaseData& data) { FormatEBaseData(p_element, data, true); },
        [this](UXmlElement* p_element, const UEShellData& data) { FormatEShellData(p_element, data, true); });
}

void UMeasEExportXMLWriter::FormatElasRatioData(UXmlDocument* p_doc, UXmlElement* p_doc_root)
{
    if (!CheckDocument(p_doc, p_doc_root, __LINE__) || m_vElasRatioData.empty())
        return;
    FormatMetricGroups(
        p_doc, p_doc_root, "ElasRatioGroupData", "ElasRatioData", m_vElasRatioData,
        [this](UXmlElement* p_element, const UERBaseData& data) { FormatERBaseData(p_element, data, true); },
        [this](UXmlElement* p_element, const UERShellData& data) { FormatERShellData(p_element, data, true); });
}

void UMeasEExportXMLWriter::FormatStrainData(UXmlDocument* p_doc, UXmlElement* p_doc_root)
{
    if (!CheckDocument(p_doc, p_doc_root, __LINE__) || m_vStrainData.empty())
        return;
    // With b_elas false the measured values are written as percentages and the index attributes
    // are left out.
    FormatStrainGroup(
        p_doc, p_doc_root, "StrainGroupData", "StrainData", m_vStrainData,
        [this](UXmlElement* p_element, const UEBaseData& data) { FormatEBaseData(p_element, data, false); },
        [this](UXmlElement* p_element, const UEShellData& data) { FormatEShellData(p_element, data, false); });
}

void UMeasEExportXMLWriter::FormatStrainRatioData(UXmlDocument* p_doc, UXmlElement* p_doc_root)
{
    if (!CheckDocument(p_doc, p_doc_root, __LINE__) || m_vStrainRatioData.empty())
        return;
    FormatStrainGroup(
        p_doc, p_doc_root, "StrainRatioGroupData", "StrainRatioData", m_vStrainRatioData,
        [](UXmlElement* p_element, const UERBaseData& data) {
            // The A value is written right here and not through FormatERBaseData, so a change to
            // the strain form of "A", "B" or "ABRatio" has to be made in this lambda to reach the
            // document.
            p_element->SetAttributeEx("A", ElasPercent(data.m_fA));
            p_element->SetAttributeEx("B", ElasPercent(data.m_fB));
            p_element->SetAttributeEx("ABRatio", ElasFixed(data.m_fRatio, 2));
        },
        [this](UXmlElement* p_element, const UERShellData& data) { FormatERShellData(p_element, data, false); });
}

void UMeasEExportXMLWriter::FormatDRatioData(UXmlDocument* p_doc, UXmlElement* p_doc_root)
{
    if (!CheckDocument(p_doc, p_doc_root, __LINE__) || m_vDRData.empty())
        return;
    ElasElementPtr p_group = NewElasElement(p_doc, "DRGroupData");
    if (p_group == nullptr)
        return;
    const auto diameter = [](const UEValueUnit& diam) {
        // The unit is checked first, and a value whose unit is not a length gives the
        // missing-value text instead of a meaningless conversion.
        return UUnitConverter::BelongToUnitCat(diam.m_eUnit, kLengthCategory) ? Centimetres(diam)
                                                                               : std::string(kElasMissing);
    };
    for (const UDRData& record : m_vDRData)
    {
        ElasElementPtr p_item = NewElasElement(p_doc, "DRData");
        if (p_item == nullptr)
            continue;
        p_item->SetAttributeEx("Measurement", record.m_strName);
        p_item->SetAttributeEx("HQE", ElasOnOff(record.m_bHQE));
        p_item->SetAttributeEx("D1Diam", diameter(record.m_d1Diam));
        p_item->SetAttributeEx("D2Diam", diameter(record.m_d2Diam));
        for (int32_t n_metric = 0; n_metric < kMetricCount; ++n_metric)
        {
            const auto it = record.m_mapMetric.find(n_metric);
            // Only metrics that AddDirectRatioItem found values for are written. The set of
            // attributes can therefore differ from one "DRData" element to the next.
            if (it == record.m_mapMetric.end())
                continue;
            const std::string str_suffix = kMetricSuffixes[n_metric];
            // Metric 1 gives the names "D1_Cs", "D2_Cs", "D1D2_Cs" and "D2D1_Cs". The joined text
            // is a temporary that lives until the call ends, so the pointer from c_str is valid
            // for the call but must not be kept beyond it.
            p_item->SetAttributeEx(("D1" + str_suffix).c_str(), ElasFixed(it->second.m_fD1, 2));
            p_item->SetAttributeEx(("D2" + str_suffix).c_str(), ElasFixed(it->second.m_fD2, 2));
            p_item->SetAttributeEx(("D1D2" + str_suffix).c_str(), ElasFixed(it->second.m_fD1D2, 2));
            p_item->SetAttributeEx(("D2D1" + str_suffix).c_str(), ElasFixed(it->second.m_fD2D1, 2));
        }
        AppendElasElement(p_group.get(), std::move(p_item));
    }
    AppendElasElement(p_doc_root, std::move(p_group));
}

void UMeasEExportXMLWriter::FormatRACData(UXmlDocument* p_doc, UXmlElement* p_doc_root)
{
    if (!CheckDocument(p_doc, p_doc_root, __LINE__) || m_vRACData.empty())
        return;
    ElasElementPtr p_group = NewElasElement(p_doc, "RACGroupData");
    if (p_group == nullptr)
        return;
    for (const URACData& record : m_vRACData)
    {
        // A failure costs just this one record; the others still go into the group.
        ElasElementPtr p_item = NewElasElement(p_doc, "RACData");
        if (p_item == nullptr)
            continue;
        p_item->SetAttributeEx("Measurement", record.m_strName);
        p_item->SetAttributeEx("HQE", ElasOnOff(record.m_bHQE));
        p_item->SetAttributeEx("SagDiam", Centimetres(record.m_sagDiam));
        p_item->SetAttributeEx("XSDiam", Centimetres(record.m_xsDiam));
        // RAC has no split by metric. Every record writes the same fixed attributes, and a value
        // that was never found appears with whatever its field started with.
        p_item->SetAttributeEx("Sag_Cs", ElasFixed(record.m_fSagCs, 2));
        p_item->SetAttributeEx("XS_Cs", ElasFixed(record.m_fXSCs, 2));
        p_item->SetAttributeEx("SagXS", ElasFixed(record.m_fSagXS, 2));
        p_item->SetAttributeEx("RAC", ElasFixed(record.m_fRAC, 2));
        AppendElasElement(p_group.get(), std::move(p_item));
    }
    AppendElasElement(p_doc_root, std::move(p_group));
}

void UMeasEExportXMLWriter::FormatEBaseData(UXmlElement* p_element, const UEBaseData& data, bool b_elas)
{
    // One choice of text form for all values of the element: two decimals for elastography, a
    // percentage for strain.
    const auto value = [b_elas](float f_value) { return b_elas ? ElasFixed(f_value, 2) : ElasPercent(f_value); };
    p_element->SetAttributeEx("Mean", value(data.m_fMean));
    p_element->SetAttributeEx("Max", value(data.m_fMax));
    p_element->SetAttributeEx("Min", value(data.m_fMin));
    p_element->SetAttributeEx("SD", value(data.m_fSD));
    // AnalysisElasAValue reads the index for strain as well, but only the elastography form writes
    // it.
    if (b_elas)
        p_element->SetAttributeEx("RLBIndex", ElasRLBText(data.m_fRLBIndex));
}

void UMeasEExportXMLWriter::FormatEShellData(UXmlElement* p_element, const UEShellData& data, bool b_elas)
{
    // Applies to the measured values only. The ratios further down call ElasFixed directly, since
    // a quotient is not a percentage.
    const auto value = [b_elas](float f_value) { return b_elas ? ElasFixed(f_value, 2) : ElasPercent(f_value); };
    p_element->SetAttributeEx("A1Mean", value(data.m_fA1Mean));
    p_element->SetAttributeEx("A1Max", value(data.m_fA1Max));
    p_element->SetAttributeEx("A1Min", value(data.m_fA1Min));
    p_element->SetAttributeEx("A1SD", value(data.m_fA1SD));
    if (b_elas)
        p_element->SetAttributeEx("A1RLBIndex", ElasRLBText(data.m_fA1RLBIndex));
    p_element->SetAttributeEx("ShellMean", value(data.m_fShellMean));
    p_element->SetAttributeEx("ShellMax", value(data.m_fShellMax));
    p_element->SetAttributeEx("ShellMin", value(data.m_fShellMin));
    p_element->SetAttributeEx("ShellSD", value(data.m_fShellSD));
    if (b_elas)
        p_element->SetAttributeEx("ShellRLBIndex", ElasRLBText(data.m_fShellRLBIndex));
    // The ratios carry no percent sign in either form.
    p_element->SetAttributeEx("AShellMean", ElasFixed(data.m_fAShellMean, 2));
    // The attribute names are the same in both forms, but the direction is not:
    // AnalysisElasShellValue stores shell over A for elastography and A over shell for strain.
    p_element->SetAttributeEx("AShellMax", ElasFixed(data.m_fAShellMax, 2));
    p_element->SetAttributeEx("AShellMin", ElasFixed(data.m_fAShellMin, 2));
    p_element->SetAttributeEx("AShellSD", ElasFixed(data.m_fAShellSD, 2));
    if (b_elas)
        p_element->SetAttributeEx("AShellRLBIndex", ElasRLBText(data.m_fAShellRLBIndex));
}

void UMeasEExportXMLWriter::FormatERBaseData(UXmlElement* p_element, const UERBaseData& data, bool b_elas)
{
    const auto value = [b_elas](float f_value) { return b_elas ? ElasFixed(f_value, 2) : ElasPercent(f_value); };
    p_element->SetAttributeEx("A", value(data.m_fA));
    p_element->SetAttributeEx("B", value(data.m_fB));
    // Holds A over B for elastography and B over A for a record computed the strain way. The
    // direction was settled in AnalysisERAValue, and nothing is recalculated here.
    p_element->SetAttributeEx("ABRatio", ElasFixed(data.m_fRatio, 2));
    if (b_elas)
    {
        p_element->SetAttributeEx("ARLBIndex", ElasRLBText(data.m_fARLBIndex));
        p_element->SetAttributeEx("BRLBIndex", ElasRLBText(data.m_fBRLBIndex));
    }
}

void UMeasEExportXMLWriter::FormatERShellData(UXmlElement* p_element, const UERShellData& data, bool b_elas)
{
    const auto value = [b_elas](float f_value) { return b_elas ? ElasFixed(f_value, 2) : ElasPercent(f_value); };
    p_element->SetAttributeEx("A1", value(data.m_fA1));
    p_element->SetAttributeEx("Shell", value(data.m_fShell));
    // These three ratios come ready from AnalysisERShellValue, with the shell or the widened area
    // on top for elastography and at the bottom for strain. A reader of the document has to know
    // the enclosing group to interpret them.
    p_element->SetAttributeEx("ShellA", ElasFixed(data.m_fShellA, 2));
    p_element->SetAttributeEx("A1BRatio", ElasFixed(data.m_fA1B, 2));
    p_element->SetAttributeEx("ShellBRatio", ElasFixed(data.m_fShellB, 2));
    // The strain ratio group uses this method too, with b_elas false, and so gets the five
    // attributes above without the indexes.
    if (b_elas)
    {
        p_element->SetAttributeEx("A1RLBIndex", ElasRLBText(data.m_fA1RLBIndex));
        p_element->SetAttributeEx("ShellRLBIndex", ElasRLBText(data.m_fShellRLBIndex));
    }
}
