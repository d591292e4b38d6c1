// The gathering of the elastography, strain, ratio, directional ratio and
// RAC results through the report definitions.

#include "UMeasEExportXMLWriter.h"

#include "UBaseMeasOpDef.h"
#include "UDataBase.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOptionManager.h"
#include "UMeasPackDefEx.h"
#include "UMeasQualifier.h"
#include "UReportItemInfo.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <utility>

namespace
{
// These two ids are compared in InitElasRptStudyOrOpItem only after the facade's own tests, so an
// id that one of those recognises first never gets this far.
constexpr int32_t kDirectRatioStudy = 115354;
constexpr int32_t kRACStudy = 115436;
// Recognised as elastography, but nothing of it is exported.
constexpr int32_t kOldElasStudy = 115343;
// BuildRecords tries each value from 2 to 40 in turn, 39 lookups per base text, whether or not the
// study stored that shell.
constexpr int32_t kFirstShell = 2;
constexpr int32_t kLastShell = 40;
// Shell values of a base qualifier besides none: "None" and "0.0".
constexpr int32_t kShellNone = 1;
// This value lies inside the 2 to 40 range. A row stored under shell 21 therefore opens a record
// as its base and is found again as one of that record's shell entries.
constexpr int32_t kShellZero = 21;
constexpr int32_t kHQEOn = 1;

// Steers the first pass only: which rows GatherItem accepts and which base texts it keeps for an
// index. BuildRecords never sees the kind; its callers pass functions instead.
enum class Kind
{
    Elas,
    ElasRatio,
    Strain,
    StrainRatio,
    DirectRatio,
    RAC,
};

// The unit matters only for the diameters of directional ratio and RAC records. The other
// collections go through Numbers, which drops it.
struct StoredValue
{
    float fValue = 0.0f;
    int32_t nUnit = 0;
};
// Item unique name -> value.
using NamedValues = std::map<std::string, StoredValue>;

// What the first pass gathers: the values by qualifier text, and the base
// texts of every index.
struct Gathered
{
    // The key is the text CreateQualifierString gives after the mass number has been set. The
    // second pass finds values by rebuilding that text, so both passes must change the same
    // categories in the same way.
    std::map<std::string, NamedValues> mapValues;
    // Ordered by index, so the records of one op or study come out in ascending index, whatever
    // order the rows were stored in.
    std::map<int32_t, std::set<std::string>> mapBases;
};

// Matches the part anywhere in the name, not just at its end. ".Ratio.1A" is therefore also found
// in a name holding ".Ratio.1A.RLBIndex", and callers have to test the longer key first.
bool Has(const std::string& str_key, const char* sz_part) { return str_key.find(sz_part) != std::string::npos; }

// One key of an item unique name and the record field its value goes to.
template <class Record>
struct KeyField
{
    const char* szPart;
    // A pointer to member, so that ReadKeys can serve every record type with one loop and a table
    // per type.
    float Record::*pField;
};

// Each value goes to the field of the first key its item name holds.
template <class Record, size_t N>
void ReadKeys(Record& record, const std::map<std::string, float>& map_values, const KeyField<Record> (&keys)[N])
{
    // Names are visited in ascending order. If two names hold the same key, the later one
    // overwrites the earlier, and a field whose key no name holds keeps the value it came with.
    for (const auto& [str_key, f_value] : map_values)
    {
        // The first key that fits ends the search, so the order of the table counts: a key that is
        // part of another must stand after it.
        for (const KeyField<Record>& key : keys)
        {
            if (Has(str_key, key.szPart))
            {
                record.*key.pField = f_value;
                break;
            }
        }
    }
}

// Tells the rows that open a record from those that only add a shell to one. No shell category, or
// a shell of -1, 1 or 21, is a base; shell 5, for example, is not, and its values are reached
// later through the base text with shell 5 set.
bool IsBaseQualifier(const UMeasQualifier& qualifier)
{
    if (!qualifier.HasCategory(QUAL_SHELL))
        return true;
    const int n_shell = qualifier.GetValueByCategory(QUAL_SHELL);
    return n_shell == -1 || n_shell == kShellNone || n_shell == kShellZero;
}

// The text is parsed before any category is read or changed. Stored rows and base texts both come
// through here, so they are taken apart in the same way.
UMeasQualifier Parsed(const std::string& str_text)
{
    UMeasQualifier qualifier(str_text);
    qualifier.ParseQualifierString();
    return qualifier;
}

// Makes a fresh map for each record, which the callers then move into the by-value parameter of
// the analysis methods.
std::map<std::string, float> Numbers(const NamedValues& values)
{
    std::map<std::string, float> map_numbers;
    for (const auto& [str_name, value] : values)
        map_numbers[str_name] = value.fValue;
    return map_numbers;
}

// A stored value text read as a number (0 when it holds none). A number
// beyond what a float holds becomes the infinity of its sign instead of
// leaving the float's range.
float StoredNumber(const std::string& str_text)
{
    // Reads the leading number and never throws: "12.5x" gives 12.5, and a text without a number
    // gives 0, which cannot be told from a stored 0 afterwards.
    const double d_value = std::atof(str_text.c_str());
    // NaN makes both range comparisons below false, so it is dealt with on its own first.
    if (std::isnan(d_value))
        return std::numeric_limits<float>::quiet_NaN();
    // Converting a double that is out of range to float is undefined behaviour, so the limit is
    // tested before the cast. "1e39", for example, is above the largest float of about 3.4e38 and
    // becomes infinity.
    if (d_value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (d_value < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d_value);
}

// The first pass over the stored values of one item; n_metric is the metric
// a directional ratio item is read for (-1: none).
void GatherItem(UDataBase* p_source, Kind e_kind, int32_t n_item_id, int32_t n_metric, Gathered& gathered)
{
    std::vector<UMeasDBData> vec_rows;
    // A missing source or a failed read adds nothing and reports nothing. The item is simply
    // absent from the records, while the other items of the op or study are still gathered.
    if (p_source == nullptr || !p_source->GetDataById(n_item_id, &vec_rows))
        return;
    const std::string str_name = UMeasDefFacade::GetUniqueName(n_item_id);
    for (const UMeasDBData& row : vec_rows)
    {
        // Rows with a negative index are left out. The index becomes both the key of mapBases and,
        // plus one, the mass number.
        const int32_t n_index = row.GetIndex();
        if (n_index < 0)
            continue;
        UMeasQualifier qualifier = Parsed(row.GetQualifier());
        // Shear-wave records are sorted into groups by metric when the document is written, so a
        // row that names no metric is dropped here.
        if ((e_kind == Kind::Elas || e_kind == Kind::ElasRatio) && !qualifier.HasCategory(QUAL_METRIC))
            continue;
        // Index 0 becomes mass number 1, index 1 becomes 2, and so on. Setting it on every row
        // keeps the values of different indexes under different texts even when their qualifiers
        // are otherwise equal.
        qualifier.SetValueByCategory(QUAL_MASS_NO, n_index + 1);
        // Replaces whatever metric the row was stored with by the one the item is read for.
        // AddDirectRatioItem looks the values up under the same numbers.
        if (e_kind == Kind::DirectRatio)
            qualifier.SetValueByCategory(QUAL_METRIC, n_metric);
        const std::string str_key = qualifier.CreateQualifierString();
        switch (e_kind)
        {
        case Kind::Elas:
        case Kind::ElasRatio:
            // An index keeps all its distinct base texts here, since one index can hold several
            // metrics and each needs its own record. Shell rows go into mapValues only.
            if (IsBaseQualifier(qualifier))
                gathered.mapBases[n_index].insert(str_key);
            break;
        case Kind::Strain:
        case Kind::StrainRatio:
            // Strain keeps one base text per index. A later base row replaces an earlier one, also
            // across the items of the same op or study.
            if (IsBaseQualifier(qualifier))
                gathered.mapBases[n_index] = {str_key};
            break;
        case Kind::DirectRatio:
            // An item read without a metric sets the base text outright. An item read with a
            // metric supplies one only when the index has none yet, so the order of the items does
            // not let it displace a real base.
            if (n_metric == -1)
                gathered.mapBases[n_index] = {str_key};
            else if (gathered.mapBases[n_index].empty())
            {
                // Works on a copy, because the values themselves must still go under the text with
                // the metric. The base text made here may have no values of its own, which
                // AddDirectRatioItem allows for.
                UMeasQualifier base = qualifier;
                base.SetValueByCategory(QUAL_METRIC, -1);
                gathered.mapBases[n_index] = {base.CreateQualifierString()};
            }
            break;
        case Kind::RAC:
            // No shell test for RAC: the text of the last row read for the index wins, and only
            // values stored under exactly that text reach the record.
            gathered.mapBases[n_index] = {str_key};
            break;
        }
        // Items that share a qualifier text end up side by side in one inner map, told apart by
        // unique name. A second row with the same text and name replaces the first.
        gathered.mapValues[str_key][str_name] = {StoredNumber(row.GetValueStr()), row.GetUnit()};
    }
}

// The ids and report item types of a study's children of the types of the
// mask that the options do not leave out, in order.
std::vector<std::pair<int32_t, int32_t>> ReportedChildren(UBaseMeasRptStudyDef* p_study, int32_t n_type_mask)
{
    std::vector<std::pair<int32_t, int32_t>> vec_children;
    const int32_t n_count = p_study->GetSubItemCount();
    for (int32_t i = 0; i < n_count; ++i)
    {
        UPersistDAGData* p_child = p_study->GetChildData(i);
        if (p_child == nullptr)
            continue;
        const int32_t n_id = p_child->GetNodeId();
        const int32_t n_type = UReportItemInfo::GetItemType(n_id);
        // The type is a set of bits, and one bit in common with the mask is enough. The full type
        // is returned so that the caller can tell a study from a value item.
        if ((n_type & n_type_mask) == 0)
            continue;
        // The option filter can only be asked about a UMeasDAGNode. A child of another class is
        // kept rather than dropped.
        auto* p_node = dynamic_cast<UMeasDAGNode*>(p_child);
        if (p_node != nullptr && UMeasOptionManager::GetInstance()->IsReportItemBeFilter(p_node))
            continue;
        vec_children.emplace_back(n_id, n_type);
    }
    return vec_children;
}

// The sub-items of a report study that carry values: measured or
// calculated, and not left out by the options.
std::vector<int32_t> StudyValueItems(UBaseMeasRptStudyDef* p_study)
{
    std::vector<int32_t> vec_items;
    for (const auto& [n_id, n_type] :
         ReportedChildren(p_study, UReportItemInfo::RPT_ITEM_MEAS | UReportItemInfo::RPT_ITEM_CALC))
        vec_items.push_back(n_id);
    return vec_items;
}

// Both an unknown id and a node of another class come out of the cast as null. The node type must
// then lie between the standard and the custom study, both included, so the test leans on the
// order of those constants.
UBaseMeasRptStudyDef* FindReportStudy(int32_t n_id)
{
    auto* p_study = dynamic_cast<UBaseMeasRptStudyDef*>(UMeasDefManagerEx::GetInstance()->SearchNode(n_id));
    if (p_study == nullptr || p_study->GetNodeType() < MEAS_NODE_RPT_STUDY_STD ||
        p_study->GetNodeType() > MEAS_NODE_RPT_STUDY_CUSTOM)
        return nullptr;
    return p_study;
}

// The children of a measure op, in order; false when the id names none.
bool OpItems(int32_t n_op_id, std::string& str_name, std::vector<int32_t>& vec_items)
{
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op_id);
    if (p_op == nullptr || !p_op->IsMeasOp())
        return false;
    // Set only once the id is known to be a measure op, so the caller's text stays as it was when
    // false is returned.
    str_name = p_op->GetFullName();
    // A composite op is walked under a registered iterator: a change of its
    // children meanwhile would stop the walk.
    std::unique_ptr<UMeasCompositeOpDef::SubOpIterator> p_guard;
    if (auto* p_composite = dynamic_cast<UMeasCompositeOpDef*>(p_op))
    {
        // The guard is declared outside this block so that it lives until the function returns and
        // covers the whole walk below. Created inside, it would be gone before the first child was
        // visited.
        p_guard = std::make_unique<UMeasCompositeOpDef::SubOpIterator>(p_composite);
        if (!p_composite->IsIteratorEnable(p_guard.get()))
        {
            // Still true, because the id did name a measure op. The caller goes on with the op's
            // name and an empty item list, and no record results.
            UException::Assert("false", "", __FILE__, __LINE__);
            return true;
        }
    }
    UPersistDAGData::ChildIterator it(p_op);
    while (it.Next())
    {
        // Only the ids are copied out. GatherOp reads the stored values after this function has
        // returned, when the iterator is no longer registered.
        if (UPersistDAGData* p_child = it.CurrentData())
            vec_items.push_back(p_child->GetNodeId());
    }
    return true;
}

// The values of a measure op's items; false when the id names no measure op.
bool GatherOp(UDataBase* p_source, int32_t n_op_id, Kind e_kind, std::string& str_name, Gathered& gathered)
{
    std::vector<int32_t> vec_items;
    if (!OpItems(n_op_id, str_name, vec_items))
        return false;
    // All items of the op fill the same Gathered, which is how the maximum, mean and other values
    // of one measurement meet in one record.
    for (int32_t n_item : vec_items)
        GatherItem(p_source, e_kind, n_item, -1, gathered);
    return true;
}

// The values of a ratio study's items; false when the id names no report
// study. A standard study is named by its full name.
bool GatherRatioStudy(UDataBase* p_source, int32_t n_study_id, Kind e_kind, std::string& str_name,
                      Gathered& gathered)
{
    UBaseMeasRptStudyDef* p_study = FindReportStudy(n_study_id);
    if (p_study == nullptr)
        return false;
    // The name goes unchanged into every record of the study and is written as its "Measurement"
    // attribute.
    str_name = p_study->IsStandard() ? p_study->GetFullName() : p_study->GetCaption();
    for (int32_t n_item : StudyValueItems(p_study))
        GatherItem(p_source, e_kind, n_item, -1, gathered);
    return true;
}

// A shear-wave record's name, metric and high-quality mark from its base
// qualifier.
template <class Record>
void NameSTERecord(Record& record, const std::string& str_name, const UMeasQualifier& qualifier)
{
    record.m_strName = str_name;
    record.m_nMetric = qualifier.GetValueByCategory(QUAL_METRIC);
    // Any value other than 1, an unset one included, counts as off.
    record.m_bHQE = qualifier.GetValueByCategory(QUAL_HQE) == kHQEOn;
}

// The diameter a directional ratio value names, if any.
void ReadDiameter(UDRData& record, const std::string& str_key, const StoredValue& value)
{
    // The value is stored with its own unit, as the conversion to centimetres happens only when
    // the document is written. Names that hold neither key are ignored.
    if (Has(str_key, ".ElasDirect.D1.Diam"))
        record.m_d1Diam = {value.fValue, value.nUnit};
    else if (Has(str_key, ".ElasDirect.D2.Diam"))
        record.m_d2Diam = {value.fValue, value.nUnit};
}

// The second pass of the elastography, strain and both ratio collections:
// per index, per base text (ascending), a record from the values under the
// base text with one shell entry per shell value that has values under the
// base text with that shell.
template <class ShellRecord, class Record, class Init, class FillA, class FillShell>
void BuildRecords(const Gathered& gathered, std::vector<Record>& vec_records, Init init, FillA fill_a,
                  FillShell fill_shell)
{
    // ShellRecord comes first among the template parameters because it cannot be deduced from the
    // arguments; callers name it and leave the rest to the compiler.
    for (const auto& [n_index, set_bases] : gathered.mapBases)
    {
        for (const std::string& str_base : set_bases)
        {
            const auto it_base = gathered.mapValues.find(str_base);
            if (it_base == gathered.mapValues.end())
                continue;
            UMeasQualifier qualifier = Parsed(str_base);
            Record record;
            init(record, qualifier);
            // Has to run before the shell loop: fill_shell receives this A value and divides by it
            // or divides it.
            fill_a(record.m_aValue, Numbers(it_base->second));
            for (int32_t n_shell = kFirstShell; n_shell <= kLastShell; ++n_shell)
            {
                // Only the shell category changes from one round to the next. A shell is therefore
                // joined to the base only if everything else in its qualifier, such as mass
                // number, metric and quality mark, is the same.
                qualifier.SetValueByCategory(QUAL_SHELL, n_shell);
                const auto it_shell = gathered.mapValues.find(qualifier.CreateQualifierString());
                if (it_shell == gathered.mapValues.end())
                    continue;
                ShellRecord shell;
                fill_shell(shell, Numbers(it_shell->second), record.m_aValue);
                record.m_mapShell[UMeasQualifier::ConvertShellValue(n_shell)] = shell;
            }
            // Appended even when no shell was found. The member vector collects the records of
            // every op or study visited, in the order of the walk.
            vec_records.push_back(record);
        }
    }
}
} // namespace

bool UMeasEExportXMLWriter::InitElasDataOfStudy(UBaseMeasRptStudyDef* p_rpt_study)
{
    if (p_rpt_study == nullptr)
    {
        UException::Assert("p_rpt_study", "", __FILE__, __LINE__);
        return false;
    }
    // Depth first: the records of a nested study are gathered before the next child of this one is
    // looked at.
    for (const auto& [n_id, n_type] :
         ReportedChildren(p_rpt_study, UReportItemInfo::RPT_ITEM_MEAS | UReportItemInfo::RPT_ITEM_CALC |
                                           UReportItemInfo::RPT_ITEM_STUDY))
    {
        // Tested before the plain study case, so that a recognised ratio study goes to its
        // collector and is not walked child by child. Items marked as results are not collected,
        // and an unrecognised measured or calculated item falls through both cases.
        if ((n_type & UReportItemInfo::RPT_ITEM_RESULT) == 0 && UMeasDefFacade::IsElasRptStdStudyOrOp(n_id))
            InitElasRptStudyOrOpItem(n_id);
        else if ((n_type & UReportItemInfo::RPT_ITEM_STUDY) != 0)
        {
            if (UBaseMeasRptStudyDef* p_sub = FindReportStudy(n_id))
                InitElasDataOfStudy(p_sub);
        }
    }
    return false;
}

bool UMeasEExportXMLWriter::InitElasRptStudyOrOpItem(int32_t n_id)
{
    // The first test that fits decides. The result of the collector is not passed on, so an id
    // whose study or op cannot be found still gives true and merely adds no record.
    if (UMeasDefFacade::IsElasRatioRptStudy(n_id))
        AddElasRatioItem(n_id);
    else if (UMeasDefFacade::IsElasAppSTEOp(n_id))
        AddElasItem(n_id);
    else if (UMeasDefFacade::IsStrainRatioRptStudy(n_id))
        AddStrainRatioItem(n_id);
    else if (UMeasDefFacade::IsElasAppStrainOp(n_id))
        AddStrainItem(n_id);
    else if (n_id == kOldElasStudy)
    {
        // Recognised, so that it is not walked as a study: nothing of it is
        // exported.
    }
    else if (n_id == kDirectRatioStudy)
        AddDirectRatioItem(n_id);
    else if (n_id == kRACStudy)
        AddRACItem(n_id);
    return true;
}

bool UMeasEExportXMLWriter::AddElasItem(int32_t n_op_id)
{
    std::string str_name;
    Gathered gathered;
    if (!GatherOp(m_pDataSource, n_op_id, Kind::Elas, str_name, gathered))
        return false;
    // The final true of the shell function means shell over A; AddStrainItem passes false for the
    // opposite direction.
    BuildRecords<UEShellData>(
        gathered, m_vElasData,
        [&](UEUnivSTEData& record, const UMeasQualifier& qualifier) { NameSTERecord(record, str_name, qualifier); },
        [this](UEBaseData& a_value, std::map<std::string, float> map_values) {
            AnalysisElasAValue(a_value, std::move(map_values));
        },
        [this](UEShellData& shell, std::map<std::string, float> map_values, const UEBaseData& a_value) {
            AnalysisElasShellValue(shell, std::move(map_values), a_value, true);
        });
    return true;
}

bool UMeasEExportXMLWriter::AddStrainItem(int32_t n_op_id)
{
    std::string str_name;
    Gathered gathered;
    if (!GatherOp(m_pDataSource, n_op_id, Kind::Strain, str_name, gathered))
        return false;
    // Takes only the name from the op. Metric and quality mark are not read for strain, and the
    // strain groups do not write them.
    BuildRecords<UEShellData>(
        gathered, m_vStrainData, [&](UEUnivData& record, const UMeasQualifier&) { record.m_strName = str_name; },
        [this](UEBaseData& a_value, std::map<std::string, float> map_values) {
            AnalysisElasAValue(a_value, std::move(map_values));
        },
        [this](UEShellData& shell, std::map<std::string, float> map_values, const UEBaseData& a_value) {
            AnalysisElasShellValue(shell, std::move(map_values), a_value, false);
        });
    return true;
}

bool UMeasEExportXMLWriter::AddElasRatioItem(int32_t n_study_id)
{
    std::string str_name;
    Gathered gathered;
    if (!GatherRatioStudy(m_pDataSource, n_study_id, Kind::ElasRatio, str_name, gathered))
        return false;
    BuildRecords<UERShellData>(
        gathered, m_vElasRatioData,
        [&](UERUnivSTEData& record, const UMeasQualifier& qualifier) { NameSTERecord(record, str_name, qualifier); },
        [this](UERBaseData& a_value, std::map<std::string, float> map_values) {
            AnalysisERAValue(a_value, std::move(map_values), true);
        },
        [this](UERShellData& shell, std::map<std::string, float> map_values, const UERBaseData& a_value) {
            AnalysisERShellValue(shell, std::move(map_values), a_value, true);
        });
    return true;
}

bool UMeasEExportXMLWriter::AddStrainRatioItem(int32_t n_study_id)
{
    std::string str_name;
    Gathered gathered;
    if (!GatherRatioStudy(m_pDataSource, n_study_id, Kind::StrainRatio, str_name, gathered))
        return false;
    BuildRecords<UERShellData>(
        gathered, m_vStrainRatioData,
        [&](UERUnivData& record, const UMeasQualifier&) { record.m_strName = str_name; },
        [this](UERBaseData& a_value, std::map<std::string, float> map_values) {
            AnalysisERAValue(a_value, std::move(map_values), false);
        },
        [this](UERShellData& shell, std::map<std::string, float> map_values, const UERBaseData& a_value) {
            AnalysisERShellValue(shell, std::move(map_values), a_value, false);
        });
    return true;
}

bool UMeasEExportXMLWriter::AddDirectRatioItem(int32_t n_study_id)
{
    UBaseMeasRptStudyDef* p_study = FindReportStudy(n_study_id);
    if (p_study == nullptr)
        return false;
    const std::string str_name = p_study->GetCaption();
    Gathered gathered;
    for (int32_t n_item : StudyValueItems(p_study))
    {
        int32_t n_cs = -1;
        int32_t n_g = -1;
        // Both links must be found before the item is split by metric. Otherwise it is read as an
        // ordinary item under metric -1, and its values can serve as the base.
        if (!UMeasDefFacade::GetSWEILinkedItemId(n_item, UMeasDefFacade::SWEI_CS, n_cs) ||
            !UMeasDefFacade::GetSWEILinkedItemId(n_item, UMeasDefFacade::SWEI_G, n_g))
        {
            GatherItem(m_pDataSource, Kind::DirectRatio, n_item, -1, gathered);
            continue;
        }
        // The position in this array is the metric number: the item itself is 0, its SWEI_CS link
        // 1 and its SWEI_G link 2. The document tables use the same order.
        const int32_t metric_items[3] = {n_item, n_cs, n_g};
        for (int32_t n_metric = 0; n_metric < 3; ++n_metric)
        {
            // A linked id below 1 stands for no item. With n_cs at -1, for example, only metrics 0
            // and 2 are gathered.
            if (metric_items[n_metric] >= 1)
                GatherItem(m_pDataSource, Kind::DirectRatio, metric_items[n_metric], n_metric, gathered);
        }
    }
    for (const auto& [n_index, set_bases] : gathered.mapBases)
    {
        for (const std::string& str_base : set_bases)
        {
            UMeasQualifier qualifier = Parsed(str_base);
            UDRData record;
            record.m_strName = str_name;
            record.m_bHQE = qualifier.GetValueByCategory(QUAL_HQE) == kHQEOn;
            const auto it_base = gathered.mapValues.find(str_base);
            // A base text derived from a metric row can be without values. The record is made all
            // the same, and its diameters may still come from the metric rows below.
            if (it_base != gathered.mapValues.end())
            {
                for (const auto& [str_key, value] : it_base->second)
                    ReadDiameter(record, str_key, value);
            }
            for (int32_t n_metric = 0; n_metric < 3; ++n_metric)
            {
                qualifier.SetValueByCategory(QUAL_METRIC, n_metric);
                const auto it_metric = gathered.mapValues.find(qualifier.CreateQualifierString());
                if (it_metric == gathered.mapValues.end())
                    continue;
                UDRMetricData metric;
                for (const auto& [str_key, value] : it_metric->second)
                {
                    // The two-part keys come first because ".DirectionalRatio.D1" is also
                    // contained in ".DirectionalRatio.D1D2". The other way round, the quotient
                    // would be stored as D1.
                    if (Has(str_key, ".DirectionalRatio.D1D2"))
                        metric.m_fD1D2 = value.fValue;
                    else if (Has(str_key, ".DirectionalRatio.D2D1"))
                        metric.m_fD2D1 = value.fValue;
                    else if (Has(str_key, ".DirectionalRatio.D1"))
                        metric.m_fD1 = value.fValue;
                    else if (Has(str_key, ".DirectionalRatio.D2"))
                        metric.m_fD2 = value.fValue;
                    else
                        ReadDiameter(record, str_key, value);
                }
                // A metric without values gets no entry, and FormatDRatioData then leaves out its
                // attributes instead of writing zeros.
                record.m_mapMetric[n_metric] = metric;
            }
            m_vDRData.push_back(record);
        }
    }
    return true;
}

bool UMeasEExportXMLWriter::AddRACItem(int32_t n_study_id)
{
    UBaseMeasRptStudyDef* p_study = FindReportStudy(n_study_id);
    if (p_study == nullptr)
        return false;
    const std::string str_name = p_study->GetCaption();
    Gathered gathered;
    for (int32_t n_item : StudyValueItems(p_study))
        GatherItem(m_pDataSource, Kind::RAC, n_item, -1, gathered);
    for (const auto& [n_index, set_bases] : gathered.mapBases)
    {
        for (const std::string& str_base : set_bases)
        {
            const auto it_base = gathered.mapValues.find(str_base);
            if (it_base == gathered.mapValues.end())
                continue;
            URACData record;
            record.m_strName = str_name;
            record.m_bHQE = Parsed(str_base).GetValueByCategory(QUAL_HQE) == kHQEOn;
            // None of these keys is part of another, so a short key cannot hide a longer one and
            // the tests may stand in any order.
            for (const auto& [str_key, value] : it_base->second)
            {
                if (Has(str_key, ".Axial.Diam"))
                    record.m_xsDiam = {value.fValue, value.nUnit};
                else if (Has(str_key, ".Axial.VMean"))
                    record.m_fXSCs = value.fValue;
                else if (Has(str_key, ".Sagittal.Diam"))
                    record.m_sagDiam = {value.fValue, value.nUnit};
                else if (Has(str_key, ".Sagittal.VMean"))
                    record.m_fSagCs = value.fValue;
                else if (Has(str_key, ".ElasRatio.RAC"))
                    record.m_fRAC = value.fValue;
                else if (Has(str_key, ".ElasRatio.Sag.XS"))
                    record.m_fSagXS = value.fValue;
            }
            m_vRACData.push_back(record);
        }
    }
    return true;
}

void UMeasEExportXMLWriter::AnalysisElasAValue(UEBaseData& a_value, std::map<std::string, float> map_values)
{
    // The leading dot matters: ".A.Max" does not occur in ".1A.Max", so the values of the widened
    // area are not taken for those of A.
    static const KeyField<UEBaseData> kKeys[] = {{".A.Max", &UEBaseData::m_fMax},
                                                 {".A.Mean", &UEBaseData::m_fMean},
                                                 {".A.Min", &UEBaseData::m_fMin},
                                                 {".A.SD", &UEBaseData::m_fSD},
                                                 {".A.RLBIndex", &UEBaseData::m_fRLBIndex}};
    ReadKeys(a_value, map_values, kKeys);
}

void UMeasEExportXMLWriter::AnalysisElasShellValue(UEShellData& shell, std::map<std::string, float> map_values,
                                                   const UEBaseData& a_value, bool b_direction)
{
    static const KeyField<UEShellData> kKeys[] = {
        {".1A.Max", &UEShellData::m_fA1Max},          {".1A.Mean", &UEShellData::m_fA1Mean},
        {".1A.Min", &UEShellData::m_fA1Min},          {".1A.SD", &UEShellData::m_fA1SD},
        {".1A.RLBIndex", &UEShellData::m_fA1RLBIndex}, {".Shell.Max", &UEShellData::m_fShellMax},
        {".Shell.Mean", &UEShellData::m_fShellMean},   {".Shell.Min", &UEShellData::m_fShellMin},
        {".Shell.SD", &UEShellData::m_fShellSD},       {".Shell.RLBIndex", &UEShellData::m_fShellRLBIndex}};
    ReadKeys(shell, map_values, kKeys);
    // Shell over A for elastography, A over shell for strain.
    const auto ratio = [b_direction](float f_shell, float f_a) {
        // With 30 in the shell and 20 in A, elastography gives 30 / 20 = 1.5 and strain 20 / 30,
        // about 0.67.
        return b_direction ? CalcRatio(f_shell, f_a) : CalcRatio(f_a, f_shell);
    };
    // Needs the shell fields that ReadKeys has just filled. A divisor of 0 gives a ratio of 0
    // through CalcRatio.
    shell.m_fAShellMax = ratio(shell.m_fShellMax, a_value.m_fMax);
    shell.m_fAShellMean = ratio(shell.m_fShellMean, a_value.m_fMean);
    shell.m_fAShellMin = ratio(shell.m_fShellMin, a_value.m_fMin);
    shell.m_fAShellSD = ratio(shell.m_fShellSD, a_value.m_fSD);
}

void UMeasEExportXMLWriter::AnalysisERAValue(UERBaseData& a_value, std::map<std::string, float> map_values,
                                             bool b_direction)
{
    for (const auto& [str_key, f_value] : map_values)
    {
        // The index names also contain ".Ratio.A" or ".Ratio.B", so they are picked out first. The
        // diameters have to be excluded outright, which a key table for ReadKeys could not
        // express.
        if (Has(str_key, ".Ratio.A.RLBIndex"))
            a_value.m_fARLBIndex = f_value;
        else if (Has(str_key, ".Ratio.B.RLBIndex"))
            a_value.m_fBRLBIndex = f_value;
        else if (Has(str_key, ".Ratio.A") && !Has(str_key, ".Ratio.A.Diam"))
            a_value.m_fA = f_value;
        else if (Has(str_key, ".Ratio.B") && !Has(str_key, ".Ratio.B.Diam"))
            a_value.m_fB = f_value;
    }
    // Waits for the end of the loop, as it needs both values. A = 40 and B = 20 give 2 for
    // elastography and 0.5 for strain.
    a_value.m_fRatio = b_direction ? CalcRatio(a_value.m_fA, a_value.m_fB) : CalcRatio(a_value.m_fB, a_value.m_fA);
}

void UMeasEExportXMLWriter::AnalysisERShellValue(UERShellData& shell, std::map<std::string, float> map_values,
                                                 const UERBaseData& a_value, bool b_direction)
{
    // The index keys stand ahead of ".Ratio.1A" and ".Ratio.Shell", which they contain. Swapped,
    // an index would overwrite the measured value.
    static const KeyField<UERShellData> kKeys[] = {{".Ratio.1A.RLBIndex", &UERShellData::m_fA1RLBIndex},
                                                   {".Ratio.Shell.RLBIndex", &UERShellData::m_fShellRLBIndex},
                                                   {".Ratio.1A", &UERShellData::m_fA1},
                                                   {".Ratio.Shell", &UERShellData::m_fShell}};
    ReadKeys(shell, map_values, kKeys);
    // The shell's value over the A record's for elastography, the other way
    // round for strain.
    const auto ratio = [b_direction](float f_shell, float f_a) {
        return b_direction ? CalcRatio(f_shell, f_a) : CalcRatio(f_a, f_shell);
    };
    // The A record must already be filled, which BuildRecords sees to. With 10 in the shell and 40
    // in A, m_fShellA is 0.25 for elastography and 4 for strain.
    shell.m_fA1B = ratio(shell.m_fA1, a_value.m_fB);
    shell.m_fShellA = ratio(shell.m_fShell, a_value.m_fA);
    shell.m_fShellB = ratio(shell.m_fShell, a_value.m_fB);
}

float UMeasEExportXMLWriter::CalcRatio(float f_a, float f_b)
{
    const double d_b = f_b;
    // Avoids a division by zero and huge quotients from tiny divisors: 5 over 0.0000005 gives 0. A
    // NaN divisor fails both comparisons and is divided by, so the result is NaN.
    if (d_b >= -0.000001 && d_b <= 0.000001)
        return 0.0f;
    return f_a / f_b;
}
