// Export and import of the measurement presets of selected exam modes: the
// exam modes' default packages with their sub-trees, package and report
// template bindings, report templates, find items, anatomy images, PW
// switches and item methods. The import renumbers the incoming nodes and
// templates first and repairs the method rows of multi-result operations.

#include "UMeasStudyDBService.h"

#include "UBaseMeasItemDefEx.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UExamModeToRptTemplatePair.h"
#include "UMeasDAGNode.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDefTables.h"
#include "UMeasIdGenerator.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetTransferFiles.h"
#include "UMeasXmlReportMng.h"
#include "UPresetDBTransferTool.h"
#include "UPresetNotifier.h"
#include "UPwParamPersist.h"
#include "UQueryExpression.h"
#include "URptTemplateToAnatomyImgPair.h"
#include "UTableDef.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace
{
// ResetSrcDAGId and the method-row steps split on this bound. A MeasId below it is taken to mean
// the same item in both databases, while one at or above it is checked or matched through the
// node's GUID.
constexpr int32_t kFirstCustomId = 10000000;
// The renumbering skips this id, so the incoming top package keeps the number under which
// CheckCustomData looks up the local one.
constexpr int32_t kCustomTopPackage = 1000000;

UQueryExpression Text(const char* sz_column, const std::string& str_value)
{
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp(sz_column, str_value));
    return exp;
}

UQueryExpression ModesIn(const char* sz_column, const std::vector<UGUID>& vec_modes)
{
    UQueryExpression exp;
    exp.And(UQueryExpression::InExp(sz_column, vec_modes));
    return exp;
}

UQueryExpression TextsIn(const char* sz_column, const std::vector<std::string>& vec_texts)
{
    UQueryExpression exp;
    exp.And(UQueryExpression::InExp(sz_column, vec_texts, 0));
    return exp;
}

// The rows of a source table that the destination lacks, compared by the
// columns (code names only).
UQueryExpression MissingInDst(const UTableDef* p_table, std::initializer_list<const char*> columns)
{
    // Builds a correlated subquery: for the columns GroupId and ItemId the test reads d.GroupId =
    // source.T.GroupId AND d.ItemId = source.T.ItemId, with T the table's own name. A row counts
    // as present only when all listed columns match, so a pair sharing just its GroupId is still
    // copied. A NULL never equals anything in SQL, so a row with NULL in a listed column counts as
    // missing.
    const std::string str_table = p_table->szTableFullName;
    std::string str_match;
    for (const char* sz_column : columns)
        str_match += std::string(str_match.empty() ? "" : " AND ") + "d." + sz_column + " = source." + str_table +
                     "." + sz_column;
    UQueryExpression exp;
    exp.And("NOT EXISTS (SELECT 1 FROM main." + str_table + " d WHERE " + str_match + ")");
    return exp;
}

// Each value once, in the order first seen.
std::vector<int32_t> Unique(const std::vector<int32_t>& vec_in)
{
    // The set only answers whether a value was seen; the vector keeps the order, so {7, 3, 7}
    // gives {7, 3}. The callers need this because ids read from the method table repeat when an
    // item has several rows.
    std::vector<int32_t> vec_out;
    std::set<int32_t> set_seen;
    for (int32_t n_value : vec_in)
        if (set_seen.insert(n_value).second)
            vec_out.push_back(n_value);
    return vec_out;
}

// These short names stand for the tables that export and import both walk: exam mode to template,
// template to find group, group to find item, and template to image.
const UTableDef* Exam2Template() { return UExamModeToRptTemplatePair::TableDef(); }
const UTableDef* Report2Find() { return UMeasReport2FindItem::TableDef(); }
const UTableDef* FindGroups() { return UMeasFindGroupDef::TableDef(); }
const UTableDef* Group2Item() { return UMeasFindGroup2Item::TableDef(); }
const UTableDef* FindItems() { return UMeasFindItemDef::TableDef(); }
const UTableDef* TemplateImages() { return URptTemplateToAnatomyImgPair::TableDef(); }

// The anatomy image names bound to the templates (all bindings with an
// empty list of templates and b_all).
std::vector<std::string> ImageNames(UPresetDBTransferTool* p_tool, bool b_src, const std::vector<std::string>* p_ids)
{
    std::vector<std::string> vec_names;
    // A null p_ids leaves the expression without a condition, which is how the import asks for the
    // bindings of every template.
    UQueryExpression exp = p_ids != nullptr ? TextsIn("ReportTemplateId", *p_ids) : UQueryExpression();
    if (b_src)
        p_tool->GetFromSrcDB(TemplateImages(), "AnatomyImageName", vec_names, &exp);
    else
        p_tool->GetFromDstDB(TemplateImages(), "AnatomyImageName", vec_names, &exp);
    return vec_names;
}

// A plain session on the measurement definition database; null (reported)
// when its location is missing, and null when the file is.
std::unique_ptr<UDBSession> OpenDefinitions()
{
    const char* sz_path = UEnvironmentConfig::GetInstance()->GetLocation(UMeasDefManagerEx::s_szDatabaseKey, true);
    const char* db_path = sz_path != nullptr && *sz_path != '\0' ? sz_path : nullptr;
    ZUF_ASSERT(NULL != db_path);
    std::error_code ec;
    // The file is tested before the session is made, because opening a missing database would
    // create an empty one. The error_code overload keeps a bad path from throwing.
    if (db_path == nullptr || !std::filesystem::is_regular_file(db_path, ec))
        return nullptr;
    auto p_session = std::make_unique<UDBSession>(db_path);
    return p_session->IsDBOpenSuccess() ? std::move(p_session) : nullptr;
}

} // namespace

// ---- export ------------------------------------------------------------------

bool UMeasStudyDBService::ExportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                                         const std::vector<UGUID>& vec_exam_modes)
{
    const std::string str_target = GetMainFile(str_folder, "");
    if (str_target.empty())
        return false;
    // The export is built beside the one it replaces, which stays whole
    // until the new one is.
    Files files(GetCurrentFile(), str_target);
    if (!files.CopySource(WorkFolder(), false) || !BuildDestination(files, false))
        return false;
    notifier(20, 100, this);
    if (!files.StageReports(""))
        return false;
    // The lambda holds the mode list and files by reference, so it must not be kept beyond this
    // call.
    const auto steps = [&](Tool* p_tool) { return TransferExamModeDataExport(p_tool, vec_exam_modes, files); };
    if (!RunTransfer(files, steps, nullptr))
        return false;
    notifier(40, 100, this);
    return true;
}

// Works from the selected modes outwards: default packages, their bindings, templates, find
// groups, find items, images, PW rows, and method rows last. The later steps read what the earlier
// ones wrote to the destination, so the order matters. After a failure b_ok short-circuits the
// remaining copies.
bool UMeasStudyDBService::TransferExamModeDataExport(Tool* p_tool, const std::vector<UGUID>& vec_exam_modes,
                                                     Files& files)
{
    // The same expression picks the packages to copy and, below, the binding rows, so no binding
    // is exported for a package that was not selected with it.
    UQueryExpression defaults = ModesIn("ExamMode", vec_exam_modes);
    defaults.And(Eq("IsDefault", 1));
    std::vector<int32_t> vec_packs;
    p_tool->GetFromSrcDB(UMeasPack2ExamData::TableDef(), "PackId", vec_packs, &defaults);
    bool b_ok = true;
    // Two modes can share one default package. With packages {500, 500, 600} the second 500 fails
    // the insert and its sub-tree is not copied again.
    std::set<int32_t> set_exported;
    for (int32_t n_pack : vec_packs)
        if (set_exported.insert(n_pack).second)
            b_ok = b_ok && CopySrcPackageToDst(n_pack, p_tool);
    b_ok = b_ok && p_tool->CopyData(UMeasPack2ExamData::TableDef(), &defaults);

    std::vector<std::string> vec_templates;
    UQueryExpression modes = ModesIn("ExamModeId", vec_exam_modes);
    p_tool->GetFromSrcDB(Exam2Template(), "ReportTemplateId", vec_templates, &modes);
    // std::unique only drops equal neighbours, so the sort must come first: {B, A, B} becomes {A,
    // B, B} and then {A, B}. A template shared by several modes is thus listed once for the report
    // export.
    std::sort(vec_templates.begin(), vec_templates.end());
    vec_templates.erase(std::unique(vec_templates.begin(), vec_templates.end()), vec_templates.end());
    // The source's report folder is the working one: the templates are only
    // read from it.
    UMeasXmlReportMng::GetInstance()->ExportTemplateList(GetXmlReportPath(files.OriginalSource()),
                                                         files.StagedReports(), vec_templates);
    b_ok = b_ok && p_tool->CopyData(Exam2Template(), &modes) &&
           CopyWhere(p_tool, Report2Find(), TextsIn("RptId", vec_templates));

    std::vector<std::string> vec_finds;
    UQueryExpression finds = TextsIn("RptId", vec_templates);
    p_tool->GetFromSrcDB(Report2Find(), "FindId", vec_finds, &finds);
    // Several templates can refer to one find group. The set lets each group and its item links be
    // copied only once, since a second pass would insert the same rows again.
    std::set<std::string> set_groups;
    for (const std::string& str_find : vec_finds)
    {
        if (!b_ok || !set_groups.insert(str_find).second)
            continue;
        b_ok = CopyWhere(p_tool, FindGroups(), Text("Id", str_find)) && CopyWhere(p_tool, Group2Item(), Text("GroupId", str_find));
        std::vector<std::string> vec_items;
        UQueryExpression group = Text("GroupId", str_find);
        p_tool->GetFromSrcDB(Group2Item(), "ItemId", vec_items, &group);
        for (const std::string& str_item : vec_items)
        {
            // A find item can belong to more than one group, and set_groups does not catch that.
            // The destination is asked first: if groups G1 and G2 both hold item X, X is copied
            // with G1 and found already there when G2 is handled.
            std::string str_have;
            UQueryExpression item = Text("Id", str_item);
            if (b_ok && !p_tool->GetFromDstDB(FindItems(), "Id", &str_have, &item))
                b_ok = CopyWhere(p_tool, FindItems(), Text("Id", str_item));
        }
    }
    b_ok = b_ok && CopyWhere(p_tool, TemplateImages(), TextsIn("ReportTemplateId", vec_templates));
    // Reads the image names from the destination, so it has to follow the copy of the template
    // bindings just above; before it the list would lack them.
    files.AddImages(ImageNames(p_tool, false, &vec_templates));
    b_ok = b_ok && p_tool->CopyData(UPwParamPersist::TableDef(), &modes);

    // Collects the regions of the selected modes, to be compared with parameter 1 of each
    // measurement item. Without an accessor the set stays empty, every item fails the region test
    // below and no method row is exported.
    std::set<int32_t> set_regions;
    if (UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
        for (const UGUID& mode : vec_exam_modes)
            set_regions.insert(p_accessor->GetAppRegion(mode));
    // Starts from all method rows of the source and narrows them per item by node type, presence
    // and region. It must run after the packages are copied, because a custom item is looked up
    // among the destination's nodes.
    std::vector<int32_t> vec_methods;
    UQueryExpression all;
    p_tool->GetFromSrcDB(UMeasItemMethod::TableDef(), "MeasId", vec_methods, &all);
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    for (int32_t n_id : Unique(vec_methods))
    {
        if (!b_ok)
            break;
        // The item's type and region come from the loaded definitions, not from the database being
        // exported. An id the manager does not know, or one that is not a measurement item, is
        // skipped without failing the export.
        auto* p_item = dynamic_cast<UBaseMeasItemDefEx*>(p_manager->SearchNode(n_id));
        if (p_item == nullptr || p_item->GetNodeType() < 20 || p_item->GetNodeType() > 27)
            continue;
        // A custom item travels only with a package that uses it.
        if (n_id >= kFirstCustomId && NodeGuid(p_tool, false, n_id).empty())
            continue;
        if (set_regions.count(p_item->getParameter(1)) == 0)
            continue;
        b_ok = CopyWhere(p_tool, UMeasItemMethod::TableDef(), Where({Eq("MeasId", n_id)}));
    }
    return b_ok;
}

// ---- import ------------------------------------------------------------------

bool UMeasStudyDBService::ImportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                                         const std::vector<UGUID>& vec_exam_modes)
{
    const std::string str_incoming = GetMainFile(str_folder, GetScene(str_folder));
    if (str_incoming.empty())
        return false;
    // The renumbering rewrites the incoming database and templates: it runs
    // on a copy, so the user's folder stays as it was.
    Files files(str_incoming, GetCurrentFile());
    if (!CopyIncoming(files, true))
        return false;
    notifier(20, 100, this);
    // The local templates are merged into a copy of their folder.
    if (!files.StageReports(GetXmlReportPath(GetCurrentFile())))
        return false;
    const auto steps = [&](Tool* p_tool) { return TransferExamModeDataImport(p_tool, vec_exam_modes, files); };
    const auto check = [this](Tool* p_tool) { return CheckVasItemMethod(p_tool); };
    if (!RunTransfer(files, steps, check))
        return false;
    notifier(40, 100, this);
    if (!NotifyPresetDataChanged())
        return false;
    notifier(20, 100, this);
    return true;
}

bool UMeasStudyDBService::TransferExamModeDataImport(Tool* p_tool, const std::vector<UGUID>& vec_exam_modes,
                                                     Files& files)
{
    // Incoming nodes left under their old ids could take ids the working
    // database uses for other nodes: a failed renumbering stops the import.
    bool b_ok = ResetSrcDAGId(p_tool, files);
    // Packages are remembered across modes, so one bound to two of the selected modes is imported
    // with the first and skipped for the second. Only a package that succeeded is entered.
    std::set<int32_t> set_imported;
    for (const UGUID& mode : vec_exam_modes)
    {
        if (!b_ok)
            break;
        p_tool->SetExamMode(mode);
        std::vector<int32_t> vec_packs;
        UQueryExpression binding = Where({UQueryExpression::EqualExp("ExamMode", mode)});
        p_tool->GetFromSrcDB(UMeasPack2ExamData::TableDef(), "PackId", vec_packs, &binding);
        // Tracks the packages of this mode alone. When one fails, the rest are skipped, the short
        // circuit below leaves the mode's local package bindings in place, and b_ok turns false so
        // that no further mode is started.
        bool b_packs = true;
        for (int32_t n_pack : vec_packs)
        {
            if (!b_packs || set_imported.count(n_pack) != 0)
                continue;
            b_packs = ImportPackage(n_pack, p_tool);
            if (b_packs)
                set_imported.insert(n_pack);
        }
        // The local bindings of the mode are deleted before the incoming ones are copied, so the
        // two sets are never mixed. This comes after the package import, so that the bindings
        // follow the packages they name.
        b_packs = b_packs && p_tool->DeleteFromDstDB(UMeasPack2ExamData::TableDef(), &binding) && p_tool->CopyData(UMeasPack2ExamData::TableDef(), &binding);
        UQueryExpression templates = Where({UQueryExpression::EqualExp("ExamModeId", mode)});
        p_tool->DeleteFromDstDB(Exam2Template(), &templates);
        b_ok = b_packs && p_tool->CopyData(Exam2Template(), &templates);
    }

    std::map<std::string, std::string> map_templates;
    UMeasXmlReportMng::GetInstance()->ImportTemplateList(files.SourceReports(), files.StagedReports(), map_templates);
    // For each replaced template id, the mode bindings move to the new id and the find and image
    // rows of the old id are dropped. This must precede the copies below, which add only source
    // rows the destination lacks: an old row left in place could still count as present.
    for (const auto& [str_old, str_new] : map_templates)
        b_ok = b_ok && p_tool->UpdateDstDBField(Exam2Template(), "ReportTemplateId", str_old, str_new) &&
               DeleteWhere(p_tool, Report2Find(), Text("RptId", str_old)) &&
               DeleteWhere(p_tool, TemplateImages(), Text("ReportTemplateId", str_old));

    // Groups and find items are matched by Id alone. One that exists locally is kept as it is,
    // even if the incoming row differs in other columns; the link tables below are compared by
    // both of their columns instead.
    UQueryExpression new_groups;
    new_groups.And(UQueryExpression::NestedQueryExpression("Id", "select Id from main.MeasFindGroupDef",
                                                           DB_QUERYEXP_NOT_IN));
    UQueryExpression new_items;
    new_items.And(UQueryExpression::NestedQueryExpression("Id", "select Id from main.MeasFindItemDef",
                                                          DB_QUERYEXP_NOT_IN));
    b_ok = b_ok && p_tool->CopyData(FindGroups(), &new_groups) && p_tool->CopyData(FindItems(), &new_items) &&
           CopyWhere(p_tool, Group2Item(), MissingInDst(Group2Item(), {"GroupId", "ItemId"})) &&
           CopyWhere(p_tool, Report2Find(), MissingInDst(Report2Find(), {"RptId", "FindId"})) &&
           CopyWhere(p_tool, TemplateImages(), MissingInDst(TemplateImages(), {"AnatomyImageName", "ReportTemplateId"}));
    // Takes the image names from all bindings of the source, not just those inserted above, so an
    // image is also listed when its binding already existed locally.
    files.AddImages(ImageNames(p_tool, true, nullptr));

    // PW rows are replaced as a whole for the selected modes: the local rows go first, then the
    // incoming ones are copied. Rows of other modes are not touched.
    UQueryExpression pw = ModesIn("ExamModeId", vec_exam_modes);
    b_ok = b_ok && p_tool->DeleteFromDstDB(UPwParamPersist::TableDef(), &pw) &&
           p_tool->CopyData(UPwParamPersist::TableDef(), &pw);

    std::vector<int32_t> vec_methods;
    UQueryExpression all;
    p_tool->GetFromSrcDB(UMeasItemMethod::TableDef(), "MeasId", vec_methods, &all);
    for (int32_t n_id : Unique(vec_methods))
    {
        if (!b_ok)
            break;
        // For an id below kFirstCustomId the local id is the incoming one. A custom item is found
        // by GUID: if incoming 10000005 has the GUID of local 10000012, the rows of 10000012 are
        // deleted and the incoming rows are written under 10000012. The packages must be imported
        // before this, or new custom nodes would not be found.
        int32_t n_dst = n_id;
        if (n_id >= kFirstCustomId)
        {
            const std::string str_guid = NodeGuid(p_tool, true, n_id);
            UQueryExpression guid = Text("Guid", str_guid);
            // A custom item without a GUID, or whose GUID no local node has, has no local node to
            // attach its rows to. It is passed over and the import goes on.
            if (str_guid.empty() || !p_tool->GetFromDstDB(UMeasDefTables::NodeTypeTableDef(), "Id", &n_dst, &guid) || n_dst <= 0)
                continue;
        }
        // The incoming rows of the item replace the local ones, under the
        // item's local id.
        b_ok = DeleteWhere(p_tool, UMeasItemMethod::TableDef(), Where({Eq("MeasId", n_dst)})) &&
               CopyRowsAs(p_tool, UMeasItemMethod::TableDef(), "MeasId", n_id, n_dst);
    }
    return b_ok;
}

// Marks the ids used by the source as taken in the generator, so that newly made ids do not repeat
// them. ImportCustomData calls this on its own, while the exam mode import reaches it through
// ResetSrcDAGId.
bool UMeasStudyDBService::ExcludeSrcMeasId(Tool* p_tool)
{
    UMeasIdGenerator* p_ids = UMeasDefManagerEx::GetInstance()->GetIdGenerator();
    std::vector<int32_t> vec_ids;
    UQueryExpression all;
    p_tool->GetFromSrcDB(UMeasDefTables::NodeTypeTableDef(), "Id", vec_ids, &all);
    for (int32_t n_id : vec_ids)
    {
        const int32_t n_type = StoredNodeType(p_tool, true, n_id);
        if (n_type <= 0 || p_ids == nullptr)
            continue;
        // The generator keeps separate id spaces, so the exclusion has to go to the one matching
        // the node type. Types that are neither the pseudo operation nor custom measurement or
        // calculation nodes fall into the package space.
        UMeasIdGenerator::IdNameSpace e_space = UMeasIdGenerator::ID_NS_PACK;
        if (n_type == MEAS_NODE_PSEUDO_OP_STD)
            e_space = UMeasIdGenerator::ID_NS_6;
        else if (IsCustomMeasOrCalcType(n_type))
            e_space = UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM;
        p_ids->Exclude(e_space, n_id);
    }
    return true;
}

// Gives the source nodes new ids and carries each change into the edges, the type's own tables and
// the report templates. Nodes are renamed one at a time, hence the exclusion of all source ids
// first: if 10000001 were renamed to 10000002 while another source node still had that id, the
// next update would hit both and merge them.
bool UMeasStudyDBService::ResetSrcDAGId(Tool* p_tool, Files& files)
{
    bool b_ok = ExcludeSrcMeasId(p_tool);
    std::vector<int32_t> vec_ids;
    UQueryExpression all;
    p_tool->GetFromSrcDB(UMeasDefTables::NodeTypeTableDef(), "Id", vec_ids, &all);
    // Old to new ids of the custom nodes only. ResetReportId receives it, so the templates are
    // handled after all nodes have their final ids.
    std::map<int32_t, int32_t> map_custom;
    for (int32_t n_id : Unique(vec_ids))
    {
        const int32_t n_type = TransferNodeType(p_tool, true, n_id);
        if (!b_ok || n_type <= 0 || n_id == kCustomTopPackage)
            continue;
        if (IsCustomMeasOrCalcType(n_type))
        {
            const std::string str_guid = NodeGuid(p_tool, true, n_id);
            // A custom node keeps its id when the local database has the same GUID and the same
            // type under that id, as both are then the same node. If local 10000005 has another
            // GUID, incoming 10000005 gets a new id.
            if (!str_guid.empty() && str_guid == NodeGuid(p_tool, false, n_id) &&
                StoredNodeType(p_tool, false, n_id) == n_type)
                continue;
        }
        const int32_t n_new = GetNewId(n_type);
        // The node row, both ends of its edges and its type tables must change together, or the
        // graph would point at an id that no longer exists. The first failed update stops the
        // chain, and the function returns before any template is renumbered.
        b_ok = n_new > 0 && p_tool->UpdateSrcDBField(UMeasDefTables::NodeTypeTableDef(), "Id", n_id, n_new) &&
               p_tool->UpdateSrcDBField(UMeasDefTables::DAGTableDef(), "ParentId", n_id, n_new) &&
               p_tool->UpdateSrcDBField(UMeasDefTables::DAGTableDef(), "ChildId", n_id, n_new) &&
               UpdateSrcNodeIdByType(p_tool, n_type, n_id, n_new);
        if (IsCustomMeasOrCalcType(n_type))
            map_custom[n_id] = n_new;
    }
    if (!b_ok)
        return false;
    // Without a template list the incoming folder has no template to
    // renumber.
    std::map<std::string, std::string> map_templates;
    const std::string str_reports = files.SourceReports();
    std::error_code ec;
    if (std::filesystem::exists(str_reports + UMeasXmlReportMng::m_strReportListFile, ec))
        b_ok = UMeasXmlReportMng::GetInstance()->ResetReportId(str_reports, map_templates, map_custom);
    for (const auto& [str_old, str_new] : map_templates)
        b_ok = b_ok && p_tool->UpdateSrcDBField(Exam2Template(), "ReportTemplateId", str_old, str_new) &&
               p_tool->UpdateSrcDBField(Report2Find(), "RptId", str_old, str_new) &&
               p_tool->UpdateSrcDBField(TemplateImages(), "ReportTemplateId", str_old, str_new);
    return b_ok;
}

bool UMeasStudyDBService::UpdateSrcNodeIdByType(Tool* p_tool, int32_t n_type, int32_t n_old, int32_t n_new)
{
    return RenameNodeColumns(p_tool, n_type, n_old, n_new);
}

// ---- method rows of multi-result operations ----------------------------------

bool UMeasStudyDBService::CheckVasItemMethod(Tool* p_tool)
{
    std::unique_ptr<UDBSession> p_definitions = OpenDefinitions();
    // The ids come from the incoming method rows, while the values tested later are those in the
    // destination. Only groups that the import brought rows for are therefore examined.
    std::vector<int32_t> vec_ids;
    UQueryExpression all;
    p_tool->GetFromSrcDB(UMeasItemMethod::TableDef(), "MeasId", vec_ids, &all);
    std::set<int32_t> set_handled;
    bool b_ok = true;
    for (int32_t n_id : vec_ids)
    {
        if (n_id >= kFirstCustomId || set_handled.count(n_id) != 0)
            continue;
        std::vector<int32_t> vec_group;
        // Without a definition database this returns false for every id, so nothing is changed and
        // the check passes.
        if (!GetResult2VasInstanceItemList(n_id, vec_group, p_definitions.get()))
            continue;
        b_ok = b_ok && CheckVasOpElementResultMethod(p_tool, vec_group, p_definitions.get());
        // The group contains the item that led to it and its siblings, so their later rows are
        // skipped and one group is tested once. For a group {101, 102, 103} found through 101, the
        // ids 102 and 103 are not looked up again.
        set_handled.insert(vec_group.begin(), vec_group.end());
    }
    return b_ok;
}

// Climbs from the item to its single standard operation and comes back with all standard items
// below it. It returns false, with vec_group untouched, when the item is not a standard one, has a
// report study parent, does not have exactly one eligible operation, or that operation's Ruler is
// not one of the three accepted values. The caller passes an empty vector, as items are appended.
bool UMeasStudyDBService::GetResult2VasInstanceItemList(int32_t n_item, std::vector<int32_t>& vec_group,
                                                        UDBSession* p_def_db)
{
    const auto type_of = [p_def_db](int32_t n_id) {
        std::vector<int32_t> vec_type;
        UQueryExpression exp = Where({Eq("Id", n_id)});
        return ReadInts(p_def_db, "DAGNodeType", "Type", vec_type, &exp) ? vec_type.front() : -1;
    };
    if (p_def_db == nullptr || type_of(n_item) != MEAS_NODE_MEAS_ITEM_STD)
        return false;
    // Operations whose items are not one result group each.
    static const std::set<int32_t> s_excluded = {114734, 114735, 115043, 115044, 115047};
    std::vector<int32_t> vec_parents;
    UQueryExpression parents = Where({Eq("ChildId", n_item)});
    ReadInts(p_def_db, "MeasDAG", "ParentId", vec_parents, &parents);
    std::vector<int32_t> vec_ops;
    for (int32_t n_parent : vec_parents)
    {
        const int32_t n_type = type_of(n_parent);
        // One report study parent rules the item out at once. Parents of other types, and the
        // excluded operations, are merely not counted, so an item under one excluded and one
        // ordinary operation still qualifies.
        if (n_type >= MEAS_NODE_RPT_STUDY_STD && n_type <= MEAS_NODE_RPT_STUDY_CUSTOM)
            return false;
        if (n_type == MEAS_NODE_MEAS_OP_STD && s_excluded.count(n_parent) == 0)
            vec_ops.push_back(n_parent);
    }
    // With no operation there is no group, and with two it would be unclear which siblings belong
    // to the item.
    if (vec_ops.size() != 1)
        return false;
    std::vector<int32_t> vec_ruler;
    UQueryExpression op = Where({Eq("Id", vec_ops.front())});
    if (!ReadInts(p_def_db, "MeasOpStd", "Ruler", vec_ruler, &op))
        return false;
    const int32_t n_ruler = vec_ruler.front();
    if (n_ruler != 48 && n_ruler != 65 && n_ruler != 118)
        return false;
    std::vector<int32_t> vec_children;
    UQueryExpression children = Where({Eq("ParentId", vec_ops.front())});
    ReadInts(p_def_db, "MeasDAG", "ChildId", vec_children, &children);
    // Children of other types are left out, so the group holds only nodes whose default can be
    // looked up in MeasItemStd.
    for (int32_t n_child : vec_children)
        if (type_of(n_child) == MEAS_NODE_MEAS_ITEM_STD)
            vec_group.push_back(n_child);
    return true;
}

// Looks at the methods of the group as a whole and, if the combination is not acceptable, puts
// every member back to the Method of its definition. An acceptable group is left as imported.
bool UMeasStudyDBService::CheckVasOpElementResultMethod(Tool* p_tool, const std::vector<int32_t>& vec_group,
                                                        UDBSession* p_def_db)
{
    if (p_def_db == nullptr || vec_group.empty())
        return true;
    std::vector<int32_t> vec_methods;
    for (int32_t n_member : vec_group)
    {
        UQueryExpression member = Where({Eq("MeasId", n_member)});
        p_tool->GetFromDstDB(UMeasItemMethod::TableDef(), "Method", vec_methods, &member);
    }
    // The two tests use different values. {-1, -1, -1} passes the first, and {-9, 3, -9} passes
    // the second with exactly one value other than -9. {3, 5, -9} has two such values and {-9, -9,
    // -9} has none, so both are reset; so is {-1, 3, -9}, since -1 also counts as other than -9. A
    // group without method rows passes, because all_of is true for an empty range.
    const bool b_all_unset = std::all_of(vec_methods.begin(), vec_methods.end(), [](int32_t n) { return n == -1; });
    const bool b_one_chosen = std::count_if(vec_methods.begin(), vec_methods.end(), [](int32_t n) { return n != -9; }) == 1;
    if (b_all_unset || b_one_chosen)
        return true;
    bool b_ok = true;
    for (int32_t n_member : vec_group)
    {
        std::vector<int32_t> vec_std;
        UQueryExpression std_row = Where({Eq("Id", n_member)});
        // A member without a row in MeasItemStd keeps its method and does not fail the check.
        // After a failed update the remaining members are skipped.
        if (!b_ok || !ReadInts(p_def_db, "MeasItemStd", "Method", vec_std, &std_row))
            continue;
        UQueryExpression member = Where({Eq("MeasId", n_member)});
        b_ok = p_tool->UpdateDstDBField(UMeasItemMethod::TableDef(), "Method", vec_std.front(), &member);
    }
    return b_ok;
}
