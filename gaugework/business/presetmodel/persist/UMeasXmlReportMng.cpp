/*
 * Reads and writes ultrasound report templates as XML. A folder holds a list file of ids and
 * captions, and beside it one sub-folder per id with the template's own file. Loading turns such a
 * file into a UReportTemplate plus study nodes attached to the shared measurement graph, the two
 * linked by a newly generated study id; saving walks those nodes back into XML. Export, import and
 * id replacement work on the files alone and leave the graph untouched. Folder arguments are
 * joined to names as plain strings, so they must end with a separator.
 */
#include "UMeasXmlReportMng.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDAGDataAccessor.h"
#include "UEMDefine.h"
#include "UException.h"
#include "UMeasDAG.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasGUIDGenerator.h"
#include "UMeasIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UReportItemInfo.h"
#include "UReportTemplate.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UXMLParser.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kList = "ReportTemplateList";
constexpr const char* kTemplate = "ReportTemplate";
constexpr const char* kTopStudy = "ReportTopStudy";
constexpr const char* kStudyItem = "StudyItem";
constexpr const char* kStdItem = "StdMeasItem";
constexpr const char* kSubItem = "StdStudySubItem";
// Understood when reading; the save path here writes measurements as StdMeasItem instead.
constexpr const char* kCustomItem = "CustomMeasItem";
constexpr int32_t kAllKinds = 0x2 | 0x4 | 0x100; // measured, calculated, studies

// A StdMeasItem with one of these ids marks its template as having STE data while it is being
// read, in addition to whatever IsElasAppSTEOp accepts.
const std::set<int32_t> kSteIds = {116322, 116323, 116324, 117203, 117204, 117205, 117209, 117210, 117211, 117215,
                                   117216, 117217, 117366, 117880, 117882, 117884, 117886, 117888, 117890, 117892,
                                   120076, 120077, 120078, 120082, 120083, 120084, 120205, 120206, 120207,
                                   115343, 115354, 115436};
// The same for strain data. The two tests run independently, so one template can carry both marks.
const std::set<int32_t> kStrainIds = {116325, 116326, 116327, 116438, 116439, 116440, 116540, 116541, 116542, 117200,
                                      117201, 117202, 117206, 117207, 117208, 117212, 117213, 117214, 117367, 117879,
                                      117881, 117883, 117885, 117887, 117889, 117891, 120079, 120080, 120081, 114915};
// Templates whose ids stay when an imported folder gets new ids.
const std::set<std::string> kKeptIds = {"IMTReportTemplate", "IVFReportTemplate", "SEReportTemplate",
                                        "LV Analysis", "Fluid_Management"};

// Decides in AddMeasStdNode whether a sub-item is written as a nested study or as a flat entry; 60
// and 62 are both inside the range.
bool IsRptStudyType(int32_t n_type) { return n_type >= 60 && n_type <= 62; }

// The report lays out one to four ultrasound images per row; a file without
// the setting, or with one outside that range, gets two.
constexpr int32_t kDefaultImagesPerRow = 2;
constexpr int32_t kMaxImagesPerRow = 4;

// A template id names a folder beside the list: one plain path component,
// so that no list file (an imported one included) reaches outside it.
bool IsFolderName(const std::string& str_id)
{
    // The explicit length 3 keeps the NUL in the search set; without it the string would end after
    // the backslash. "LV Analysis" passes, while "", "..", "a/b" and an id with an embedded NUL
    // are refused.
    return !str_id.empty() && str_id != "." && str_id != ".." &&
           str_id.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// The children of a node that are elements of that name, in order.
std::vector<UXmlNode*> Children(UXmlNode* p_node, const char* sz_name = nullptr)
{
    // A null node or a missing child list gives an empty vector, so callers can loop without
    // checks. The pointers are borrowed from the document and must not be used once its parser is
    // gone.
    std::vector<UXmlNode*> vec;
    UXmlNodeList* p_list = p_node != nullptr ? p_node->GetChildNodes() : nullptr;
    if (p_list == nullptr)
        return vec;
    for (uint64_t i = 0; i < p_list->GetCount(); ++i)
    {
        UXmlNode* p_child = p_list->GetNode(static_cast<int32_t>(i));
        // Text nodes are left out, so a root holding nothing but whitespace counts as empty for
        // the callers.
        if (p_child != nullptr && p_child->GetNodeType() != UXmlNode::TEXT_NODE &&
            (sz_name == nullptr || p_child->GetNodeName() == sz_name))
            vec.push_back(p_child);
    }
    return vec;
}

bool Exists(const std::string& str_path)
{
    // The error_code overload turns a file system error into "does not exist" instead of an
    // exception.
    std::error_code ec;
    return fs::exists(str_path, ec);
}

bool IsDir(const std::string& str_path)
{
    std::error_code ec;
    return fs::is_directory(str_path, ec);
}

// Copies a folder with everything in it into the destination folder, as a
// sub-folder of the same name; existing files are replaced.
bool CopyOneDir(const std::string& str_dst_folder, const std::string& str_src)
{
    std::error_code ec;
    // Normalising keeps a trailing slash, and such a path has no file name of its own. For "a/b/"
    // the name therefore comes from the parent path "a/b", giving "b", the same as for "a/b".
    const fs::path src = fs::path(str_src).lexically_normal();
    const fs::path name = src.has_filename() ? src.filename() : src.parent_path().filename();
    // Only the last folder level is created by the copy, so the destination folder itself has to
    // exist beforehand. Files already there that the source lacks stay in place.
    fs::copy(src, fs::path(str_dst_folder) / name,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool WriteDoc(UXmlDocument* p_doc, const std::string& str_file)
{
    UXMLWriter writer;
    return writer.Write(p_doc, str_file.c_str());
}

// Makes the element, built whole, the document's root. The document takes
// the wrapper, so the element is not used after this.
bool AppendRoot(UXmlDocument* p_doc, UXmlElement* p_root) { return p_doc->AppendChild(p_root); }

UMeasDAG* Graph() { return UMeasDefManagerEx::GetInstance()->GetDAG(); }

UBaseMeasOpDef* OpOf(int32_t n_id) { return UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id); }
} // namespace

// The instance is built on the first call and shared by everyone, including its working vector.
UMeasXmlReportMng* UMeasXmlReportMng::GetInstance()
{
    static UMeasXmlReportMng s_inst;
    return &s_inst;
}

// With folder "d/" and id "X" the path starts "d/X/"; a folder passed without its separator would
// yield "dX/" instead.
std::string UMeasXmlReportMng::TemplateFile(const std::string& str_folder, const std::string& str_id)
{
    return str_folder + str_id + "/" + m_strXmlReportDir + "/" + m_strXmlReportFile;
}

// Gives at most nine characters: 999999999 is still written, 1000000000 becomes an empty string,
// which Str2Int later reads as 0. Id attributes bypass this limit by using std::to_string.
std::string UMeasXmlReportMng::IntVal2Str(int32_t n_value)
{
    if (n_value < -99999999 || n_value > 999999999)
        return {};
    return std::to_string(n_value);
}

// Parsing stops at the first character that is no digit, so "12ab" gives 12, and empty or
// non-numeric text gives 0 rather than an error.
int32_t UMeasXmlReportMng::Str2Int(const std::string& str_text)
{
    return static_cast<int32_t>(std::strtol(str_text.c_str(), nullptr, 10));
}

// Text that is no number arrives here as 0 and so falls back like any other value out of range:
// "4" gives 4, while "", "0" and "5" give 2.
int32_t UMeasXmlReportMng::ImagesPerRow(const std::string& str_text)
{
    const int32_t n_count = Str2Int(str_text);
    return n_count >= 1 && n_count <= kMaxImagesPerRow ? n_count : kDefaultImagesPerRow;
}

// Returns a negative value when no id can be had, either because there is no generator or because
// the generator itself reports one.
int32_t UMeasXmlReportMng::NewStudyId()
{
    UMeasIdGenerator* p_ids = UMeasDefManagerEx::GetInstance()->GetIdGenerator();
    if (p_ids == nullptr)
        return -1;
    // The counter knows only the nodes made so far: stored report studies
    // that the graph has not loaded yet (the user's own among them) may hold
    // the next ids. A study given such an id would take the stored node's
    // place in the graph, so ids in use are passed over.
    for (;;)
    {
        // Every pass draws a new id, so ids found in use are simply used up. A negative result has
        // to end the loop at once, since it is no id to look up.
        const int32_t n_id = p_ids->Generate(UMeasIdGenerator::ID_NS_REPORT_STUDY);
        if (n_id < 0 || !IsNodeIdInUse(n_id))
            return n_id;
    }
}

// Looks in memory first and then in the stored data. Without a graph or an accessor nothing can be
// found, and the id counts as free.
bool UMeasXmlReportMng::IsNodeIdInUse(int32_t n_id)
{
    UMeasDAG* p_dag = Graph();
    if (p_dag == nullptr)
        return false;
    if (p_dag->SearchNodeInMemory(n_id) != nullptr)
        return true;
    UDAGDataAccessor* p_accessor = p_dag->GetAcessor();
    if (p_accessor == nullptr)
        return false;
    // Needed only as an output argument; the parent found is not used.
    int32_t n_parent = -1;
    // Either trace is enough: a stored node type, or an edge that mentions the id even though no
    // type is stored for it.
    return p_accessor->GetDAGNodeType(n_id) >= 0 || p_accessor->HasDAGEdge(n_id, n_parent);
}

// ---- reading -----------------------------------------------------------------

void UMeasXmlReportMng::GetReportTemplateList(const std::string& str_folder, std::vector<UReportTemplate*>& vec_out)
{
    m_vecWorking.clear();
    IdCaptionList vec_list;
    if (GetReportList(str_folder + m_strReportListFile, vec_list))
        for (const auto& entry : vec_list)
        {
            // Loading also attaches study nodes to the graph under new ids, so reading the same
            // folder twice adds a second set of nodes. An entry whose file cannot be loaded is
            // left out of the result.
            UReportTemplate* p_template = LoadOneReportTemplate(TemplateFile(str_folder, entry.first));
            if (p_template != nullptr)
                m_vecWorking.push_back(p_template);
        }
    vec_out = m_vecWorking;
    m_vecWorking.clear();
}

// Appends to the output in file order and does not clear it, so callers pass an empty vector.
// Entries with an unusable id are logged and skipped without failing the whole list.
bool UMeasXmlReportMng::GetReportList(const std::string& str_file, IdCaptionList& vec_out)
{
    if (!Exists(str_file))
        return false;
    UXMLParser parser;
    if (!parser.Parse(str_file.c_str()) || parser.GetDocument() == nullptr)
        return false;
    UXmlElement* p_root = parser.GetDocument()->GetRootNode();
    if (p_root == nullptr || p_root->GetChildNodes() == nullptr)
        return false;
    for (UXmlNode* p_child : Children(p_root, kTemplate))
    {
        const std::string str_id = p_child->GetAttribute("Id");
        if (!IsFolderName(str_id))
        {
            USysLog::Instance()->Warn("zuvavir.gaugework", UStrLogItem("%s: template id \"%s\" is no folder name; "
                                                                        "left out",
                                                                        str_file.c_str(), str_id.c_str()));
            continue;
        }
        vec_out.emplace_back(str_id, p_child->GetAttribute("Caption"));
    }
    return true;
}

// Opens the list file alone: no template is parsed and no study reaches the graph, which makes it
// the cheap way to get ids and captions.
bool UMeasXmlReportMng::GetReportListLite(const std::string& str_folder, IdCaptionList& vec_out)
{
    return GetReportList(str_folder + m_strReportListFile, vec_out);
}

// Returns null for a file that is missing, unreadable or without a template; otherwise the caller
// receives a new object that nothing here deletes. Only the first ReportTemplate element is used.
UReportTemplate* UMeasXmlReportMng::LoadOneReportTemplate(const std::string& str_file)
{
    if (!Exists(str_file))
        return nullptr;
    UXMLParser parser;
    if (!parser.Parse(str_file.c_str()) || parser.GetDocument() == nullptr)
        return nullptr;
    UXmlElement* p_root = parser.GetDocument()->GetRootNode();
    if (p_root == nullptr || Children(p_root).empty())
        return nullptr;
    std::vector<UXmlNode*> vec_templates = Children(p_root, kTemplate);
    if (vec_templates.empty())
    {
        ZUF_ASSERT_MSG(false, "p_node");
        return nullptr;
    }
    auto* p_template = new UReportTemplate();
    // The order matters: this step sets the study id and the name that ParserRptRootStudy then
    // uses for the root study.
    ParserRptTmplNode(vec_templates.front(), p_template);
    ParserRptRootStudy(vec_templates.front(), p_template);
    return p_template;
}

void UMeasXmlReportMng::ParserRptTmplNode(UXmlNode* p_node, UReportTemplate* p_template)
{
    // Only the exact text "1" switches an option on; a missing or empty attribute, or a word such
    // as "true", leaves it off.
    auto flag = [p_node](const char* sz_name) { return p_node->GetAttribute(sz_name) == "1"; };
    auto number = [p_node](const char* sz_name) { return Str2Int(p_node->GetAttribute(sz_name)); };
    std::string str_id = p_node->GetAttribute("Id");
    // A template without an id gets a generated one, so that it can be given a folder when saved.
    // The id is not written back to the file here, so each load of such a file yields a different
    // one.
    if (str_id.empty())
    {
        char sz_id[UMeasGUIDGenerator::MaxUIDLength + 1] = {};
        UMeasGUIDGenerator::GenerateGUID(sz_id);
        str_id = sz_id;
    }
    p_template->SetId(str_id.c_str());
    p_template->SetName(p_node->GetAttribute("Caption").c_str());
    p_template->SetAppRegion(number("AppRegion"));
    p_template->SetPatInfoHeaderType(number("PatInfoHead"));
    p_template->SetObAnalysisFlags(flag("ObAnalysis") ? 1 : 0);
    p_template->SetCommentVisible(flag("UltraComment"));
    p_template->SetUltraSympVisible(flag("UltraSymptom"));
    p_template->SetUltraDiagnoseVisible(flag("UltraDiagnose"));
    p_template->SetBreastAnalysisFlags(flag("BreastAnalysis") ? 1 : 0);
    p_template->SetPVFlags(flag("PVAnalysis") ? 1 : 0);
    p_template->SetIMTDataVisible(flag("IMTData"));
    p_template->SetRIMTDataVisible(flag("RIMTData"));
    p_template->SetQASDataVisible(flag("QASData"));
    // Goes through ImagesPerRow rather than the plain number reader, because a file without the
    // setting would otherwise ask for 0 images per row.
    p_template->SetImageCountPerRow(ImagesPerRow(p_node->GetAttribute("USImgNum")));
    p_template->SetAnatomyImageCountPerRow(2);
    p_template->SetAnatomyImageSize(2);
    p_template->SetCustomReportTemplate(p_node->GetAttribute("CustomReportTemplate").c_str());
    p_template->SetComment(p_node->GetAttribute("DefaultComment").c_str());
    // The study id is not part of the file: it is drawn anew on each load and is what connects the
    // template to its root node in the graph.
    p_template->SetRptStudyId(NewStudyId());
    const std::string str_mode = p_node->GetAttribute("ElasSpcRptMode");
    if (!str_mode.empty())
    {
        const int32_t n_mode = Str2Int(str_mode);
        // One number holds both modes, the STE one in the second byte and the other in the lowest.
        // For 513 this gives 513 / 256 = 2 here and 513 % 256 = 1 in the next line. Without the
        // attribute neither mode is touched.
        p_template->SetSTEQModeType((n_mode / 256) % 256);
        p_template->SetSTQModeType(n_mode % 256);
    }
}

// Makes sure the template's study id has a node in the graph, whether or not the file describes a
// study.
void UMeasXmlReportMng::ParserRptRootStudy(UXmlNode* p_node, UReportTemplate* p_template)
{
    if (!Children(p_node, kTopStudy).empty())
    {
        ParserRptStudy(p_node, nullptr, p_template);
        return;
    }
    // Without a top study in the file, an empty one named after the template takes its place, so
    // that looking up the template's study id still finds something.
    auto* p_study = new UMeasRptStudyDefCustom(p_template->GetRptStudyId(), p_template->GetStoredName(), false);
    Graph()->AttachNode(p_study);
    // Cleared after attaching, so the study starts out unmodified even if attaching marks it as
    // changed.
    p_study->SetDataChanged(false);
    p_study->SetChanged(false);
}

// Calls itself for each nested study, with the new study as parent. The first call passes the
// template element and a null parent, which marks its studies as root level.
void UMeasXmlReportMng::ParserRptStudy(UXmlNode* p_node, UMeasDAGNode* p_parent, UReportTemplate* p_template)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UMeasDAG* p_dag = Graph();
    auto attach = [&](UPersistDAGData* p_child) {
        if (p_parent != nullptr)
            p_dag->AttachNode(p_child, p_parent);
        else
            p_dag->AttachNode(p_child);
    };
    for (UXmlNode* p_child : Children(p_node))
    {
        const std::string str_name = p_child->GetNodeName();
        if (str_name == kStudyItem || str_name == kTopStudy)
        {
            // At root level the study must take the id already stored in the template; nested
            // studies are not referenced by the template and get ids of their own.
            const int32_t n_id = p_parent == nullptr ? p_template->GetRptStudyId() : NewStudyId();
            auto* p_study = new UMeasRptStudyDefCustom(n_id, p_child->GetAttribute("Caption").c_str(), false);
            // Attached before its children are read, because they are attached beneath it in the
            // recursive call.
            attach(p_study);
            ParserRptStudy(p_child, p_study, p_template);
            // Done only after the recursion, so that adding the children leaves no change mark on
            // a study that was merely loaded.
            p_study->SetDataChanged(false);
            p_study->SetChanged(false);
        }
        else if (str_name == kStdItem)
        {
            // Tries measurement items, then operators, then report studies, and the first match
            // wins. An id unknown to all three is passed over and the rest of the file is still
            // read.
            const int32_t n_id = Str2Int(p_child->GetAttribute("Id"));
            UPersistDAGData* p_found = p_manager->GetItemById(n_id);
            if (p_found == nullptr)
                p_found = OpOf(n_id);
            if (p_found == nullptr)
                p_found = p_manager->GetReportStudyDef(n_id);
            // An item directly below the template has no study to belong to and is not attached,
            // though it still counts for the two elastography marks below.
            if (p_found != nullptr && p_parent != nullptr)
                attach(p_found);
            // Judged by the id alone, so the mark is set even when no definition was found for it.
            if (kSteIds.count(n_id) != 0 || UMeasDefFacade::IsElasAppSTEOp(n_id))
                p_template->SetHasElasSTEData(true);
            if (kStrainIds.count(n_id) != 0 || UMeasDefFacade::IsElasAppStrainOp(n_id))
                p_template->SetHasStrainData(true);
        }
        else if (str_name == kCustomItem)
        {
            const int32_t n_id = Str2Int(p_child->GetAttribute("Id"));
            const char* sz_guid = p_manager->FindGuidFromId(n_id);
            // The number alone does not identify a custom measurement, as it may stand for a
            // different one on this system. The item is taken only if the GUID in the file equals
            // the one registered for that id.
            if (sz_guid == nullptr || p_child->GetAttribute("Guid") != sz_guid)
                continue;
            UPersistDAGData* p_found = p_manager->GetItemById(n_id);
            if (p_found == nullptr)
                p_found = OpOf(n_id);
            if (p_found != nullptr && p_parent != nullptr)
                attach(p_found);
        }
    }
}

// ---- writing -----------------------------------------------------------------

bool UMeasXmlReportMng::SetReportTemplateList(const std::string& str_folder,
                                              const std::vector<UReportTemplate*>& vec_templates)
{
    m_vecWorking = vec_templates;
    IdCaptionList vec_list;
    for (UReportTemplate* p_template : m_vecWorking)
    {
        if (p_template == nullptr)
            continue;
        std::error_code ec;
        const std::string str_dir = str_folder + p_template->GetId() + "/" + m_strXmlReportDir + "/";
        // The error is not examined here; if the folder cannot be made, writing the file into it
        // fails.
        fs::create_directories(str_dir, ec);
        // A template that cannot be written keeps its previous file; the
        // list still names it.
        SaveOneReportTemplate(p_template, str_dir + m_strXmlReportFile, false);
        vec_list.emplace_back(p_template->GetId(), p_template->GetStoredName());
    }
    m_vecWorking.clear();
    return WriteList(str_folder + m_strReportListFile, vec_list);
}

// Replaces the whole list file with the given entries, keeping their order.
bool UMeasXmlReportMng::WriteList(const std::string& str_file, const IdCaptionList& vec_list)
{
    UXMLWriter writer;
    std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
    UXmlElement* p_root = p_doc != nullptr ? p_doc->CreateElement(kList) : nullptr;
    if (p_root == nullptr)
        return false;
    bool b_ok = true;
    for (const auto& [str_id, str_caption] : vec_list)
    {
        UXmlElement* p_entry = p_doc->CreateElement(kTemplate);
        p_entry->SetAttribute("Id", str_id.c_str());
        p_entry->SetAttribute("Caption", str_caption.c_str());
        if (!p_root->AppendChild(p_entry))
        {
            b_ok = false;
            break;
        }
    }
    // The root is handed to the document first, even after a failed append, so that the document
    // takes it over in either case. The write comes last in the chain, so an incomplete list never
    // replaces the existing file.
    return AppendRoot(p_doc.get(), p_root) && b_ok && writer.Write(p_doc.get(), str_file.c_str());
}

// The sub-item switch adds the content of standard studies to the file; SetReportTemplateList
// saves without it.
bool UMeasXmlReportMng::SaveOneReportTemplate(UReportTemplate* p_template, const std::string& str_file,
                                              bool b_sub_items)
{
    if (p_template == nullptr)
        return false;
    UXMLWriter writer;
    std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
    UXmlElement* p_root = p_doc != nullptr ? p_doc->CreateElement("MeasReportPreset") : nullptr;
    if (p_root == nullptr)
        return false;
    UXmlElement* p_element = p_doc->CreateElement(kTemplate);
    SetRptTmplAttribute(p_element, p_template);
    bool b_ok = true;
    // If the graph has no such study, the template is written with its attributes alone, and
    // loading it later gives it an empty study.
    UPersistDAGData* p_study = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(p_template->GetRptStudyId());
    if (p_study != nullptr)
    {
        UXmlElement* p_top = AddCustomRptStudyNode(p_template->GetRptStudyId(), p_doc.get(), true, b_sub_items);
        if (p_top != nullptr && !p_element->AppendChild(p_top))
            b_ok = false;
    }
    // The append stands before the flag so that it runs even when adding the study has failed;
    // swapped, the short circuit would skip it.
    b_ok = p_root->AppendChild(p_element) && b_ok;
    return AppendRoot(p_doc.get(), p_root) && b_ok && writer.Write(p_doc.get(), str_file.c_str());
}

// The attribute names must match those in ParserRptTmplNode, or a setting is lost between saving
// and loading.
void UMeasXmlReportMng::SetRptTmplAttribute(UXmlElement* p_element, UReportTemplate* p_template)
{
    auto set = [p_element](const char* sz_name, const std::string& str_value) {
        p_element->SetAttribute(sz_name, str_value.c_str());
    };
    set("Id", p_template->GetId());
    set("Caption", p_template->GetStoredName());
    // Written only when the template's study is a custom one; ParserRptTmplNode does not depend on
    // it.
    if (dynamic_cast<UMeasRptStudyDefCustom*>(p_template->GetRptStudy()) != nullptr)
        set("RootStudy", p_template->GetStoredName());
    set("PVAnalysis", Bool2IntStr(p_template->PvAnalysisVisible()));
    set("ObAnalysis", Bool2IntStr(p_template->ObAnalysisVisible()));
    set("UltraComment", Bool2IntStr(p_template->CommentVisible()));
    set("UltraSymptom", Bool2IntStr(p_template->UltraSympVisible()));
    set("UltraDiagnose", Bool2IntStr(p_template->UltraDiagnoseVisible()));
    set("PatInfoHead", IntVal2Str(p_template->GetPatInfoHeaderType()));
    set("USImgNum", IntVal2Str(p_template->GetImageNumPerRow()));
    set("AnatomyImgNum", IntVal2Str(p_template->GetAnatomyImageNumPerRow()));
    set("AnatomyImgSize", IntVal2Str(p_template->GetAnatomyImageSize()));
    set("HtmlReportTemplate", Bool2IntStr(p_template->IsHtmlReportTemplate()));
    set("DefaultComment", p_template->GetComment());
    set("AppRegion", IntVal2Str(p_template->GetAppRegion()));
    set("BreastAnalysis", Bool2IntStr(p_template->BreastAnalysisVisible()));
    set("IMTData", Bool2IntStr(p_template->IMTDataVisible()));
    set("RIMTData", Bool2IntStr(p_template->RIMTDataVisible()));
    set("QASData", Bool2IntStr(p_template->QASDataVisible()));
    set("CustomReportTemplate", p_template->GetCustomReportTemplate());
    set("ElasSpcRptMode", IntVal2Str(p_template->GetElasSpcRptMode()));
}

// Returns null when the id does not belong to a custom study, and the caller then adds nothing. No
// id is written, because reading gives each such study a new one.
UXmlElement* UMeasXmlReportMng::AddCustomRptStudyNode(int32_t n_id, UXmlDocument* p_doc, bool b_top, bool b_sub_items)
{
    auto* p_study = dynamic_cast<UMeasRptStudyDefCustom*>(UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_id));
    if (p_study == nullptr)
        return nullptr;
    UXmlElement* p_element = p_doc->CreateElement(b_top ? kTopStudy : kStudyItem);
    p_element->SetAttribute("Caption", p_study->GetCaption());
    p_element->SetAttribute("Type", IntVal2Str(p_study->GetNodeType()).c_str());
    UBaseMeasRptStudyDef::SubItemIterator it(p_study, kAllKinds);
    while (it.Next())
    {
        UMeasDAGNode* p_sub = it.Current();
        if (p_sub == nullptr)
            continue;
        // Type 12 is written out in full by recursion, since a custom study exists nowhere but in
        // this tree. Anything else is stored by its id, which ParserRptStudy looks up in the
        // definitions on loading.
        UXmlElement* p_child = UReportItemInfo::GetItemType(p_sub->GetNodeId()) == 12
                                   ? AddCustomRptStudyNode(p_sub->GetNodeId(), p_doc, false, b_sub_items)
                                   : AddMeasStdNode(p_sub->GetNodeId(), p_doc, b_sub_items, p_study->GetCaption());
        if (p_child != nullptr)
            p_element->AppendChild(p_child);
    }
    return p_element;
}

// Writes a reference to a definition: the id is what counts on reading, while caption and type
// describe it. Lookup follows the same order as reading, and an id nobody knows yields null.
UXmlElement* UMeasXmlReportMng::AddMeasStdNode(int32_t n_id, UXmlDocument* p_doc, bool b_sub_items,
                                               const std::string& str_parent)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    std::string str_caption;
    int32_t n_type = 0;
    // Set only in the third branch below, so a null value later means that the id is an item or an
    // operator and has no sub-items.
    UBaseMeasRptStudyDef* p_study = nullptr;
    // Puts the prefix before a measured operator's name unless the parent already says it. With
    // prefix "LV" and name "Vol", a parent called "LV" gives "Vol", and any other parent gives "LV
    // Vol".
    auto op_caption = [&str_parent](UBaseMeasOpDef* p_op) {
        std::string str_name = p_op->GetFullName();
        const std::string str_prefix = p_op->GetPrefix();
        if (p_op->IsMeasOp() && !str_prefix.empty() && str_prefix != str_parent)
            str_name = str_prefix + " " + str_name;
        return str_name;
    };
    if (UBaseMeasItemDefEx* p_item = p_manager->GetItemById(n_id))
    {
        str_caption = p_item->GetFullName();
        n_type = p_item->GetNodeType();
    }
    else if (UBaseMeasOpDef* p_op = OpOf(n_id))
    {
        str_caption = op_caption(p_op);
        n_type = p_op->GetNodeType();
    }
    else if ((p_study = p_manager->GetReportStudyDef(n_id)) != nullptr)
    {
        str_caption = p_study->GetFullName();
        n_type = p_study->GetNodeType();
    }
    else
        return nullptr;
    UXmlElement* p_element = p_doc->CreateElement(kStdItem);
    p_element->SetAttribute("Id", std::to_string(n_id).c_str());
    p_element->SetAttribute("Caption", str_caption.c_str());
    p_element->SetAttribute("Type", IntVal2Str(n_type).c_str());
    // ParserRptStudy does not descend into a StdMeasItem, so the sub-items below add detail to the
    // file but are not needed to load it again.
    if (p_study == nullptr || !b_sub_items)
        return p_element;
    UBaseMeasRptStudyDef::SubItemIterator it(p_study, kAllKinds);
    while (it.Next())
    {
        UMeasDAGNode* p_sub = it.Current();
        if (p_sub == nullptr)
            continue;
        UXmlElement* p_child = nullptr;
        // Studies inside a study recurse and become nested StdMeasItem elements; items and
        // operators become flat StdStudySubItem entries.
        if (IsRptStudyType(p_sub->GetNodeType()))
            p_child = AddMeasStdNode(p_sub->GetNodeId(), p_doc, true, p_study->GetFullName());
        else
        {
            p_child = p_doc->CreateElement(kSubItem);
            // Serves as the caption, with type 0, if neither an item nor an operator has this id.
            std::string str_sub = UReportItemInfo::GetItemName(p_sub->GetNodeId());
            int32_t n_sub_type = 0;
            if (UBaseMeasItemDefEx* p_item = p_manager->GetItemById(p_sub->GetNodeId()))
            {
                str_sub = p_item->GetFullName();
                n_sub_type = p_item->GetNodeType();
            }
            else if (UBaseMeasOpDef* p_op = OpOf(p_sub->GetNodeId()))
            {
                const std::string str_study = p_study->GetFullName();
                str_sub = p_op->GetFullName();
                // The same prefix rule as above, this time compared with the name of the study
                // being expanded.
                if (p_op->IsMeasOp() && *p_op->GetPrefix() != '\0' && str_study != p_op->GetPrefix())
                    str_sub = std::string(p_op->GetPrefix()) + " " + str_sub;
                n_sub_type = p_op->GetNodeType();
            }
            p_child->SetAttribute("Id", std::to_string(p_sub->GetNodeId()).c_str());
            p_child->SetAttribute("Caption", str_sub.c_str());
            p_child->SetAttribute("Type", IntVal2Str(n_sub_type).c_str());
        }
        if (p_child == nullptr || !p_element->AppendChild(p_child))
            break;
    }
    return p_element;
}

// ---- folders -----------------------------------------------------------------

bool UMeasXmlReportMng::ExportTemplateList(const std::string& str_src, const std::string& str_dst,
                                           const std::vector<std::string>& vec_ids)
{
    if (!Exists(str_src + m_strReportListFile))
        return false;
    std::error_code ec;
    // The old content is removed only if the folder holds a list file, which shows that it is a
    // template folder; any other folder keeps its files.
    if (Exists(str_dst + m_strReportListFile))
        for (const auto& entry : fs::directory_iterator(str_dst, ec))
            fs::remove_all(entry.path(), ec);
    IdCaptionList vec_list;
    if (!GetReportList(str_src + m_strReportListFile, vec_list))
        return false;
    const std::set<std::string> set_ids(vec_ids.begin(), vec_ids.end());
    // Keyed by id, so the exported list is sorted by id rather than in source order, and an id
    // listed twice appears once with its last caption. Requested ids that the source does not list
    // are ignored.
    std::map<std::string, std::string> map_kept;
    for (const auto& [str_id, str_caption] : vec_list)
        if (set_ids.count(str_id) != 0)
            map_kept[str_id] = str_caption;
    IdCaptionList vec_out;
    for (const auto& [str_id, str_caption] : map_kept)
    {
        if (!IsDir(str_src + str_id))
            continue;
        fs::create_directories(str_dst, ec);
        // Only folders that were really copied get into the new list, so it names no template
        // missing from the export.
        if (CopyOneDir(str_dst, str_src + str_id))
            vec_out.emplace_back(str_id, str_caption);
    }
    // Repeated for the case that nothing was copied, when the folder may not exist yet and the
    // empty list still has to be written.
    fs::create_directories(str_dst, ec);
    return WriteList(str_dst + m_strReportListFile, vec_out);
}

// Imported templates replace existing ones with the same caption. With existing A "Heart" and B
// "Liver" and imported C "Heart", folder A is removed, map_ids gets A to C, and the new list is B,
// C.
bool UMeasXmlReportMng::ImportTemplateList(const std::string& str_src, const std::string& str_dst,
                                           std::map<std::string, std::string>& map_ids)
{
    IdCaptionList vec_imported;
    IdCaptionList vec_existing;
    if (!Exists(str_src + m_strReportListFile) || !Exists(str_dst + m_strReportListFile))
        return false;
    GetReportList(str_src + m_strReportListFile, vec_imported);
    GetReportList(str_dst + m_strReportListFile, vec_existing);
    // NLSTranslate is given a writable buffer, hence the local copy of the text.
    auto translated = [](const std::string& str_text) {
        std::string str_key = str_text;
        return std::string(NLSTranslate(str_key.data()));
    };
    IdCaptionList vec_kept;
    std::error_code ec;
    for (const auto& existing : vec_existing)
    {
        // Captions may be stored as a key on one side and as translated text on the other, so they
        // are compared as they stand and with either side translated.
        auto it = std::find_if(vec_imported.begin(), vec_imported.end(), [&](const auto& imported) {
            return existing.second == imported.second || translated(existing.second) == imported.second ||
                   translated(imported.second) == existing.second;
        });
        if (it == vec_imported.end())
        {
            vec_kept.push_back(existing);
            continue;
        }
        // Records which imported id takes over from the removed one, so that the caller can
        // redirect references to it.
        map_ids[existing.first] = it->first;
        fs::remove_all(str_dst + existing.first, ec);
    }
    // Copying must follow the removals above: an imported folder may have the same id as a
    // replaced one and would otherwise be deleted again.
    for (const auto& imported : vec_imported)
        CopyOneDir(str_dst, str_src + imported.first);
    vec_kept.insert(vec_kept.end(), vec_imported.begin(), vec_imported.end());
    WriteList(str_dst + m_strReportListFile, vec_kept);
    return true;
}

// Gives each template a new GUID as its id, except the built-in ones, and moves its folder to
// match. The map receives old id to new id; measurement ids are replaced in the same pass if a
// mapping is given.
bool UMeasXmlReportMng::ResetReportId(const std::string& str_folder, std::map<std::string, std::string>& map_ids,
                                      const std::map<int32_t, int32_t>& map_meas_ids)
{
    IdCaptionList vec_list;
    if (!GetReportList(str_folder + m_strReportListFile, vec_list))
        return false;
    std::error_code ec;
    for (auto& entry : vec_list)
    {
        if (kKeptIds.count(entry.first) != 0 || UEMDefine::IsEMRptTemplateId(entry.first.c_str()))
            continue;
        char sz_id[UMeasGUIDGenerator::MaxUIDLength + 1] = {};
        UMeasGUIDGenerator::GenerateGUID(sz_id);
        const std::string str_new = sz_id;
        map_ids[entry.first] = str_new;
        // The new folder has to exist first, as CopyDir refuses a missing destination. CopyDir
        // moves the content across without the old folder name, which CopyOneDir would add as an
        // extra level.
        fs::create_directories(str_folder + str_new, ec);
        CopyDir(str_folder + str_new, str_folder + entry.first);
        fs::remove_all(str_folder + entry.first, ec);
        // The entry is a reference into the list, so this is also what puts the new id into the
        // list file written at the end.
        entry.first = str_new;

        const std::string str_file = TemplateFile(str_folder, str_new);
        UXMLParser parser;
        if (!Exists(str_file) || !parser.Parse(str_file.c_str()) || parser.GetDocument() == nullptr ||
            parser.GetDocument()->GetRootNode() == nullptr)
            return false;
        UXmlElement* p_root = parser.GetDocument()->GetRootNode();
        std::vector<UXmlNode*> vec_templates = Children(p_root, kTemplate);
        // The id inside the file has to agree with the folder name: loading takes the id from
        // here, and a later save builds the folder path from it.
        if (!vec_templates.empty())
            vec_templates.front()->SetAttribute("Id", str_new.c_str());
        if (!map_meas_ids.empty())
            ResetReportMeasId(p_root, map_meas_ids);
        WriteDoc(parser.GetDocument(), str_file);
    }
    WriteList(str_folder + m_strReportListFile, vec_list);
    return true;
}

// Changes measurement ids inside the files only. Folders and template ids stay as they are, so the
// list file needs no update.
bool UMeasXmlReportMng::ResetMeasIdInReport(const std::string& str_folder, const std::map<int32_t, int32_t>& map_meas_ids)
{
    IdCaptionList vec_list;
    if (!GetReportList(str_folder + m_strReportListFile, vec_list))
        return false;
    for (const auto& entry : vec_list)
    {
        // Fluid_Management keeps its template id in ResetReportId but does have its measurement
        // ids replaced here, which is why it is exempt from the skip.
        if ((kKeptIds.count(entry.first) != 0 && entry.first != "Fluid_Management") ||
            UEMDefine::IsEMRptTemplateId(entry.first.c_str()))
            continue;
        const std::string str_file = TemplateFile(str_folder, entry.first);
        UXMLParser parser;
        if (!Exists(str_file) || !parser.Parse(str_file.c_str()) || parser.GetDocument() == nullptr)
            return false;
        if (!map_meas_ids.empty())
            ResetReportMeasId(parser.GetDocument()->GetRootNode(), map_meas_ids);
        WriteDoc(parser.GetDocument(), str_file);
    }
    return true;
}

// Walks down from the root through template and studies to the StdMeasItem elements. Ids without
// an entry in the map stay unchanged.
void UMeasXmlReportMng::ResetReportMeasId(UXmlNode* p_node, const std::map<int32_t, int32_t>& map_meas_ids)
{
    for (UXmlNode* p_child : Children(p_node))
    {
        const std::string str_name = p_child->GetNodeName();
        if (str_name == kTemplate || str_name == kTopStudy || str_name == kStudyItem)
            ResetReportMeasId(p_child, map_meas_ids);
        else if (str_name == kStdItem)
        {
            // Each id is looked up once, so mappings do not chain: with 1 to 2 and 2 to 3 in the
            // map, an item with id 1 becomes 2 and not 3.
            auto it = map_meas_ids.find(Str2Int(p_child->GetAttribute("Id")));
            if (it != map_meas_ids.end())
                p_child->SetAttribute("Id", std::to_string(it->second).c_str());
        }
    }
}

// Copies what is inside the source folder, not the folder itself. Both folders must exist, and the
// first failure stops the copy, leaving what was copied so far.
bool UMeasXmlReportMng::CopyDir(const std::string& str_dst, const std::string& str_src)
{
    if (!IsDir(str_dst) || !IsDir(str_src))
        return false;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(str_src, ec))
    {
        if (entry.is_directory())
        {
            if (!CopyOneDir(str_dst, entry.path().string()))
                return false;
        }
        else if (!fs::copy_file(entry.path(), fs::path(str_dst) / entry.path().filename(),
                                fs::copy_options::overwrite_existing, ec))
            return false;
    }
    // If the source folder cannot be opened the loop has no entries, and the error shows only
    // here.
    return !ec;
}

// Writes a fixed set of check items that does not depend on any template. Each attrname is the
// name of a template attribute that ParserRptTmplNode reads, so the names must change together.
bool UMeasXmlReportMng::SaveReportConfigInfo(const std::string& str_file)
{
    UXMLWriter writer;
    std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
    UXmlElement* p_root = p_doc != nullptr ? p_doc->CreateElement("MeasReportConfig") : nullptr;
    if (p_root == nullptr)
        return false;
    UXmlElement* p_items = p_doc->CreateElement("CheckItems");
    // A named string is needed because the translation call takes a writable buffer; the other two
    // captions are written untranslated.
    std::string str_qas = "QAS";
    const std::pair<const char*, std::string> items[] = {
        {"IMTData", "IMT"}, {"RIMTData", "RIMT"}, {"QASData", NLSTranslate(str_qas.data())}};
    bool b_ok = true;
    for (const auto& [sz_attr, str_caption] : items)
    {
        UXmlElement* p_item = p_doc->CreateElement("CheckItem");
        p_item->SetAttribute("attrname", sz_attr);
        p_item->SetAttribute("caption", str_caption.c_str());
        if (!p_items->AppendChild(p_item))
        {
            b_ok = false;
            break;
        }
    }
    // As when saving a template, the append runs before the flag is tested, and a failure anywhere
    // keeps the file from being written.
    b_ok = p_root->AppendChild(p_items) && b_ok;
    return AppendRoot(p_doc.get(), p_root) && b_ok && writer.Write(p_doc.get(), str_file.c_str());
}
