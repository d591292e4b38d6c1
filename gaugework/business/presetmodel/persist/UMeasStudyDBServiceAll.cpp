// The whole measurement presets: export into a folder, import from one and
// the factory load. Each replaces the destination's packages (but the
// custom top package), report templates and preset tables by the source's;
// custom nodes come along with the packages that use them, and the report
// template folder is replaced whole.

#include "UMeasStudyDBService.h"

#include "UDBSession.h"
#include "UExamModeToRptTemplatePair.h"
#include "UImpReportTemplatePersist.h"
#include "UMeasDAGNode.h"
#include "UMeasDefTables.h"
#include "UMeasPresetTransferFiles.h"
#include "UMeasShortkeyPair.h"
#include "UMeasXmlReportMng.h"
#include "UOpItem2RulerPersist.h"
#include "UPresetConfig.h"
#include "UPresetDBTransferTool.h"
#include "UPresetInterface.h"
#include "UPresetNotifier.h"
#include "UPwParamPersist.h"
#include "UQueryExpression.h"
#include "URptTemplateToAnatomyImgPair.h"
#include "URstWndPositionPersist.h"
#include "UTableDef.h"

#include <filesystem>
#include <map>
#include <set>

namespace
{
constexpr const char* kTopPackName = "_CUSTOM_OP_TOP_PACK_";
constexpr int32_t kFirstCustomId = 10000000;

// The ids of a side's packages other than the custom top package, in the
// order read.
std::vector<int32_t> PackagesButTop(UPresetDBTransferTool* p_tool, bool b_src)
{
    const UTableDef* p_packages = UMeasDefTables::NodeTableDef(MEAS_NODE_PACK_CUSTOM);
    std::vector<int32_t> vec_ids;
    UQueryExpression others;
    others.And("(PackName IS NULL OR " + UQueryExpression::NotEqualExp("PackName", kTopPackName) + ")");
    if (b_src)
        p_tool->GetFromSrcDB(p_packages, "PackId", vec_ids, &others);
    else
        p_tool->GetFromDstDB(p_packages, "PackId", vec_ids, &others);
    return vec_ids;
}

bool DeleteAll(UPresetDBTransferTool* p_tool, std::initializer_list<const UTableDef*> tables)
{
    for (const UTableDef* p_table : tables)
        if (!p_tool->DeleteFromDstDB(p_table, nullptr))
            return false;
    return true;
}

bool CopyAll(UPresetDBTransferTool* p_tool, std::initializer_list<const UTableDef*> tables)
{
    for (const UTableDef* p_table : tables)
    {
        UQueryExpression all;
        if (!p_tool->CopyData(p_table, &all))
            return false;
    }
    return true;
}

std::string NullGuidText()
{
    char sz_text[100] = {};
    UGUID(0).GetString(sz_text);
    return sz_text;
}
} // namespace

bool UMeasStudyDBService::TransferAllMeasData(Tool* p_tool, bool b_factory, Files& files)
{
    ExcludeSrcMeasId(p_tool);
    bool b_ok = true;
    for (int32_t n_pack : PackagesButTop(p_tool, false))
    {
        UQueryExpression bindings = Where({Eq("PackId", n_pack)});
        b_ok = b_ok && DeleteDstPackage(n_pack, p_tool) &&
               p_tool->DeleteFromDstDB(UMeasPack2ExamData::TableDef(), &bindings);
    }
    std::vector<std::string> vec_templates;
    UQueryExpression all;
    p_tool->GetFromDstDB(UImpReportTemplatePersist::TableDef(), "Id", vec_templates, &all);
    for (const std::string& str_id : vec_templates)
    {
        UQueryExpression bindings;
        bindings.And(UQueryExpression::EqualExp("ReportTemplateId", str_id));
        b_ok = b_ok && DeleteRptTemplate(str_id, p_tool) &&
               p_tool->DeleteFromDstDB(UExamModeToRptTemplatePair::TableDef(), &bindings);
    }
    b_ok = b_ok && DeleteAll(p_tool, {UExamModeToRptTemplatePair::TableDef()});

    std::vector<int32_t> vec_nodes;
    if (!p_tool->GetFromDstDB(UMeasDefTables::NodeTypeTableDef(), "Id", vec_nodes, &all))
        b_ok = b_ok && DeleteAll(p_tool, {UMeasItemMethod::TableDef()});
    else
        p_tool->GetSession()->ExecDML(
            "DELETE FROM main.MeasItemMethod WHERE MeasId NOT IN (SELECT Id FROM main.DAGNodeType);");
    b_ok = b_ok && DeleteAll(p_tool, {URstWndPositionPersist::TableDef(), UPwParamPersist::TableDef(),
                                      UOpItem2RulerPersist::TableDef(), URptTemplateToAnatomyImgPair::TableDef(),
                                      UMeasFindGroupDef::TableDef(), UMeasFindGroup2Item::TableDef(),
                                      UMeasReport2FindItem::TableDef()});
    if (b_factory)
    {
        // The user's own find items (without a standard id) stay.
        UQueryExpression standard;
        standard.And("(StdId IS NULL OR " + UQueryExpression::NotEqualExp("StdId", NullGuidText().c_str()) + ")");
        b_ok = b_ok && p_tool->DeleteFromDstDB(UMeasFindItemDef::TableDef(), &standard);
    }
    else
        b_ok = b_ok && DeleteAll(p_tool, {UMeasFindItemDef::TableDef()});
    b_ok = b_ok && DeleteAll(p_tool, {UMeasShortkeyPair::TableDef()});

    for (int32_t n_pack : PackagesButTop(p_tool, true))
        b_ok = b_ok && CopySrcPackageToDst(n_pack, p_tool);
    // The bindings are replaced whole (those of standard packages would be
    // doubled), and the source's method rows replace the local rows of the
    // same items (under the ids the copies gave them): both kept would give
    // an item two methods.
    b_ok = b_ok && DeleteAll(p_tool, {UMeasPack2ExamData::TableDef()}) &&
           p_tool->GetSession()->ExecDML(
               "DELETE FROM main.MeasItemMethod WHERE MeasId IN (SELECT MeasId FROM source.MeasItemMethod);");
    b_ok = b_ok && CopyAll(p_tool, {UMeasPack2ExamData::TableDef(), UExamModeToRptTemplatePair::TableDef(),
                                    UMeasItemMethod::TableDef(), URstWndPositionPersist::TableDef(),
                                    UPwParamPersist::TableDef(), UOpItem2RulerPersist::TableDef(),
                                    URptTemplateToAnatomyImgPair::TableDef()});
    std::vector<std::string> vec_images;
    p_tool->GetFromSrcDB(URptTemplateToAnatomyImgPair::TableDef(), "AnatomyImageName", vec_images, &all);
    files.AddImages(vec_images);
    return b_ok && CopyAll(p_tool, {UMeasFindGroupDef::TableDef(), UMeasFindItemDef::TableDef(),
                                    UMeasFindGroup2Item::TableDef(), UMeasReport2FindItem::TableDef(),
                                    UMeasShortkeyPair::TableDef()});
}

void UMeasStudyDBService::ResetReportCustomMeasId(Tool* p_tool, std::vector<UMeasDAGNodeType> vec_nodes,
                                                  const Files& files)
{
    std::map<int32_t, int32_t> map_ids;
    for (const UMeasDAGNodeType& node : vec_nodes)
    {
        int32_t n_local = 0;
        UQueryExpression guid;
        guid.And(UQueryExpression::EqualExp("Guid", node.m_Data.strGuid));
        if (node.m_Data.strGuid.empty() ||
            !p_tool->GetFromDstDB(UMeasDefTables::NodeTypeTableDef(), "Id", &n_local, &guid))
            n_local = 0;
        if (node.m_Data.nId > 0 && n_local > 0 && node.m_Data.nId != n_local)
            map_ids[node.m_Data.nId] = n_local;
    }
    // The templates the import brings lie in the staged folder until the
    // transfer is committed.
    if (!map_ids.empty())
        UMeasXmlReportMng::GetInstance()->ResetMeasIdInReport(files.StagedReports(), map_ids);
}

bool UMeasStudyDBService::TransferAll(Files& files, bool b_factory, UPresetNotifier& notifier,
                                      const std::function<bool(Tool*)>& after_steps)
{
    const auto steps = [&](Tool* p_tool) { return TransferAllMeasData(p_tool, b_factory, files); };
    if (!RunTransfer(files, steps, after_steps))
        return false;
    notifier(40, 100, this);
    // The template folder, the service's appendix, came with the transfer.
    notifier(20, 100, this);
    return true;
}

bool UMeasStudyDBService::Export(const std::string& str_folder, UPresetNotifier& notifier)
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
    if (!files.StageReports(GetXmlReportPath(GetCurrentFile())) || !TransferAll(files, false, notifier, nullptr))
        return false;
    notifier(20, 100, this);
    return true;
}

bool UMeasStudyDBService::Import(const std::string& str_folder, UPresetNotifier& notifier)
{
    const std::string str_incoming = GetMainFile(str_folder, GetScene(str_folder));
    Files files(str_incoming, GetCurrentFile());
    if (str_incoming.empty() || !CopyIncoming(files, false))
        return false;
    // The incoming custom nodes, before the transfer may give them the ids
    // of local nodes of the same GUID.
    std::vector<UMeasDAGNodeType> vec_custom;
    {
        UDBSession incoming(files.SourceFile().c_str());
        UQueryExpression custom;
        custom.And(UQueryExpression::GreaterEqExp("Id", kFirstCustomId));
        UMeasDAGNodeType row;
        for (UQueryExpression* p_exp = &custom; incoming.Get(p_exp, row); p_exp = nullptr)
            vec_custom.push_back(row);
    }
    notifier(20, 100, this);
    if (!files.StageReports(GetXmlReportPath(str_incoming)))
        return false;
    const auto finish = [&](Tool* p_tool) {
        ResetReportCustomMeasId(p_tool, vec_custom, files);
        return CheckVasItemMethod(p_tool);
    };
    if (!TransferAll(files, false, notifier, finish) || !NotifyPresetDataChanged())
        return false;
    notifier(20, 100, this);
    return true;
}

bool UMeasStudyDBService::LoadFactory(UPresetNotifier& notifier)
{
    if (m_pSession != nullptr)
        m_pSession->Finalize();
    bool b_answer = true;
    UPresetInterface* p_host = UPresetConfig::Instance()->GetInterface();
    if (!HasFactory())
        b_answer = p_host != nullptr && p_host->RestoreFactory(false);
    const std::string str_factory = GetFactoryFile();
    if (str_factory.empty())
        return b_answer;
    // Without a factory database there is nothing to load: the presets stay
    // (opening the path would make an empty file and load that).
    Files files(str_factory, GetCurrentFile());
    if (!CopyIncoming(files, false))
        return false;
    notifier(20, 100, this);
    if (!files.StageReports(GetXmlReportPath(str_factory)) || !TransferAll(files, true, notifier, nullptr))
        return false;
    notifier(20, 100, this);
    return true;
}
