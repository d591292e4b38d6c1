/*
 * Exports the measurement definitions in two forms: XML documents in the configured temporary
 * report folder, and plain line lists in a folder the caller names. The three document functions
 * share one path: find the file path, remove the earlier file, build an element tree from the
 * definition manager, then serialise it and put it in place in one step. The Add functions turn a
 * definition id into a detached element and answer null when there is nothing to add, so the
 * caller must attach what it gets. The line lists are gathered as text in memory, study by study,
 * and each file is written in one go.
 */
#include "UMeasDefXmlFormater.h"

#include "NLSTranslate.h"
#include "UAtomicFileReplace.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UEMDefine.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDefStringTypeConvertFacade.h"
#include "UMeasOptionManager.h"
#include "UMeasPackDefEx.h"
#include "UMeasStudyDBService.h"
#include "UObject.h"
#include "UPWParameterUnitCaptionMap.h"
#include "UReportItemInfo.h"
#include "UReportTemplate.h"
#include "UStrLogItem.h"
#include "UWinFile.h"
#include "USysLog.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>

// The three names are joined to the configured folder at each call, so a changed name counts from
// the next export on.
std::string UMeasDefXmlFormater::m_strReportDefFile = "MeasRptDef.xml";
std::string UMeasDefXmlFormater::m_strCustomMeasRptDefFile = "CustomMeasRptDef.xml";
std::string UMeasDefXmlFormater::m_strReportPresetFile = "MeasRptPreset.xml";

namespace
{
constexpr const char* kLogger = "zuvavir.gaugework";
constexpr const char* kLocationKey = "TEMP_REPORT_PATH";
// Element name of operations, studies and the results directly below a top study; results below an
// operation or a nested study use the other name.
constexpr const char* kStdItem = "StdMeasItem";
constexpr const char* kResultItem = "ResultItem";
constexpr const char* kSeparator = "------------";

// Results that a measurement operation never shows to the designer.
bool IsExcludedResult(int32_t n_id)
{
    // Only AddReportMeasOpItem asks this set, so a result listed here is still written where a
    // study or a calculation holds it directly.
    static const std::set<int32_t> s_ids = {121367, 121391, 121415, 121416, 121417, 121418, 121758, 121759,
                                            129654, 129655, 129656, 129657, 129658, 129659, 129660, 129661,
                                            129662, 129663, 129664, 129665, 129666, 129667, 129978};
    return s_ids.count(n_id) != 0;
}

// Entries of a top report study the designer does not offer.
bool IsExcludedTopEntry(int32_t n_id, const std::string& str_unique_name)
{
    // One match is enough, by id or by unique name. FormatReportDef tests only the direct entries
    // of a top study, so the same entry deeper in the tree passes.
    static const std::set<int32_t> s_ids = {114915, 115343, 129612, 129633};
    static const std::set<std::string> s_names = {"B.MOPID.GEN.ElasRatio.A", "B.MOPID.GEN.ElasRatio.B",
                                                  "B.MOPID.GEN.StrainRatio.A", "B.MOPID.GEN.StrainRatio.B"};
    return s_ids.count(n_id) != 0 || s_names.count(str_unique_name) != 0;
}

// The auto-calculation parameters listed in "AutoCalc.csv", in file order.
constexpr std::array<int32_t, 21> kAutoCalcParameters = {100136, 100137, 100138, 100180, 100139, 114010, 113790,
                                                         114184, 114900, 114179, 100143, 100140, 113794, 100141,
                                                         100142, 100183, 100184, 100181, 100182, 112508, 100144};

// Image types of the package-to-study links, in list order.
struct ModeSection
{
    // The value handed to GetStudy4Image; it is not the position in the table, as the third row
    // has type 3.
    int32_t nImageType;
    const char* szHeading;
};
// The order here is the order of the sections in each list file, and the table's size also sets
// how many lists FormatStdMeasDef keeps.
constexpr std::array<ModeSection, 3> kModeSections = {{{0, "B-Mode"}, {1, "M-Mode"}, {3, "D-Mode"}}};

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

// Both ends belong to the range: 20 and 27 are items, 19 and 28 are not.
bool IsItemType(int32_t n_type) { return n_type >= 20 && n_type <= 27; }

int32_t NodeType(int32_t n_id)
{
    // An unknown id gives -1, which fails the callers' tests for types 1 and 2 without a separate
    // null check.
    UPersistDAGData* p_node = Defs()->SearchNode(n_id);
    return p_node != nullptr ? p_node->GetNodeType() : -1;
}

std::string UniqueName(int32_t n_id)
{
    // A std::string must not be made from a null pointer, so an id without a name becomes an empty
    // text.
    const char* sz_name = Defs()->GetUniqueNameById(n_id);
    return sz_name != nullptr ? sz_name : "";
}

std::string Translated(const std::string& str_key)
{
    // The translation call gets a writable buffer, so it works on a copy and the key stays intact.
    // The answer is turned into a string before that copy is destroyed, so it may even point into
    // it.
    std::string str_copy = str_key;
    const char* sz_text = NLSTranslate(str_copy.data());
    return sz_text != nullptr ? sz_text : "";
}

std::string Decimal(int32_t n_value) { return std::to_string(n_value); }
const char* Flag(bool b_on) { return b_on ? "1" : "0"; }

// The start of an entry of the preset document: "Id", "Type", "Caption".
UXmlElement* MakeEntry(UXmlDocument* p_doc, const char* sz_name, int32_t n_id, int32_t n_type,
                       const std::string& str_caption)
{
    // The element belongs to no parent yet; the caller has to append it or delete it.
    UXmlElement* p_element = p_doc->CreateElement(sz_name);
    if (p_element == nullptr)
        return nullptr;
    p_element->SetAttributeEx("Id", n_id);
    p_element->SetAttributeEx("Type", n_type);
    p_element->SetAttributeEx("Caption", str_caption);
    return p_element;
}

// The start of a definition element: an entry with its "Guid".
UXmlElement* MakeDefElement(UXmlDocument* p_doc, const char* sz_name, int32_t n_id, int32_t n_type,
                            const std::string& str_caption, const std::string& str_guid)
{
    UXmlElement* p_element = MakeEntry(p_doc, sz_name, n_id, n_type, str_caption);
    if (p_element != nullptr)
        p_element->SetAttributeEx("Guid", str_guid);
    return p_element;
}

// Appends a built child; a null child is no failure (nothing to add).
bool AppendBuilt(UXmlElement* p_parent, UXmlElement* p_child)
{
    // False only when there was a child and the parent refused it. The document functions use this
    // to tell an entry with nothing to show from a build that has to stop.
    return p_child == nullptr || p_parent->AppendChild(p_child);
}

// The result items of a measurement operation, in child order; the walk
// ends where the operation no longer vouches for it.
std::vector<int32_t> ResultIds(UPersistDAGData* p_op)
{
    // Collecting ids first ends the walk over the operation before any element is built, so
    // building cannot disturb the iterator. Repeated ids are kept; FormatCustomMeasDef sorts them
    // out itself.
    std::vector<int32_t> vec_ids;
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
    {
        if (UBaseMeasItemDefEx* p_item = it.CurrTarget())
            vec_ids.push_back(p_item->GetNodeId());
    }
    return vec_ids;
}

// The item children (types 20-27) of a node, in child order.
std::vector<int32_t> ItemChildIds(UPersistDAGData* p_node)
{
    std::vector<int32_t> vec_ids;
    // The null test in the loop condition makes a null node give an empty list.
    for (int32_t i = 0; p_node != nullptr && i < p_node->GetChildsNum(); ++i)
    {
        UPersistDAGData* p_child = p_node->GetChildData(i);
        if (p_child != nullptr && IsItemType(p_child->GetNodeType()))
            vec_ids.push_back(p_child->GetNodeId());
    }
    return vec_ids;
}

// Line lists are written only below a folder the process may write into
// by its mode bits (the service runs as root, where no write is refused).
bool IsWritableFolder(const std::string& str_folder)
{
    struct stat st = {};
    // One write bit of any class is enough: mode 0755 passes and 0555 does not. A path that is
    // missing or is no folder fails too.
    return ::stat(str_folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0222) != 0;
}

std::string JoinPath(const std::string& str_folder, const std::string& str_name)
{
    // An empty folder gives the bare file name. "/tmp" and "/tmp/" both lead to "/tmp/a.xml" for
    // the name "a.xml".
    if (str_folder.empty() || str_folder.back() == '/')
        return str_folder + str_name;
    return str_folder + "/" + str_name;
}

// One line list, each line ended by one line feed, written whole.
bool WriteLines(const std::string& str_folder, const std::string& str_name, const std::vector<std::string>& vec_lines)
{
    const std::string str_path = JoinPath(str_folder, str_name);
    // The limit applies to the joined path in bytes, and a path of exactly the limit is still
    // accepted.
    if (str_path.size() > UMeasDefXmlFormater::s_nMaxListPath)
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("definition list \"%s\": path longer than %d characters; "
                                                        "not written",
                                                        str_name.c_str(),
                                                        static_cast<int>(UMeasDefXmlFormater::s_nMaxListPath)));
        return false;
    }
    // The whole text is built before the file is touched. An empty entry becomes an empty line,
    // and an empty list becomes an empty file.
    std::string str_content;
    for (const std::string& str_line : vec_lines)
    {
        str_content += str_line;
        str_content += '\n';
    }
    // The folder is tested first, so a folder without write bits is refused before the replacement
    // is tried.
    if (!IsWritableFolder(str_folder) || !UAtomicFileReplace::Replace(str_path.c_str(), str_content))
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("definition list %s could not be written", str_path.c_str()));
        return false;
    }
    return true;
}
} // namespace

// ---- common ------------------------------------------------------------------

namespace
{
// The path of a document in the temporary report folder; false (logged)
// when the folder is not configured.
bool DocumentPath(const std::string& str_file, std::string& str_path)
{
    // A missing setting and an empty one are treated alike. On failure str_path keeps the value
    // the caller gave it.
    const char* sz_folder = UEnvironmentConfig::GetInstance()->GetLocation(kLocationKey, true);
    if (sz_folder == nullptr || *sz_folder == '\0')
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("%s is not configured; %s not written", kLocationKey,
                                                        str_file.c_str()));
        return false;
    }
    str_path = JoinPath(sz_folder, str_file);
    return true;
}

// A document being built: the writer owns the document's tree, so it goes
// last; the root is the builder's until the document takes it.
struct DocumentBuild
{
    UXMLWriter writer;
    std::unique_ptr<UXmlDocument> pDoc;
    // Declared last and so destroyed first, while the document that created it still exists. It is
    // empty once WriteDocument has handed the root over.
    std::unique_ptr<UXmlElement> pRoot;
};

// The start every document shares: an earlier file at the path gone, an
// empty document with its root element.
bool StartDocument(const std::string& str_path, const char* sz_root, DocumentBuild& build)
{
    // The earlier file goes before the build starts, so an export that fails later does not leave
    // an outdated document that looks like a fresh one.
    UFsObj fs;
    if (fs.IsFileExist(str_path.c_str()))
        fs.DeleteFile(str_path.c_str());
    build.pDoc.reset(build.writer.CreateDocument());
    if (build.pDoc == nullptr)
        return false;
    build.pRoot.reset(build.pDoc->CreateElement(sz_root));
    return build.pRoot != nullptr;
}

// Makes the built root the document's and writes the document whole to the
// path (folders made as needed): a reader sees the old state or the new.
bool WriteDocument(DocumentBuild& build, const std::string& str_path)
{
    // The root is released to the document here, so the builder no longer deletes it. Nothing can
    // be added through pRoot after this point.
    if (!build.pDoc->AppendChild(build.pRoot.release()))
        return false;
    // Serialised into memory first, so a failure at this step has not touched the target path.
    std::string str_text;
    if (!build.writer.WriteToText(build.pDoc.get(), str_text))
        return false;
    const size_t n_slash = str_path.find_last_of('/');
    // A path without a slash, or with its only slash at the start, has no folder to make. For
    // "/tmp/rpt/a.xml" the folder "/tmp/rpt" is made.
    if (n_slash != std::string::npos && n_slash > 0)
        UFileUtil().RecurBuildDir(str_path.substr(0, n_slash).c_str());
    if (!UAtomicFileReplace::Replace(str_path.c_str(), str_text))
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("%s could not be written", str_path.c_str()));
        return false;
    }
    return true;
}

// Returns false in all cases, so that a caller can log and fail in one return statement.
bool ReportBuildFailure(const std::string& str_path)
{
    USysLog::Instance()->Error(kLogger, UStrLogItem("%s: the document could not be built", str_path.c_str()));
    return false;
}
} // namespace

// ---- report definition -------------------------------------------------------

UXmlElement* UMeasDefXmlFormater::AddReportResultNode(int32_t n_id, UXmlDocument* p_doc, bool b_standard,
                                                      bool b_custom)
{
    UBaseMeasItemDefEx* p_item = Defs()->GetItemById(n_id);
    if (p_item == nullptr)
        return nullptr;
    // Custom wins over standard: FormatCustomMeasDef passes true for both and gets
    // "CustomMeasItem". A direct entry of a top study passes true and false and gets
    // "StdMeasItem"; everything else becomes "ResultItem".
    const char* sz_name = b_custom ? "CustomMeasItem" : (b_standard ? kStdItem : kResultItem);
    std::string str_guid = UniqueName(n_id);
    // A custom item is identified by its stored GUID, and by its unique name only when that GUID
    // is null or empty. Other items carry the unique name in the same attribute.
    if (b_custom)
    {
        const char* sz_guid = Defs()->FindGuidFromId(n_id);
        if (sz_guid != nullptr && *sz_guid != '\0')
            str_guid = sz_guid;
    }
    UXmlElement* p_element = MakeDefElement(p_doc, sz_name, n_id, p_item->GetNodeType(), p_item->GetFullName(),
                                            str_guid);
    // Only custom items carry their region; for the others the enclosing top study states it.
    if (p_element != nullptr && b_custom)
        p_element->SetAttributeEx("AppRegion", p_item->getParameter(1));
    return p_element;
}

UXmlElement* UMeasDefXmlFormater::AddReportMeasOpItem(int32_t n_id, UXmlDocument* p_doc, std::string str_context)
{
    // Null for an id that is no operation, which callers take as nothing to add. An operation
    // whose results are all excluded still gives an element, just without children.
    UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_id);
    if (p_op == nullptr)
        return nullptr;
    // The full name carries the prefix already: it shows only where the
    // context does not name it.
    const std::string str_prefix = p_op->GetPrefix();
    // The full name needs a prefix, a context and a difference between them. With prefix "A",
    // context "B" gives the full name, while context "A" or an empty one gives the plain caption.
    const bool b_prefix = !str_prefix.empty() && !str_context.empty() && str_prefix != str_context;
    const std::string str_caption = b_prefix ? p_op->GetFullName() : std::string(p_op->GetCaption());
    UXmlElement* p_element = MakeDefElement(p_doc, kStdItem, n_id, p_op->GetNodeType(), str_caption, UniqueName(n_id));
    if (p_element == nullptr)
        return nullptr;
    for (int32_t n_result : ResultIds(p_op))
    {
        if (IsExcludedResult(n_result))
            continue;
        if (UXmlElement* p_child = AddReportResultNode(n_result, p_doc, false, false))
            p_element->AppendChild(p_child);
    }
    return p_element;
}

UXmlElement* UMeasDefXmlFormater::AddReportCalcOpItem(int32_t n_id, UXmlDocument* p_doc)
{
    UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_id);
    auto* p_calc = dynamic_cast<UMeasCompositeOpDef*>(p_op);
    // Both tests matter: the type bit says that the operation is a calculation, and the cast gives
    // the composite interface the iterator needs. The cast of a null operation is null as well.
    if (p_op == nullptr || (p_op->GetOpType() & UBaseMeasOpDef::OP_CALC) == 0 || p_calc == nullptr)
        return nullptr;
    UXmlElement* p_element = MakeDefElement(p_doc, kStdItem, n_id, p_op->GetNodeType(), p_op->GetFullName(),
                                            UniqueName(n_id));
    if (p_element == nullptr)
        return nullptr;
    {
        // The block ends the iterator's life before the operation's own items are read below.
        UMeasCompositeOpDef::SubOpIterator it(p_calc, 15);
        while (it.Next())
        {
            // Once the operation no longer accepts the iterator, Current must not be used. The
            // walk stops, and the sub-operations already added stay in the element.
            if (!p_calc->IsIteratorEnable(&it))
            {
                UException::Assert("false", "UMeasOpDef", __FILE__, __LINE__);
                break;
            }
            UBaseMeasOpDef* p_sub = it.Current();
            if (p_sub == nullptr)
                continue;
            // The empty context makes each sub-operation show its plain caption, whatever its
            // prefix.
            if (UXmlElement* p_child = AddReportMeasOpItem(p_sub->GetNodeId(), p_doc, std::string()))
                p_element->AppendChild(p_child);
        }
    }
    // The calculation's own items follow its sub-operations, so the order of the children tells
    // the reader nothing about their order in the definition.
    for (int32_t n_item : ItemChildIds(p_op))
    {
        if (UXmlElement* p_child = AddReportResultNode(n_item, p_doc, false, false))
            p_element->AppendChild(p_child);
    }
    return p_element;
}

UXmlElement* UMeasDefXmlFormater::AddReportStudyItem(int32_t n_id, UXmlDocument* p_doc)
{
    UBaseMeasRptStudyDef* p_study = Defs()->GetReportStudyDef(n_id);
    if (p_study == nullptr)
        return nullptr;
    // This text is also the context for the measurements below, so an operation whose prefix
    // equals it is shown without repeating the prefix.
    const std::string str_caption = p_study->IsCustom() ? std::string(p_study->GetCaption()) : p_study->GetFullName();
    UXmlElement* p_element = MakeDefElement(p_doc, kStdItem, n_id, p_study->GetNodeType(), str_caption,
                                            UniqueName(n_id));
    if (p_element == nullptr)
        return nullptr;
    // Studies may hold studies and the recursion has no depth limit, so it relies on no study
    // containing itself. Each shown entry must also have a node, as its id is read without a test.
    for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_study))
    {
        const int32_t n_sub = sub.pNode->GetNodeId();
        UXmlElement* p_child = nullptr;
        // The order of the tests decides where several bits are set. The two masks are compared
        // whole because they share the bit 0x10: type 0x12 gives 0x10 under the mask 0x11, fails
        // that test and goes on to the calculation branch. An entry that matches no branch is left
        // out.
        if ((sub.nType & UReportItemInfo::RPT_ITEM_RESULT) != 0)
            p_child = AddReportResultNode(n_sub, p_doc, false, false);
        else if ((sub.nType & 0x11) == 0x11)
            p_child = AddReportMeasOpItem(n_sub, p_doc, str_caption);
        else if ((sub.nType & 0x12) == 0x12)
            p_child = AddReportCalcOpItem(n_sub, p_doc);
        else if ((sub.nType & UReportItemInfo::RPT_ITEM_STUDY) != 0)
            p_child = AddReportStudyItem(n_sub, p_doc);
        if (p_child != nullptr)
            p_element->AppendChild(p_child);
    }
    return p_element;
}

bool UMeasDefXmlFormater::FormatReportDef(std::string& str_path)
{
    if (!DocumentPath(m_strReportDefFile, str_path))
        return false;
    DocumentBuild start;
    if (!StartDocument(str_path, "MeasReportDef", start))
        return false;
    UXmlDocument* p_doc = start.pDoc.get();
    // Cleared when a top-level element is refused; it then ends both loops, and the document is
    // not written.
    bool b_ok = true;
    UMeasOptionManager::AppRegionIterator regions;
    while (b_ok && regions.Next())
    {
        const UMeasOptionManager::AppRegion& region = regions.Current();
        // A region without a top report study simply has no element in the document.
        UBaseMeasRptStudyDef* p_top = Defs()->GetTopRptStudyDef(region.nRegion);
        if (p_top == nullptr)
            continue;
        // Owned here until the root takes it, so an early way out frees the half-built study.
        std::unique_ptr<UXmlElement> p_element(p_doc->CreateElement("ReportTopStudy"));
        if (p_element == nullptr)
            return false;
        // The caption is the translated name of the region, not the caption of the study itself.
        p_element->SetAttributeEx("Caption", Translated(region.szName));
        p_element->SetAttributeEx("Id", p_top->GetNodeId());
        p_element->SetAttributeEx("Type", p_top->GetNodeType());
        p_element->SetAttributeEx("AppRegion", p_top->GetAppRegion());
        p_element->SetAttributeEx("Guid", UniqueName(p_top->GetNodeId()));
        for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_top))
        {
            const int32_t n_sub = sub.pNode->GetNodeId();
            // Tested before the kind of the entry, so it holds for results, operations and studies
            // alike.
            if (IsExcludedTopEntry(n_sub, UniqueName(n_sub)))
                continue;
            if ((sub.nType & UReportItemInfo::RPT_ITEM_RESULT) != 0)
                b_ok = AppendBuilt(p_element.get(), AddReportResultNode(n_sub, p_doc, true, false));
            else if ((sub.nType & 0x11) == 0x11)
                b_ok = AppendBuilt(p_element.get(), AddReportMeasOpItem(n_sub, p_doc, UReportItemInfo::GetItemName(n_sub)));
            else if ((sub.nType & 0x12) == 0x12)
            {
                if (UXmlElement* p_child = AddReportCalcOpItem(n_sub, p_doc))
                    p_element->AppendChild(p_child);
            }
            else if ((sub.nType & UReportItemInfo::RPT_ITEM_STUDY) != 0)
                b_ok = AppendBuilt(p_element.get(), AddReportStudyItem(n_sub, p_doc));
            if (!b_ok)
                break;
        }
        // Appended only after all its entries went in; otherwise the smart pointer deletes it.
        if (b_ok)
            b_ok = start.pRoot->AppendChild(p_element.release());
    }
    if (!b_ok)
        return ReportBuildFailure(str_path);
    return WriteDocument(start, str_path);
}

bool UMeasDefXmlFormater::FormatCustomMeasDef(std::string& str_path)
{
    UMeasPackDefEx* p_pack = Defs()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId);
    const int32_t n_pack_type = NodeType(UMeasDefManagerEx::s_nCustomTopPackId);
    // Checked before the path is worked out, so without a usable custom package neither the
    // caller's path nor an earlier file is touched.
    if (p_pack == nullptr || (n_pack_type != 1 && n_pack_type != 2))
        return false;
    std::string str_new_path;
    if (!DocumentPath(m_strCustomMeasRptDefFile, str_new_path))
        return false;
    // From here on the caller has the path, even if building or writing fails later, so the return
    // value must be checked before the file is used.
    str_path = str_new_path;
    DocumentBuild start;
    if (!StartDocument(str_path, "CustomMeasRptDef", start))
        return false;
    UXmlDocument* p_doc = start.pDoc.get();
    std::unique_ptr<UXmlElement> p_top(p_doc->CreateElement("CustomTopPack"));
    if (p_top == nullptr)
        return false;
    p_top->SetAttributeEx("Id", UMeasDefManagerEx::s_nCustomTopPackId);
    p_top->SetAttributeEx("Type", n_pack_type);

    // An item can be reached through several children of the package. It is written once, at its
    // first place.
    std::set<int32_t> set_done;
    bool b_ok = true;
    for (int32_t i = 0; b_ok && i < p_pack->GetChildsNum(); ++i)
    {
        UPersistDAGData* p_child = p_pack->GetChildData(i);
        if (p_child == nullptr)
            continue;
        std::vector<int32_t> vec_items;
        // The node type decides what a child contributes: 33 its results, 41 its direct item
        // children, 23 itself. Other types contribute nothing and are no error.
        switch (p_child->GetNodeType())
        {
        case 33:
            vec_items = ResultIds(p_child);
            break;
        case 41:
            vec_items = ItemChildIds(p_child);
            break;
        case 23:
            vec_items.push_back(p_child->GetNodeId());
            break;
        default:
            break;
        }
        for (int32_t n_item : vec_items)
        {
            // The insertion reports whether the id was new. If one child yields items 5 and 6 and
            // a later one yields 6 and 7, the document holds 5, 6 and 7.
            if (!set_done.insert(n_item).second)
                continue;
            b_ok = AppendBuilt(p_top.get(), AddReportResultNode(n_item, p_doc, true, true));
            if (!b_ok)
                break;
        }
    }
    // After a failure the release is not reached, because the first test already decides, and the
    // smart pointer still frees the element.
    if (!b_ok || !start.pRoot->AppendChild(p_top.release()))
        return ReportBuildFailure(str_path);
    return WriteDocument(start, str_path);
}

// ---- report preset -------------------------------------------------------------

void UMeasDefXmlFormater::SetRptTmplAttribute(UReportTemplate* p_template, UXmlElement* p_element)
{
    const std::string str_id = p_template->GetId();
    p_element->SetAttributeEx("id", str_id);
    // The designer shows an emergency-medicine template by the table's own
    // name, untranslated; the others by their stored name translated.
    const char* sz_em_name = nullptr;
    // The whole table is walked, so if an id stood in it twice the later row would count.
    for (const UEMDefine::IdName& row : UEMDefine::MAP_ID_NAME)
    {
        if (str_id == row.szId)
            sz_em_name = row.szName;
    }
    p_element->SetAttributeEx("Caption", sz_em_name != nullptr ? std::string(sz_em_name)
                                                               : Translated(p_template->GetStoredName()));
    UBaseMeasRptStudyDef* p_study = Defs()->GetReportStudyDef(p_template->GetRptStudyId());
    // The attribute is left out for a study that is unknown or not custom, so a reader must treat
    // it as optional.
    if (p_study != nullptr && p_study->IsCustom())
        p_element->SetAttributeEx("RootStudy", p_study->GetCaption());
    // Any nonzero value becomes "1", so the document tells only whether some flag is set, not
    // which one.
    p_element->SetAttributeEx("PVAnalysis", Flag(p_template->GetPVFlags() != 0));
    p_element->SetAttributeEx("ObAnalysis", Flag(p_template->ObAnalysisVisible()));
    p_element->SetAttributeEx("UltraComment", Flag(p_template->CommentVisible()));
    p_element->SetAttributeEx("UltraSymptom", Flag(p_template->UltraSympVisible()));
    p_element->SetAttributeEx("UltraDiagnose", Flag(p_template->UltraDiagnoseVisible()));
    p_element->SetAttributeEx("PatInfoHead", Decimal(p_template->GetPatInfoHeaderType()));
    p_element->SetAttributeEx("USImgNum", Decimal(p_template->GetImageNumPerRow()));
    p_element->SetAttributeEx("AnatomyImgNum", Decimal(p_template->GetAnatomyImageNumPerRow()));
    p_element->SetAttributeEx("AnatomyImgSize", Decimal(p_template->GetAnatomyImageSize()));
    p_element->SetAttributeEx("HtmlReportTemplate", Flag(p_template->IsHtmlReportTemplate()));
    p_element->SetAttributeEx("DefaultComment", p_template->GetComment());
    p_element->SetAttributeEx("AppRegion", Decimal(p_template->GetAppRegion()));
    p_element->SetAttributeEx("BreastAnalysis", Flag(p_template->BreastAnalysisVisible()));
    p_element->SetAttributeEx("CustomReportTemplate", p_template->GetCustomReportTemplate());
}

UXmlElement* UMeasDefXmlFormater::AddMeasStdNode(int32_t n_id, UXmlDocument* p_doc, std::string str_context)
{
    // The id is tried as an item, then as an operation, then as a study, and the first match sets
    // caption and type. An id that is none of them gives null.
    std::string str_caption;
    int32_t n_type = 0;
    if (UBaseMeasItemDefEx* p_item = Defs()->GetItemById(n_id))
    {
        str_caption = p_item->GetFullName();
        n_type = p_item->GetNodeType();
    }
    else if (UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_id))
    {
        n_type = p_op->GetNodeType();
        // As in the report definition: the full name carries the prefix.
        const std::string str_prefix = p_op->GetPrefix();
        // Unlike in the report definition, an empty context counts as different here: a
        // measurement with prefix "A" gets its full name for an empty context and its caption for
        // context "A". Calculations show their caption in either case.
        const bool b_prefix =
            (p_op->GetOpType() & UBaseMeasOpDef::OP_MEAS) != 0 && !str_prefix.empty() && str_prefix != str_context;
        str_caption = b_prefix ? p_op->GetFullName() : std::string(p_op->GetCaption());
    }
    else if (UBaseMeasRptStudyDef* p_study = Defs()->GetReportStudyDef(n_id))
    {
        str_caption = p_study->GetFullName();
        n_type = p_study->GetNodeType();
    }
    else
        return nullptr;
    // A preset entry has no Guid attribute, so a reader has to match it to the report definition
    // by its Id.
    return MakeEntry(p_doc, kStdItem, n_id, n_type, str_caption);
}

UXmlElement* UMeasDefXmlFormater::AddCustomRptStudyNode(int32_t n_id, UXmlDocument* p_doc)
{
    UBaseMeasRptStudyDef* p_study = Defs()->GetReportStudyDef(n_id);
    // Only custom studies are spelled out with their content; a standard one is known from the
    // report definition and appears as a plain entry.
    if (p_study == nullptr || !p_study->IsCustom())
        return nullptr;
    UXmlElement* p_element = p_doc->CreateElement("StudyItem");
    if (p_element == nullptr)
        return nullptr;
    // Also passed on as the context for the entries below. The element gets a caption and a type
    // but no Id.
    const std::string str_caption = p_study->GetCaption();
    p_element->SetAttributeEx("Caption", str_caption);
    p_element->SetAttributeEx("Type", p_study->GetNodeType());
    for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_study))
    {
        UXmlElement* p_child = nullptr;
        // An entry without the custom bit becomes one flat element, and a custom study is followed
        // down by recursion. A custom entry that is no study is left out.
        if ((sub.nType & UReportItemInfo::RPT_ITEM_CUSTOM) == 0)
            p_child = AddMeasStdNode(sub.pNode->GetNodeId(), p_doc, str_caption);
        else if ((sub.nType & UReportItemInfo::RPT_ITEM_STUDY) != 0)
            p_child = AddCustomRptStudyNode(sub.pNode->GetNodeId(), p_doc);
        if (p_child != nullptr)
            p_element->AppendChild(p_child);
    }
    return p_element;
}

bool UMeasDefXmlFormater::FormatReportPreset(std::string& str_path)
{
    // The service hands over copies; they go on every way out.
    std::vector<UReportTemplate*> vec_templates;
    // Declared right after the vector and so destroyed before it, when the pointers are still
    // there to delete. It holds a reference and therefore also sees the templates that are added
    // later.
    struct Copies
    {
        std::vector<UReportTemplate*>& vec;
        ~Copies()
        {
            for (UReportTemplate* p_template : vec)
                delete p_template;
        }
    } copies{vec_templates};

    if (!DocumentPath(m_strReportPresetFile, str_path))
        return false;
    DocumentBuild start;
    if (!StartDocument(str_path, "MeasReportPreset", start))
        return false;
    UXmlDocument* p_doc = start.pDoc.get();
    UObject sender;
    // The vector's address travels as a plain number and the receiver fills the vector through it.
    // The call has to be synchronous, since the vector lives on this stack. If it stays empty, the
    // document is written with just its root.
    sender.SendSyncMessage(UMeasDefManagerEx::s_nPresetServiceId, UMeasStudyDBService::MSG_GET_TEMPLATES, 0,
                           reinterpret_cast<long long>(&vec_templates));

    bool b_ok = true;
    for (UReportTemplate* p_template : vec_templates)
    {
        if (p_template == nullptr)
            continue;
        std::unique_ptr<UXmlElement> p_element(p_doc->CreateElement("ReportTemplate"));
        if (p_element == nullptr)
        {
            b_ok = false;
            break;
        }
        SetRptTmplAttribute(p_template, p_element.get());
        const int32_t n_study = p_template->GetRptStudyId();
        // A template whose study is unknown is still written, with its attributes but without a
        // "ReportTopStudy" element.
        if (UBaseMeasRptStudyDef* p_study = Defs()->GetReportStudyDef(n_study))
        {
            std::unique_ptr<UXmlElement> p_top(p_doc->CreateElement("ReportTopStudy"));
            if (p_top == nullptr)
            {
                b_ok = false;
                break;
            }
            p_top->SetAttributeEx("Caption", p_study->GetCaption());
            p_top->SetAttributeEx("Id", n_study);
            p_top->SetAttributeEx("Type", p_study->GetNodeType());
            for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_study))
            {
                UXmlElement* p_child = nullptr;
                const int32_t n_sub = sub.pNode->GetNodeId();
                // The same choice as in AddCustomRptStudyNode, but with an empty context, so
                // measurements with a prefix show their full name at this level.
                if ((sub.nType & UReportItemInfo::RPT_ITEM_CUSTOM) == 0)
                    p_child = AddMeasStdNode(n_sub, p_doc, std::string());
                else if ((sub.nType & UReportItemInfo::RPT_ITEM_STUDY) != 0)
                    p_child = AddCustomRptStudyNode(n_sub, p_doc);
                b_ok = AppendBuilt(p_top.get(), p_child);
                if (!b_ok)
                    break;
            }
            // The test of b_ok comes first, so after a refused child nothing is released and both
            // elements are freed by their smart pointers.
            b_ok = b_ok && p_element->AppendChild(p_top.release());
        }
        b_ok = b_ok && start.pRoot->AppendChild(p_element.release());
        if (!b_ok)
            break;
    }
    if (!b_ok)
        return ReportBuildFailure(str_path);
    return WriteDocument(start, str_path);
}

// ---- standard definition lists -------------------------------------------------

bool UMeasDefXmlFormater::ParserMeasStdStudy(UMeasStudyDefEx* p_study, std::vector<std::string>& vec_lines,
                                             int32_t n_depth)
{
    // A package may have no study for an image type; that counts as success and adds no lines.
    if (p_study == nullptr)
        return true;
    // Four spaces for each level: the entries of a study two levels down start with eight.
    std::string str_indent;
    for (int32_t i = 0; i < n_depth; ++i)
        str_indent += "    ";
    // Calculations and studies are held back so that they follow the plain measurements, whatever
    // the order in the definition.
    std::vector<std::string> vec_calcs;
    std::vector<std::string> vec_studies;
    UMeasCompositeOpDef::SubOpIterator it(p_study, 15, true);
    while (it.Next())
    {
        UBaseMeasOpDef* p_op = it.Current();
        if (p_op == nullptr)
        {
            UException::Assert("pOpDef", "a sub-operation of the listed study", __FILE__, __LINE__);
            continue;
        }
        // The indent is added before the conversion. A name that cannot be converted gives an
        // empty text, so its line stays in the list as a blank one.
        const std::string str_text =
            UMeasDefStringTypeConvertFacade::GetAnsiFullName(str_indent + p_op->GetFullName());
        const int32_t n_op_type = p_op->GetOpType();
        // Tested before the study bit, so an operation with both bits is listed as a calculation
        // and is not opened.
        if ((n_op_type & UBaseMeasOpDef::OP_CALC) != 0)
            vec_calcs.push_back(str_text);
        else if ((n_op_type & UBaseMeasOpDef::OP_STUDY) != 0)
        {
            vec_studies.push_back(str_text);
            // The nested lines go straight behind the study's own name in vec_studies. If the
            // operation is not of the study class, the cast gives null and only the name is
            // listed.
            ParserMeasStdStudy(dynamic_cast<UMeasStudyDefEx*>(p_op), vec_studies, n_depth + 1);
        }
        else
            vec_lines.push_back(str_text);
    }
    // A top study with measurement M1, study S1 holding M2, and calculation C1 gives M1,
    // separator, C1, separator, S1 and the indented M2. An empty group adds no separator.
    for (std::vector<std::string>* p_list : {&vec_calcs, &vec_studies})
    {
        if (p_list->empty())
            continue;
        // Nested studies are set apart by their indent alone.
        if (n_depth == 0)
            vec_lines.emplace_back(kSeparator);
        vec_lines.insert(vec_lines.end(), p_list->begin(), p_list->end());
    }
    return true;
}

bool UMeasDefXmlFormater::FormatStdMeasDef(std::string str_folder)
{
    // The folder dialog names folders by drive letter; the lists are
    // replaced in one step on the local file system below it.
    std::string str_local;
    // When the call fails, the folder is used as it was given.
    if (UWinFile::LocalPath(str_folder.c_str(), str_local))
        str_folder = str_local;
    // The lists go only into a folder that is already there; in contrast to the XML documents, no
    // folder is made for them.
    if (!UFsObj().IsDirExist(str_folder.c_str()))
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("definition lists: folder %s does not exist",
                                                        str_folder.c_str()));
        return false;
    }
    bool b_all = true;
    UMeasOptionManager::AppRegionIterator regions;
    while (regions.Next())
    {
        const int32_t n_region = regions.Current().nRegion;
        // The region number is used directly as the id of the region's package.
        UMeasPackDefEx* p_pack = Defs()->GetPackDef(n_region);
        const int32_t n_type = NodeType(n_region);
        if (p_pack == nullptr || (n_type != 1 && n_type != 2))
        {
            // A region without a usable package is skipped and does not make the result false; the
            // other regions are still written.
            UException::Assert("pPackDef", "the package of an application region", __FILE__, __LINE__);
            continue;
        }
        std::array<std::vector<std::string>, kModeSections.size()> lists;
        bool b_any = false;
        for (size_t i = 0; i < kModeSections.size(); ++i)
        {
            ParserMeasStdStudy(p_pack->GetStudy4Image(kModeSections[i].nImageType), lists[i], 0);
            b_any = b_any || !lists[i].empty();
        }
        // A region with no entries in any of the three sections gets no file.
        if (!b_any)
            continue;
        std::vector<std::string> vec_lines;
        for (size_t i = 0; i < kModeSections.size(); ++i)
        {
            // A line of two spaces parts the sections, and a heading is written even above an
            // empty one. With M1 only in the first section the file reads "B-Mode", M1, two
            // spaces, "M-Mode", two spaces, "D-Mode".
            if (i > 0)
                vec_lines.emplace_back("  ");
            vec_lines.emplace_back(kModeSections[i].szHeading);
            vec_lines.insert(vec_lines.end(), lists[i].begin(), lists[i].end());
        }
        // WriteLines stands on the left so that it runs even after an earlier list has failed; one
        // bad list does not stop the rest, yet the result stays false.
        b_all = WriteLines(str_folder, std::string(p_pack->GetCaption()) + ".csv", vec_lines) && b_all;
    }

    std::vector<std::string> vec_captions;
    UPWParameterUnitCaptionMap* p_captions = UPWParameterUnitCaptionMap::GetInstance();
    for (int32_t n_parameter : kAutoCalcParameters)
    {
        const char* sz_caption = p_captions->GetPWParameterCaption(n_parameter);
        // A parameter without a caption leaves an empty line instead of none, so line numbers keep
        // matching the table: the third line belongs to 100138 in any case.
        vec_captions.push_back(sz_caption != nullptr
                                   ? UMeasDefStringTypeConvertFacade::GetAnsiFullName(Translated(sz_caption))
                                   : std::string());
    }
    // Written even when a region's list failed; the result is true only if every attempted list
    // was written.
    return WriteLines(str_folder, "AutoCalc.csv", vec_captions) && b_all;
}
