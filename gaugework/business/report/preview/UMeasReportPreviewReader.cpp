/*
 * Turns a written report data file back into a tree of preview items that the caller then owns.
 * ReadBack is the entry: it parses the file, sets m_pRoot for the length of the read and runs one
 * section reader after another, so the order of those calls is the order of the root's children.
 * ReadGeneralRoot, ReadChildren and ReadStdMeasItem descend through studies and items, while the
 * later readers take one kind of top-level element and attach results to m_pRoot. Optional numbers
 * go through Number, which does not fail; required ones go through Required, whose exception drops
 * the whole tree. Because m_pRoot is shared state, the section readers only work inside a ReadBack
 * call.
 */
#include "UMeasReportPreviewReader.h"

#include "EMData.h"
#include "EMDataItem.h"
#include "EMDataStudy.h"
#include "FindData.h"
#include "FindDataItem.h"
#include "FindDataStudy.h"
#include "UException.h"
#include "UMeasReportDataAnalyze.h"
#include "UMeasReportDataProviderBase.h"
#include "UMeasReportPreviewDataPackImpl.h"
#include "UReportDataFilterBase.h"
#include "UReportTemplate.h"
#include "URptPreviewSections.h"
#include "URptUtility.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <cctype>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace
{
constexpr const char* kReaderLogger = "zuvavir.application.meas.report.dlg";
// ReadBack compares the pack's application region with this and the next constant: the IMT section
// is read only for the first, the stress echo section only for the second.
constexpr int kVascularRegion = 8;
constexpr int kCardiacRegion = 2;
// Used in two roles: as the package type of the root and of find data, and as the "appregion"
// value that marks a find item as carrying a fetus index.
constexpr int kObPackage = 7;
constexpr int32_t kMaternalGroupKind = FIND_MATERNAL_GROUP;

// Items under construction: freed with everything below them unless they
// are handed to their parent.
struct ItemDeleter
{
    // Frees through DeleteItem so that an unfinished subtree goes away as a whole, both when a
    // reader drops an empty node and when BadNumber unwinds through it. A unique_ptr does not call
    // its deleter for null.
    void operator()(URptPreviewBase* p_item) const { URptUtility::DeleteItem(p_item); }
};
template <typename T>
using Owned = std::unique_ptr<T, ItemDeleter>;

// Makes the item and its owner in one step, so a number that ends the read later cannot leave the
// item behind.
template <typename T, typename... Args>
Owned<T> Make(Args&&... args)
{
    return Owned<T>(new T(std::forward<Args>(args)...));
}

// Moves ownership into the list and leaves p_item null, so the caller must not use p_item
// afterwards. Fields and children therefore have to be filled in before this call or reached
// through another pointer.
template <typename T>
void Attach(URptPreviewChildList& list, Owned<T>& p_item)
{
    list.push_back(p_item.release());
}

// Collects the direct child elements into a vector in document order; grandchildren are not
// included. p_element must not be null, since it is dereferenced at once.
std::vector<UXmlElement*> Children(UXmlElement* p_element)
{
    std::vector<UXmlElement*> vec_children;
    for (UXmlElement* p_child = p_element->GetFirstElementChild(); p_child != nullptr;
         p_child = p_child->GetNextElementSibling())
        vec_children.push_back(p_child);
    return vec_children;
}

// The child elements of the name, in order.
std::vector<UXmlElement*> ChildrenNamed(UXmlElement* p_element, const char* sz_name)
{
    std::vector<UXmlElement*> vec_children;
    for (UXmlElement* p_child : Children(p_element))
        if (p_child->GetTagName() == sz_name)
            vec_children.push_back(p_child);
    return vec_children;
}

// Returns the text of the attribute. Callers that need a default test the result for empty; the
// others let Number turn empty text into 0.
std::string Attr(UXmlElement* p_element, const char* sz_name)
{
    return p_element->GetAttribute(sz_name);
}

// The child list of the items that hold children; null for others.
URptPreviewChildList* ChildListOf(URptPreviewBase* p_item)
{
    // The casts go by the real class of the item, not by its m_eType, so a new container class
    // needs a branch here before the readers can attach anything to it. Callers treat null as
    // "cannot take children" and drop the item they built.
    if (auto* p_study = dynamic_cast<URptPreviewStudy*>(p_item))
        return &p_study->m_vecChildren;
    if (auto* p_compound = dynamic_cast<URptPreviewCompound*>(p_item))
        return &p_compound->m_vecChildren;
    if (auto* p_common = dynamic_cast<URptPreviewCommon*>(p_item))
        return &p_common->m_vecChildren;
    if (auto* p_fetus = dynamic_cast<URptPreviewMultiFetus*>(p_item))
        return &p_fetus->m_vecChildren;
    if (auto* p_root = dynamic_cast<URptMeasurementPreview*>(p_item))
        return &p_root->m_vecChildren;
    if (auto* p_image = dynamic_cast<URptPreviewImg*>(p_item))
        return &p_image->m_vecChildren;
    return nullptr;
}

// Narrower than ChildListOf: roots, fetus nodes and common groups have a child list but fail this
// test. Nested studies and compounds are attached only to parents that pass it, which is why
// ReadGeneralRoot needs a temporary study for a top-level compound.
bool IsStudyOrCompound(URptPreviewBase* p_item)
{
    return dynamic_cast<URptPreviewStudy*>(p_item) != nullptr || dynamic_cast<URptPreviewCompound*>(p_item) != nullptr;
}

// Compares with the English text and with its translation, so the maternal group is recognised
// whichever of the two the document holds.
bool IsMaternalCaption(const std::string& str_caption)
{
    return str_caption == "Maternal Description" || str_caption == UReportDataFilterBase::Translate("Maternal Description");
}

// The rows and cells of a plain grid: each child a row, each grandchild a
// cell with its caption (and row span when asked).
void ReadGrid(UXmlElement* p_element, std::vector<URptPreviewCommonItem*>& vec_rows, bool b_row_span)
{
    // Tag names are not looked at, so whatever elements stand at the two levels become rows and
    // cells. A row without cells is kept as an empty row.
    for (UXmlElement* p_row_element : Children(p_element))
    {
        auto* p_row = new URptPreviewCommonItem();
        // The row enters the vector before its cells are read, so from here on the owner of
        // vec_rows is responsible for it.
        vec_rows.push_back(p_row);
        for (UXmlElement* p_cell_element : Children(p_row_element))
        {
            auto* p_cell = new URptPreviewBase();
            p_cell->m_strCaption = Attr(p_cell_element, "Caption");
            // A missing RowSpan gives 0, not 1. When b_row_span is false the cell keeps the span
            // its constructor gave it.
            if (b_row_span)
                p_cell->m_nRowSpan = UMeasReportPreviewReader::Number(Attr(p_cell_element, "RowSpan"));
            p_row->m_vecCells.push_back(p_cell);
        }
    }
}
} // namespace

// Ends the read: a required number was not a decimal integer.
struct UMeasReportPreviewReader::BadNumber
{
    // Tag, attribute and offending text, as in Compound Type="x"; ReadBack puts it in the log.
    std::string strWhere;
};

// The lenient conversion for optional attributes: skips leading white space, takes one sign, then
// reads digits up to the first other character. "12px" gives 12, " -7" gives -7, and both "" and
// "abc" give 0, so a missing attribute cannot be told from a written 0. Values out of range are
// clamped to the nearest int32 limit.
int32_t UMeasReportPreviewReader::Number(const std::string& str_text)
{
    size_t n_pos = 0;
    while (n_pos < str_text.size() && std::isspace(static_cast<unsigned char>(str_text[n_pos])))
        ++n_pos;
    bool b_negative = false;
    if (n_pos < str_text.size() && (str_text[n_pos] == '+' || str_text[n_pos] == '-'))
        b_negative = str_text[n_pos++] == '-';
    long long n_value = 0;
    for (; n_pos < str_text.size() && std::isdigit(static_cast<unsigned char>(str_text[n_pos])); ++n_pos)
    {
        n_value = n_value * 10 + (str_text[n_pos] - '0');
        // Holding the value at 2147483648 after each digit keeps the 64-bit product from
        // overflowing however long the text is. That limit is one above INT32_MAX so that a
        // negative number can still reach INT32_MIN; the positive case is cut back to INT32_MAX
        // below.
        if (n_value > static_cast<long long>(INT32_MAX) + 1)
            n_value = static_cast<long long>(INT32_MAX) + 1;
    }
    n_value = b_negative ? -n_value : n_value;
    if (n_value > INT32_MAX)
        n_value = INT32_MAX;
    return static_cast<int32_t>(n_value);
}

// The strict counterpart of Number: white space may surround the number, but at least one digit is
// needed and nothing else may follow. " 42 " gives 42, while "", "+", "42a" and "2147483648" give
// false. n_value is written only on success.
bool UMeasReportPreviewReader::RequiredNumber(const std::string& str_text, int32_t& n_value)
{
    size_t n_pos = 0;
    while (n_pos < str_text.size() && std::isspace(static_cast<unsigned char>(str_text[n_pos])))
        ++n_pos;
    bool b_negative = false;
    if (n_pos < str_text.size() && (str_text[n_pos] == '+' || str_text[n_pos] == '-'))
        b_negative = str_text[n_pos++] == '-';
    const size_t n_first_digit = n_pos;
    long long n_magnitude = 0;
    for (; n_pos < str_text.size() && std::isdigit(static_cast<unsigned char>(str_text[n_pos])); ++n_pos)
    {
        n_magnitude = n_magnitude * 10 + (str_text[n_pos] - '0');
        // Stops before the magnitude can overflow. Exactly 2147483648 passes this test because
        // "-2147483648" is valid; the same digits without the minus are turned down by the range
        // test on the signed value.
        if (n_magnitude > static_cast<long long>(INT32_MAX) + 1)
            return false;
    }
    // No digit was consumed, which covers empty text, white space only and a sign on its own.
    if (n_pos == n_first_digit)
        return false;
    while (n_pos < str_text.size() && std::isspace(static_cast<unsigned char>(str_text[n_pos])))
        ++n_pos;
    const long long n_signed = b_negative ? -n_magnitude : n_magnitude;
    if (n_pos != str_text.size() || n_signed > INT32_MAX || n_signed < INT32_MIN)
        return false;
    n_value = static_cast<int32_t>(n_signed);
    return true;
}

// For attributes that choose how an element is read, where a silent 0 could pick the wrong kind.
// The exception is caught only in ReadBack, so a caller must already have its unfinished items in
// an Owned or attached to an owned parent when it calls this.
int32_t UMeasReportPreviewReader::Required(UXmlElement* p_element, const char* sz_name) const
{
    const std::string str_text = Attr(p_element, sz_name);
    int32_t n_value = 0;
    if (!RequiredNumber(str_text, n_value))
        throw BadNumber{p_element->GetTagName() + " " + sz_name + "=\"" + str_text + "\""};
    return n_value;
}

// Returns a tree the caller must free, or null when the path is empty or not a regular file,
// parsing gives no root element, or a required number is bad. The tree holds copies of attribute
// text and no element pointers, so it outlives the local parser.
URptMeasurementPreview* UMeasReportPreviewReader::ReadBack(const std::string& str_path)
{
    std::error_code error;
    // The error_code overload reports a file system failure as false instead of throwing, so an
    // unreachable path ends in the same null as a missing file.
    if (str_path.empty() || !std::filesystem::is_regular_file(str_path, error))
        return nullptr;
    UXMLParser parser;
    if (!parser.Parse(str_path.c_str()) || parser.GetDocument() == nullptr)
        return nullptr;
    UXmlElement* p_doc_element = parser.GetDocument()->GetRootNode();
    if (p_doc_element == nullptr)
        return nullptr;
    Owned<URptMeasurementPreview> p_root = Make<URptMeasurementPreview>();
    // A borrowed alias of p_root for the section readers. It is set back to null before both
    // returns after the try block, so it does not keep pointing at a tree that was freed or handed
    // over.
    m_pRoot = p_root.get();
    try
    {
        // An obstetric template takes its study items from below the fetus elements; other
        // templates take them straight from the document element. That is why the two cases start
        // with different root readers.
        if (m_Pack.IsObTemplate())
        {
            // A starting value only: ReadFindOrEMData overwrites it with the document's
            // PackageType when the document holds FindData or EMData.
            m_pRoot->m_nPackageType = kObPackage;
            ReadObRoot(p_doc_element, m_pRoot);
        }
        else
        {
            const UReportTemplate* p_template = m_Pack.GetReportTemplate();
            // For this one template the IVF groups are read first and so stand ahead of the
            // general studies in the root. A group in which nothing was found is freed at the end
            // of the loop body.
            if (p_template != nullptr && std::string(p_template->GetId()) == "IVFReportTemplate")
            {
                for (UXmlElement* p_child : ChildrenNamed(p_doc_element, "IVF"))
                {
                    Owned<URptPreviewCommon> p_group = Make<URptPreviewCommon>(IVF_GROUP);
                    ReadIVF(p_child, p_group.get());
                    if (!p_group->m_vecChildren.empty())
                        Attach(m_pRoot->m_vecChildren, p_group);
                }
            }
            ReadGeneralRoot(p_doc_element, m_pRoot, false);
        }
        // From here on the sections are read whatever the template was, and only the region limits
        // some of them. A TissueTrackData element adds its group even when that group stays empty.
        for (UXmlElement* p_child : ChildrenNamed(p_doc_element, "TissueTrackData"))
        {
            Owned<URptPreviewCommon> p_group = Make<URptPreviewCommon>(TISSUE_TRACK_GROUP);
            ReadTissueTrack(p_child, p_group.get());
            Attach(m_pRoot->m_vecChildren, p_group);
        }
        if (m_Pack.GetAppRegion() == kVascularRegion)
            ReadIMT(p_doc_element);
        ReadElastography(p_doc_element);
        for (UXmlElement* p_child : ChildrenNamed(p_doc_element, "TallywayWorksheet"))
        {
            Owned<URptPreviewCommon> p_sheet = Make<URptPreviewCommon>(WORKSHEET);
            ReadWorksheet(p_child, p_sheet.get());
            // Worksheets without content are left out, so the tree has no sheet that would show
            // only a frame.
            if (!p_sheet->m_vecChildren.empty())
                Attach(m_pRoot->m_vecChildren, p_sheet);
        }
        ReadFluid(p_doc_element);
        ReadReproduction(p_doc_element);
        if (m_Pack.GetAppRegion() == kCardiacRegion)
        {
            for (UXmlElement* p_child : ChildrenNamed(p_doc_element, "StressEcho"))
            {
                Owned<URptPreviewCommon> p_group = Make<URptPreviewCommon>(STRESS_ECHO_GROUP);
                ReadStressEcho(p_child, p_group.get());
                Attach(m_pRoot->m_vecChildren, p_group);
            }
        }
        // Last of the readers, so the find data node comes after the other children of the root.
        ReadSmallPartsFind(p_doc_element);
    }
    catch (const BadNumber& bad)
    {
        // A single bad required number costs the whole tree, not just its section. p_root is
        // declared outside the try block and still owns what was read so far; returning null frees
        // it.
        USysLog::Instance()->Error(kReaderLogger,
                                   UStrLogItem("report data file %s: not a whole number: %s", str_path.c_str(),
                                               bad.strWhere.c_str()));
        m_pRoot = nullptr;
        return nullptr;
    }
    m_pRoot = nullptr;
    return p_root.release();
}

// True only when the display settings ask for all fetuses and parameters, the template is
// obstetric and the analyser counts at least two fetuses: a count of 1 gives false, 2 gives true.
// The count comes from the analyser, not from the document's FetusNum attribute. The answer
// decides whether a fetus group is made and whether items are moved into it.
bool UMeasReportPreviewReader::IsPerFetus() const
{
    const UMeasReportDataAnalyze* p_analyser = m_Pack.GetDataAnalyze();
    return m_Pack.GetDisplayAllFetus() && m_Pack.GetDisplayParam() && m_Pack.IsObTemplate() && p_analyser != nullptr &&
           p_analyser->GetFetusNum() > 1;
}

// Copies the display options of the document element, where a missing attribute reads as 0, then
// handles the obstetric child elements in document order. Elements with other tags are passed over
// here; ReadBack's later readers look for their own.
void UMeasReportPreviewReader::ReadObRoot(UXmlElement* p_doc_element, URptMeasurementPreview* p_root)
{
    p_root->m_nId = -1;
    p_root->m_strCaption = "TopRoot";
    p_root->m_nDisplayAllMeas = Number(Attr(p_doc_element, "DisplayAllMeas"));
    p_root->m_nDisplayAllFetus = Number(Attr(p_doc_element, "DisplayAllFetus"));
    p_root->m_nDisplayFetusCompare = Number(Attr(p_doc_element, "DisplayFetusCompare"));
    p_root->m_nDisplayFetusGrowthCompare = Number(Attr(p_doc_element, "DisplayFetusGrowthCompare"));
    p_root->m_nDisplayFetusGrowthCurve = Number(Attr(p_doc_element, "DisplayFetusGrowthCurve"));
    p_root->m_nFetusNum = Number(Attr(p_doc_element, "FetusNum"));
    p_root->m_nDefaultFormatType = Number(Attr(p_doc_element, "DefaultFormatType"));
    for (UXmlElement* p_child : Children(p_doc_element))
    {
        const std::string str_tag = p_child->GetTagName();
        if (str_tag == "MultiFetus")
        {
            // One outer node holds a child node per Fetus or Maternal element. With two fetuses
            // and a maternal part, the outer node ends up with three names and three children, and
            // each child has just its own name.
            Owned<URptPreviewMultiFetus> p_multi = Make<URptPreviewMultiFetus>();
            for (UXmlElement* p_fetus_element : Children(p_child))
            {
                const std::string str_fetus_tag = p_fetus_element->GetTagName();
                if (str_fetus_tag != "Fetus" && str_fetus_tag != "Maternal")
                    continue;
                const std::string str_caption = Attr(p_fetus_element, "Caption");
                Owned<URptPreviewMultiFetus> p_node = Make<URptPreviewMultiFetus>();
                // The name and the child node are added in the same pass, so name i belongs to
                // child i. The continue above has to stay ahead of this line to keep the two lists
                // aligned.
                p_multi->m_vecFetusNames.push_back(str_caption);
                p_node->m_vecFetusNames.push_back(str_caption);
                // This call sets the node's caption to "TopRoot", so the fetus's own caption
                // survives only in m_vecFetusNames.
                ReadGeneralRoot(p_fetus_element, p_node.get(), true);
                Attach(p_multi->m_vecChildren, p_node);
            }
            Attach(p_root->m_vecChildren, p_multi);
        }
        else if (str_tag == "FetusCompare")
        {
            Owned<URptPreviewOBFetusCompare> p_compare = Make<URptPreviewOBFetusCompare>();
            p_compare->m_strCaption = Attr(p_child, "Caption");
            p_compare->m_nFormatType = Number(Attr(p_child, "FormatType"));
            ReadGrid(p_child, p_compare->m_vecRows, false);
            Attach(p_root->m_vecChildren, p_compare);
        }
        else if (str_tag == "GrowthCurve" || str_tag == "GrowthCompare")
        {
            // The result is not needed: an element without children simply adds no image group.
            ReadImageGroup(str_tag == "GrowthCurve" ? GROWTH_CURVE_IMAGE : GROWTH_COMPARE_IMAGE, p_child, p_root,
                           nullptr);
        }
        else if (str_tag == "FindData" || str_tag == "EMData")
        {
            ReadFindOrEMData(p_child, p_doc_element);
        }
    }
}

// Attaches to m_pRoot, never to a fetus node. p_doc_element must be the document element, because
// PackageType and FetusNum are read from it and not from p_child.
void UMeasReportPreviewReader::ReadFindOrEMData(UXmlElement* p_child, UXmlElement* p_doc_element)
{
    const int32_t n_package = Number(Attr(p_doc_element, "PackageType"));
    m_pRoot->m_nPackageType = n_package;
    if (p_child->GetTagName() == "FindData")
    {
        Owned<FindData> p_find = Make<FindData>();
        // The provider is asked for its flag only in the obstetric package; elsewhere the option
        // stays false. Without a provider the failure is asserted and false is used.
        bool b_option = false;
        if (n_package == kObPackage)
        {
            UMeasReportDataProviderBase* p_provider = m_Pack.GetDataProvider();
            if (p_provider == nullptr)
                UException::Assert("m_pRptDataProvider", "", __FILE__, __LINE__);
            else
                b_option = p_provider->GetObFindDataFlag();
        }
        // Has to come before ReadChildren: the level one studies copy m_nLayoutMode from this
        // object while they are being read.
        p_find->SetPackageType(n_package, b_option);
        p_find->m_nFetusNum = Number(Attr(p_doc_element, "FetusNum"));
        ReadChildren(p_child, p_find.get(), nullptr);
        Attach(m_pRoot->m_vecChildren, p_find);
        return;
    }
    Owned<EMData> p_em = Make<EMData>();
    ReadChildren(p_child, p_em.get(), nullptr);
    Attach(m_pRoot->m_vecChildren, p_em);
}

// Fills either the document root or one fetus node. With b_fetus_mode false, p_target is the root
// of a report without an obstetric template, so IsPerFetus is false and no fetus group is made.
// With it true, items may be split between a fetus group and the study. A target without a child
// list gets only its id and caption.
void UMeasReportPreviewReader::ReadGeneralRoot(UXmlElement* p_element, URptPreviewBase* p_target, bool b_fetus_mode)
{
    p_target->m_nId = -1;
    p_target->m_strCaption = "TopRoot";
    URptPreviewChildList* p_list = ChildListOf(p_target);
    if (p_list == nullptr)
        return;
    for (UXmlElement* p_child : Children(p_element))
    {
        const std::string str_tag = p_child->GetTagName();
        if (str_tag == "StudyItem")
        {
            Owned<URptPreviewStudy> p_study = Make<URptPreviewStudy>();
            p_study->m_strCaption = Attr(p_child, "Caption");
            p_study->m_nFormatType = Number(Attr(p_child, "FormatType"));
            p_study->m_strProperty = Attr(p_child, "Property");
            p_study->m_nId = Number(Attr(p_child, "id"));
            // Collects the items that ReadStdMeasItem takes out of this study, at whatever depth
            // they are found. The one group serves the whole study element.
            Owned<URptPreviewFetusSingleData> p_fetus;
            if (IsPerFetus())
                p_fetus = Make<URptPreviewFetusSingleData>();
            ReadChildren(p_child, p_study.get(), p_fetus.get());
            if (b_fetus_mode)
            {
                // The fetus group stands before the study it was taken from, and it is attached
                // whether or not an item reached it. The study may have lost its items to the
                // group, so it is attached only if something is left; outside fetus mode an empty
                // study is kept.
                if (p_fetus != nullptr)
                    Attach(*p_list, p_fetus);
                if (!p_study->m_vecChildren.empty())
                    Attach(*p_list, p_study);
            }
            else
            {
                Attach(*p_list, p_study);
            }
        }
        else if (str_tag == "Compound")
        {
            // ReadCompound attaches only to a study or a compound, and p_target is neither, so a
            // temporary study receives the result. Null for the fetus group means that items in a
            // top-level compound stay in the compound.
            Owned<URptPreviewStudy> p_temp = Make<URptPreviewStudy>();
            ReadCompound(p_child, p_temp.get(), nullptr);
            p_list->insert(p_list->end(), p_temp->m_vecChildren.begin(), p_temp->m_vecChildren.end());
            // The pointers now belong to p_list. Without this clear, freeing the temporary study
            // would also free the items just handed over.
            p_temp->m_vecChildren.clear();
        }
        else if (str_tag == "StdMeasItem")
        {
            Owned<URptPreviewFetusSingleData> p_fetus;
            if (IsPerFetus())
                p_fetus = Make<URptPreviewFetusSingleData>();
            // The temporary parent has an empty caption. ReadStdMeasItem copies the parent's
            // caption into the fetus group's texts, and with p_target as parent that text would
            // become "TopRoot".
            Owned<URptPreviewStudy> p_temp = Make<URptPreviewStudy>();
            ReadStdMeasItem(p_child, p_temp.get(), p_fetus.get());
            if (b_fetus_mode && p_fetus != nullptr)
                Attach(*p_list, p_fetus);
            p_list->insert(p_list->end(), p_temp->m_vecChildren.begin(), p_temp->m_vecChildren.end());
            p_temp->m_vecChildren.clear();
        }
        else if ((str_tag == "EMData" || str_tag == "FindData") && p_target == m_pRoot)
        {
            ReadFindOrEMData(p_child, p_element);
        }
    }
}

// The recursive step for the nested content: the child's tag says what to read, and the class of
// p_item decides whether it may be attached there. p_fetus is borrowed and only passed along until
// ReadStdMeasItem uses it; null means that no item leaves its place. Elements with unknown tags
// are skipped together with everything below them.
void UMeasReportPreviewReader::ReadChildren(UXmlElement* p_element, URptPreviewBase* p_item,
                                            URptPreviewFetusSingleData* p_fetus)
{
    for (UXmlElement* p_child : Children(p_element))
    {
        const std::string str_tag = p_child->GetTagName();
        const bool b_known = str_tag == "Compound" || str_tag == "StudyItem" || str_tag == "StdMeasItem" ||
                             str_tag == "Item" || str_tag == "EmStudy" || str_tag == "EmItems" ||
                             str_tag == "options" || str_tag == "FindStudyLevelOne" ||
                             str_tag == "FindStudyLevelTwo" || str_tag == "FindStudyLevelThree" ||
                             str_tag == "FindItem";
        if (!b_known)
            continue;
        // Tested after the tag check, so a missing parent is asserted only when there is something
        // to read into it.
        if (p_item == nullptr)
        {
            UException::Assert("pStudyParam", "", __FILE__, __LINE__);
            continue;
        }
        if (str_tag == "Compound")
        {
            ReadCompound(p_child, p_item, p_fetus);
        }
        else if (str_tag == "StudyItem")
        {
            // A nested study must state its Type, unlike a top-level study, for which
            // ReadGeneralRoot does not ask. This is the first read of the branch, so nothing is
            // under construction if it throws.
            const int32_t n_type = Required(p_child, "Type");
            const int32_t n_id = Number(Attr(p_child, "id"));
            const bool b_loc = Number(Attr(p_child, "IsHasLocQualifier")) == 1;
            URptPreviewChildList* p_list = IsStudyOrCompound(p_item) ? ChildListOf(p_item) : nullptr;
            if (n_type == LOC_QUALIFIER_STUDY && p_list != nullptr)
            {
                // A location qualifier study is a place holder: it keeps only type, id and flag,
                // its children are not read, and it is attached although it is empty.
                Owned<URptPreviewStudy> p_blank = Make<URptPreviewStudy>();
                p_blank->m_eType = LOC_QUALIFIER_STUDY;
                p_blank->m_nId = n_id;
                p_blank->m_bIsHasLocQualifier = b_loc;
                Attach(*p_list, p_blank);
                continue;
            }
            Owned<URptPreviewStudy> p_study = Make<URptPreviewStudy>();
            p_study->m_strCaption = Attr(p_child, "Caption");
            p_study->m_nId = n_id;
            p_study->m_nFormatType = Number(Attr(p_child, "FormatType"));
            p_study->m_strProperty = Attr(p_child, "Property");
            p_study->m_bIfInseparable = Number(Attr(p_child, "IfInseparable")) == 1;
            p_study->m_bIsHasLocQualifier = b_loc;
            ReadChildren(p_child, p_study.get(), p_fetus);
            // Children are read first, so pruning works from the bottom up: a study that holds
            // only empty studies disappears as well. A study whose items all went to the fetus
            // group is empty too and is dropped here.
            if (!p_study->m_vecChildren.empty() && p_list != nullptr)
                Attach(*p_list, p_study);
        }
        else if (str_tag == "StdMeasItem")
        {
            if (IsStudyOrCompound(p_item))
                ReadStdMeasItem(p_child, p_item, p_fetus);
        }
        else if (str_tag == "Item")
        {
            // Values belong to a measurement or an obstetric item; below other parents the element
            // is ignored, and its Type is not checked either.
            auto* p_meas = dynamic_cast<URptPreviewItem*>(p_item);
            auto* p_ob = dynamic_cast<URptPreviewOBItem*>(p_item);
            if (p_meas == nullptr && p_ob == nullptr)
                continue;
            const int32_t n_edit = Number(Attr(p_child, "IfEdit"));
            const int32_t n_type = Required(p_child, "Type");
            const std::string str_value = Attr(p_child, "Value");
            // Type -1 marks the item's own value, other types are entries of its value list.
            // Children with Type -1 "12.3", 0 "12.1" and 1 "12.5" give m_strValue "12.3" and two
            // list entries. If -1 occurs twice, the later value stays.
            if (n_type == -1)
            {
                p_item->m_strValue = str_value;
                continue;
            }
            URptPreviewItemValue value;
            // The list entry keeps the type as text; the numeric form was needed only to check it
            // and to pick out -1.
            value.m_strTypeText = Attr(p_child, "Type");
            value.m_strValueText = str_value;
            value.m_nIfEdit = n_edit;
            (p_meas != nullptr ? p_meas->m_vecValues : p_ob->m_vecValues).push_back(value);
        }
        else
        {
            // A false result means the element did not fit its parent and was skipped, which needs
            // no action here.
            ReadFindOrEMChild(p_child, p_item, p_fetus);
        }
    }
}

// Handles the find and EM tags and calls ReadChildren again for their content, so the two methods
// recurse through each other. It returns false without having created anything when the parent's
// class does not accept the tag. Find elements use lower-case attribute names such as "caption",
// while EM elements use "Caption".
bool UMeasReportPreviewReader::ReadFindOrEMChild(UXmlElement* p_child, URptPreviewBase* p_item,
                                                 URptPreviewFetusSingleData* p_fetus)
{
    const std::string str_tag = p_child->GetTagName();
    auto* p_find = dynamic_cast<FindData*>(p_item);
    auto* p_parent_study = dynamic_cast<FindDataStudy*>(p_item);
    if (str_tag == "FindStudyLevelOne" || str_tag == "FindStudyLevelTwo" || str_tag == "FindStudyLevelThree")
    {
        const bool b_level_one = str_tag == "FindStudyLevelOne";
        // Level one may stand below the find data or below another study; levels two and three
        // need a study as parent. The level itself is not compared with the parent's, so level
        // three directly below level one is accepted.
        if (p_find == nullptr && p_parent_study == nullptr)
            return false;
        if (!b_level_one && p_parent_study == nullptr)
            return false;
        const URptPreviewItemType e_type = b_level_one                        ? FIND_STUDY_LEVEL_ONE
                                           : str_tag == "FindStudyLevelTwo" ? FIND_STUDY_LEVEL_TWO
                                                                              : FIND_STUDY_LEVEL_THREE;
        Owned<FindDataStudy> p_study = Make<FindDataStudy>(e_type);
        // Caption and group kind must be in place before ReadChildren, because a FindItem below
        // looks at both in its parent to decide whether it is maternal.
        p_study->m_strCaption = Attr(p_child, "caption");
        const std::string str_kind = Attr(p_child, "grp_type");
        if (b_level_one && !str_kind.empty())
            p_study->m_nGroupKind = Number(str_kind);
        ReadChildren(p_child, p_study.get(), p_fetus);
        if (b_level_one && p_find != nullptr)
        {
            // A maternal group, recognised by its caption or its group kind, gets layout mode 2
            // whatever the find data uses; other level one groups take over the mode of the find
            // data.
            p_study->m_nLayoutMode = IsMaternalCaption(p_study->m_strCaption) ||
                                             p_study->m_nGroupKind == kMaternalGroupKind
                                         ? 2
                                         : p_find->m_nLayoutMode;
            p_find->m_vecStudy.push_back(p_study.release());
            return true;
        }
        p_study->m_nLayoutMode = p_parent_study->m_nLayoutMode;
        p_parent_study->m_vecChild.push_back(p_study.release());
        return true;
    }
    if (str_tag == "FindItem")
    {
        if (p_parent_study == nullptr)
            return false;
        auto p_find_item = std::make_unique<FindDataItem>();
        p_find_item->m_strCaption = Attr(p_child, "caption");
        p_find_item->m_strValue = Attr(p_child, "value");
        const std::string str_type = Attr(p_child, "type");
        // Items of the obstetric region and fetus scores carry a fetus index. A score is
        // recognised by its "type" alone, so it gets here even when its region differs, and only a
        // score takes the description.
        if (Number(Attr(p_child, "appregion")) == kObPackage || str_type == "fetus_score")
        {
            p_find_item->m_nFindKind = 0;
            if (str_type == "fetus_score")
            {
                p_find_item->m_strGroup = "fetus_score";
                p_find_item->m_strDescription = Attr(p_child, "description");
            }
            p_find_item->m_strFetusIndex = Attr(p_child, "fetus");
        }
        // Only the direct parent is examined. This block comes after the score block, so in a
        // maternal group the parent's caption replaces "fetus_score" as the item's group.
        if (IsMaternalCaption(p_parent_study->m_strCaption) || p_parent_study->m_nGroupKind == kMaternalGroupKind)
        {
            p_find_item->m_strGroup = p_parent_study->m_strCaption;
            p_find_item->m_strId = Attr(p_child, "id");
            p_find_item->m_strLocation = Attr(p_child, "location");
            p_find_item->m_nGroupKind = kMaternalGroupKind;
        }
        p_parent_study->m_vecChild.push_back(p_find_item.release());
        return true;
    }
    auto* p_em = dynamic_cast<EMData*>(p_item);
    auto* p_em_study = dynamic_cast<EMDataStudy*>(p_item);
    if (str_tag == "EmStudy")
    {
        // An EM study is accepted only directly below the EM data; studies do not nest.
        if (p_em == nullptr)
            return false;
        auto p_study = std::make_unique<EMDataStudy>();
        p_study->m_strCaption = Attr(p_child, "Caption");
        ReadChildren(p_child, p_study.get(), p_fetus);
        p_em->m_vecChild.push_back(p_study.release());
        return true;
    }
    if (str_tag == "EmItems")
    {
        if (p_em == nullptr && p_em_study == nullptr)
            return false;
        auto p_em_item = std::make_unique<EMDataItem>();
        p_em_item->m_strCaption = Attr(p_child, "Caption");
        ReadChildren(p_child, p_em_item.get(), p_fetus);
        // Items directly below the EM data can be obstetric and then have a fetus index; items
        // inside a study get neither that type nor an index.
        if (p_em != nullptr)
        {
            if (m_Pack.IsObTemplate())
            {
                p_em_item->m_eType = EM_OB_ITEM;
                const std::string str_fetus = Attr(p_child, "fetus");
                // A missing index becomes a single blank, so an obstetric item's index string is
                // not empty.
                p_em_item->m_strFetusIndex = str_fetus.empty() ? std::string(" ") : str_fetus;
            }
            p_em->m_vecChild.push_back(p_em_item.release());
        }
        else
        {
            p_em_study->m_vecItem.push_back(p_em_item.release());
        }
        return true;
    }
    if (str_tag == "options")
    {
        auto* p_em_item = dynamic_cast<EMDataItem*>(p_item);
        if (p_em_item == nullptr)
            return false;
        auto* p_option = new EMDataItemOption();
        p_option->strCaption = Attr(p_child, "Caption");
        // Only the exact text "true" counts as checked; "1", "True" and a missing attribute leave
        // the option unchecked.
        p_option->bChecked = Attr(p_child, "checked") == "true";
        p_em_item->m_vecOption.push_back(p_option);
        return true;
    }
    return false;
}

// Builds the compound completely and only then decides whether to keep it: without children, or
// below a parent that is neither study nor compound, it is freed on return. Items may still have
// moved to p_fetus by then, and they stay there. Both flags are true only for the value 1.
void UMeasReportPreviewReader::ReadCompound(UXmlElement* p_element, URptPreviewBase* p_parent,
                                            URptPreviewFetusSingleData* p_fetus)
{
    Owned<URptPreviewCompound> p_compound = Make<URptPreviewCompound>();
    p_compound->m_bHasQualifier = Number(Attr(p_element, "HasQualifier")) == 1;
    p_compound->m_bIsIntegral = Number(Attr(p_element, "IsIntegral")) == 1;
    p_compound->m_nColumnLimit = Number(Attr(p_element, "ColumnLimit"));
    ReadChildren(p_element, p_compound.get(), p_fetus);
    URptPreviewChildList* p_list = IsStudyOrCompound(p_parent) ? ChildListOf(p_parent) : nullptr;
    if (!p_compound->m_vecChildren.empty() && p_list != nullptr)
        Attach(*p_list, p_compound);
}

// The Type attribute selects the class of node and which attributes matter: blank, measurement,
// obstetric or plain value. The finished item goes to the parent's list, or to the fetus group
// when the items are split by fetus; in both cases the receiver owns it.
void UMeasReportPreviewReader::ReadStdMeasItem(UXmlElement* p_element, URptPreviewBase* p_parent,
                                               URptPreviewFetusSingleData* p_fetus)
{
    URptPreviewChildList* p_list = ChildListOf(p_parent);
    if (p_list == nullptr)
        return;
    const int32_t n_type = Required(p_element, "Type");
    const int32_t n_id = Number(Attr(p_element, "id"));
    const std::string str_caption = Attr(p_element, "Caption");
    // A blank returns before SpecialItemType is required, so it may leave that attribute out. It
    // keeps id and caption and is there to hold a place.
    if (n_type == BLANK_ITEM)
    {
        Owned<URptPreviewItem> p_blank = Make<URptPreviewItem>();
        p_blank->m_eType = BLANK_ITEM;
        p_blank->m_nId = n_id;
        p_blank->m_strCaption = str_caption;
        Attach(*p_list, p_blank);
        return;
    }
    const int32_t n_editable = Number(Attr(p_element, "Editable"));
    const std::string str_methods = Attr(p_element, "Methods");
    const int32_t n_method_num = Number(Attr(p_element, "MethodNum"));
    const std::string str_unit = Attr(p_element, "Unit");
    const int32_t n_max_save = Number(Attr(p_element, "MaxSaveTimes"));
    const int32_t n_format = Number(Attr(p_element, "FormatType"));
    // Required for the remaining types, even where the value is not used later, so a value item
    // without this number also ends the read.
    const int32_t n_special = Required(p_element, "SpecialItemType");
    // The group pointer must be present as well, since callers pass null for items that are to
    // stay in place even when the report is split by fetus.
    const bool b_per_fetus = p_fetus != nullptr && IsPerFetus();
    // The head fields measurement and obstetric items share.
    const auto fill_head = [&](auto& item) {
        item.m_eType = static_cast<URptPreviewItemType>(n_type);
        item.m_nEditable = n_editable;
        item.m_strMethods = str_methods;
        item.m_nMethodNum = n_method_num;
        item.m_strUnit = str_unit;
        item.m_nId = n_id;
        item.m_strCaption = str_caption;
        item.m_nMaxSaveTimes = n_max_save;
        item.m_nFormatType = n_format;
    };
    // Items of a fetus group go to the group of the key; the group is made
    // with its first item.
    const auto to_group = [p_fetus](int32_t n_key, URptPreviewBase* p_item) {
        // The map key is the section within the fetus group: 0 for formula and average GA items, 1
        // for GA items, 2 for measurements of special type 3. Indexing makes the list on first
        // use, and the group owns the item from here on.
        p_fetus->m_mapChildren[n_key].push_back(p_item);
    };
    if (n_type == STD_MEAS_ITEM || n_type == MEAS_METHOD_ITEM)
    {
        Owned<URptPreviewItem> p_item = Make<URptPreviewItem>();
        fill_head(*p_item);
        p_item->m_nSpecialItemType = n_special;
        // Special type 3 brings three Z scores and type 2 brings one; for other values these
        // fields stay empty.
        if (n_special == 3)
        {
            p_item->m_strFLZScore = Attr(p_element, "FLZScore");
            p_item->m_strBPDZScore = Attr(p_element, "BPDZScore");
            p_item->m_strGAZScore = Attr(p_element, "GAZScore");
        }
        else if (n_special == 2)
        {
            p_item->m_strPedZScore = Attr(p_element, "PedZScore");
        }
        // The children are normally the item's values, so no fetus group is passed on.
        ReadChildren(p_element, p_item.get(), nullptr);
        // Of the measurements, only special type 3 moves to the fetus group; the others stay in
        // the study even when the report is split. The text of section 2 is the parent's caption,
        // rewritten by each such item.
        if (b_per_fetus && n_special == 3)
        {
            p_item->m_strFetusIndex = Attr(p_element, "FetusIndex");
            p_fetus->m_nFormatType = p_item->m_nFormatType;
            p_fetus->m_mapTexts[2] = p_parent->m_strCaption;
            to_group(2, p_item.release());
            return;
        }
        Attach(*p_list, p_item);
        return;
    }
    if (n_type == OB_GA_ITEM || n_type == OB_FORMULA_ITEM || n_type == OB_AVG_GA_ITEM)
    {
        Owned<URptPreviewOBItem> p_item = Make<URptPreviewOBItem>();
        fill_head(*p_item);
        p_item->m_strFormula = Attr(p_element, "Formula");
        p_item->m_strGA = Attr(p_element, "GA");
        p_item->m_strFetusIndex = Attr(p_element, "FetusIndex");
        p_item->m_nIsAvgGAItem = Attr(p_element, "IsAvgGAItem") == "true" ? 1 : 0;
        p_item->m_strPercent = Attr(p_element, "Percent");
        p_item->m_strSD = Attr(p_element, "SD");
        ReadChildren(p_element, p_item.get(), p_fetus);
        if (b_per_fetus)
        {
            // Group fields are overwritten by each item that arrives, so fetus index and format
            // type reflect the last one moved. A GA item sets format 1 and goes to section 1;
            // formula and average GA items set -1 and go to section 0.
            p_fetus->m_strFetusIndex = Attr(p_element, "FetusIndex");
            if (n_type == OB_GA_ITEM)
            {
                p_fetus->m_nFormatType = 1;
                to_group(1, p_item.release());
                return;
            }
            p_fetus->m_nFormatType = -1;
            // Unlike section 2, section 0 keeps the first caption that is not empty.
            if (p_fetus->m_mapTexts[0].empty())
                p_fetus->m_mapTexts[0] = p_parent->m_strCaption;
            to_group(0, p_item.release());
            return;
        }
        Attach(*p_list, p_item);
        return;
    }
    // A value item takes over only save limit, caption and format type; the id, unit and methods
    // read above are not stored in it.
    if (n_type == VALUE_ITEM)
    {
        Owned<URptPreviewItem> p_item = Make<URptPreviewItem>();
        p_item->m_eType = VALUE_ITEM;
        p_item->m_nMaxSaveTimes = n_max_save;
        p_item->m_strCaption = str_caption;
        p_item->m_nFormatType = n_format;
        ReadChildren(p_element, p_item.get(), nullptr);
        Attach(*p_list, p_item);
        return;
    }
    // Reached for a Type that none of the branches handles; no item has been made, so the parent
    // stays unchanged.
    UException::Assert("false", "", __FILE__, __LINE__);
}

// Returns an unattached table that the caller owns and must wrap at once. A Type outside the
// accepted list is asserted, and one that is not a number ends the read.
URptPreviewTable* UMeasReportPreviewReader::ReadTableElement(UXmlElement* p_element)
{
    const int32_t n_type = Required(p_element, "Type");
    if (n_type != ROUTINE_IMT_ITEM && n_type != QIMT_ITEM && n_type != QAS_ITEM && n_type != FLUID_TABLE &&
        n_type != FLUID_PLACE_HOLDER && n_type != FLC_TABLE)
        UException::Assert("URptPreviewItemType::ROUTINE_IMT_ITEM == eType || URptPreviewItemType::QIMT_ITEM == eType "
                           "|| URptPreviewItemType::QAS_ITEM == eType || URptPreviewItemType::FLUID_TABLE == eType || "
                           "URptPreviewItemType::FLUID_PLACE_HOLDER == eType || URptPreviewItemType::FLC_TABLE == "
                           "eType",
                           "", __FILE__, __LINE__);
    Owned<URptPreviewTable> p_table = Make<URptPreviewTable>(static_cast<URptPreviewItemType>(n_type));
    p_table->m_strCaption = Attr(p_element, "Caption");
    // A place holder has just its type and caption; rows below its element are not read.
    if (n_type != FLUID_PLACE_HOLDER)
        ReadRows(p_element, p_table.get());
    return p_table.release();
}

// Sorts the children into two row lists. RowItem elements become body rows, made of their Item
// children with caption and background colour; TableAppendData and IMTRoutine become appended
// rows, in which whatever child elements there are count as cells with caption and value. Document
// order is kept within each list, but not between the two.
void UMeasReportPreviewReader::ReadRows(UXmlElement* p_element, URptPreviewTable* p_table)
{
    for (UXmlElement* p_child : Children(p_element))
    {
        const std::string str_tag = p_child->GetTagName();
        if (str_tag == "RowItem")
        {
            auto* p_row = new URptPreviewCommonItem();
            p_table->m_vecRows.push_back(p_row);
            for (UXmlElement* p_cell_element : ChildrenNamed(p_child, "Item"))
            {
                auto* p_cell = new URptPreviewBase();
                p_cell->m_strCaption = Attr(p_cell_element, "Caption");
                p_cell->m_strBgColor = Attr(p_cell_element, "BgColor");
                p_row->m_vecCells.push_back(p_cell);
            }
        }
        else if (str_tag == "TableAppendData" || str_tag == "IMTRoutine")
        {
            auto* p_row = new URptPreviewCommonItem();
            p_table->m_vecAppendRows.push_back(p_row);
            for (UXmlElement* p_cell_element : Children(p_child))
            {
                auto* p_cell = new URptPreviewBase();
                p_cell->m_strCaption = Attr(p_cell_element, "Caption");
                p_cell->m_strValue = Attr(p_cell_element, "Value");
                p_row->m_vecCells.push_back(p_cell);
            }
        }
    }
}

// Builds a group of images and attaches it to p_parent. It returns false, with nothing attached,
// when the element has no children or the parent has no child list. A null sz_kind leaves the
// image kind of the entries untouched.
bool UMeasReportPreviewReader::ReadImageGroup(URptPreviewItemType e_type, UXmlElement* p_element,
                                              URptPreviewBase* p_parent, const char* sz_kind)
{
    const std::vector<UXmlElement*> vec_children = Children(p_element);
    if (vec_children.empty())
        return false;
    Owned<URptPreviewImg> p_image = Make<URptPreviewImg>(e_type);
    p_image->m_strCaption = Attr(p_element, "Caption");
    const std::string str_columns = Attr(p_element, "col_per_row");
    // Two columns when the attribute is missing; "3" gives three.
    p_image->m_nColPerRow = str_columns.empty() ? 2 : Number(str_columns);
    // Below a wall motion view the images go in one row, so the column count is the number of
    // child elements and replaces what col_per_row said: four children give four columns.
    if (p_parent->m_eType == WMS_VIEW_GROUP)
        p_image->m_nColPerRow = static_cast<int32_t>(vec_children.size());
    for (UXmlElement* p_child : vec_children)
    {
        // Other elements give no image, although they have already been counted in vec_children.
        if (p_child->GetTagName() != "Item")
            continue;
        auto* p_entry = new URptPreviewBase();
        p_entry->m_strHeight = Attr(p_child, "height");
        p_entry->m_strWidth = Attr(p_child, "width");
        p_entry->m_strSrc = Attr(p_child, "src");
        if (sz_kind != nullptr)
            p_entry->m_strImageKind = sz_kind;
        p_image->m_vecChildren.push_back(p_entry);
    }
    URptPreviewChildList* p_list = ChildListOf(p_parent);
    if (p_list == nullptr)
        return false;
    Attach(*p_list, p_image);
    return true;
}

void UMeasReportPreviewReader::ReadIVF(UXmlElement* p_element, URptPreviewCommon* p_group)
{
    for (UXmlElement* p_child : Children(p_element))
    {
        const std::string str_tag = p_child->GetTagName();
        if (str_tag == "IVFTable")
        {
            Owned<URptPreviewTable> p_table = Make<URptPreviewTable>(IVF_TABLE);
            // The IVF table is the only grid that asks for row spans.
            ReadGrid(p_child, p_table->m_vecRows, true);
            Attach(p_group->m_vecChildren, p_table);
        }
        else if (str_tag == "IVFTrendData")
        {
            ReadImageGroup(IVF_TREND_IMAGE, p_child, p_group, nullptr);
        }
    }
}

// Makes one table per TissueTrackTable and puts the cells of all its row elements into a single
// row: two row elements with three cells each become one row of six cells.
void UMeasReportPreviewReader::ReadTissueTrack(UXmlElement* p_element, URptPreviewCommon* p_group)
{
    for (UXmlElement* p_child : ChildrenNamed(p_element, "TissueTrackTable"))
    {
        Owned<URptPreviewTable> p_table = Make<URptPreviewTable>(TISSUE_TRACK_TABLE);
        auto* p_row = new URptPreviewCommonItem();
        p_table->m_vecRows.push_back(p_row);
        for (UXmlElement* p_row_element : Children(p_child))
            for (UXmlElement* p_cell_element : Children(p_row_element))
            {
                auto* p_cell = new URptPreviewBase();
                p_cell->m_strCaption = Attr(p_cell_element, "Caption");
                p_row->m_vecCells.push_back(p_cell);
            }
        Attach(p_group->m_vecChildren, p_table);
    }
}

// The IMT elements leave no node of their own; their tables and trends become direct children of
// the root, in document order.
void UMeasReportPreviewReader::ReadIMT(UXmlElement* p_doc_element)
{
    for (UXmlElement* p_imt : ChildrenNamed(p_doc_element, "IMT"))
    {
        for (UXmlElement* p_child : Children(p_imt))
        {
            const std::string str_tag = p_child->GetTagName();
            if (str_tag == "IMTTable")
            {
                const int32_t n_type = Required(p_child, "Type");
                // A range test, so it relies on the order of the enumerators: a type inserted
                // between ROUTINE_IMT_ITEM and QAS_ITEM would be accepted here without notice.
                if (n_type < ROUTINE_IMT_ITEM || n_type > QAS_ITEM)
                    UException::Assert("URptPreviewItemType::ROUTINE_IMT_ITEM == eType || "
                                       "URptPreviewItemType::QIMT_ITEM == eType || URptPreviewItemType::QAS_ITEM == "
                                       "eType",
                                       "", __FILE__, __LINE__);
                Owned<URptPreviewTable> p_table = Make<URptPreviewTable>(static_cast<URptPreviewItemType>(n_type));
                p_table->m_strCaption = Attr(p_child, "Caption");
                ReadRows(p_child, p_table.get());
                Attach(m_pRoot->m_vecChildren, p_table);
            }
            else if (str_tag == "IMTTrendData")
            {
                Owned<URptPreviewCommon> p_trend(ReadTrend(p_child));
                Attach(m_pRoot->m_vecChildren, p_trend);
            }
        }
    }
}

// Returns an unattached group that the caller owns, with one image table per IMTItem that pairs a
// curve with its data. The Type of the element is used for the group, the pairs and their tables
// alike.
URptPreviewCommon* UMeasReportPreviewReader::ReadTrend(UXmlElement* p_element)
{
    const int32_t n_type = Required(p_element, "Type");
    if (n_type != IMT_TREND && n_type != QIMT_TREND)
        UException::Assert("URptPreviewItemType::IMT_TREND == eType || URptPreviewItemType::QIMT_TREND == eType", "",
                           __FILE__, __LINE__);
    const auto e_type = static_cast<URptPreviewItemType>(n_type);
    Owned<URptPreviewCommon> p_common = Make<URptPreviewCommon>(e_type);
    p_common->m_strCaption = Attr(p_element, "Caption");
    p_common->m_nColumnNum = Number(Attr(p_element, "col_per_row"));
    for (UXmlElement* p_item : ChildrenNamed(p_element, "IMTItem"))
    {
        Owned<URptPreviewImgTable> p_image_table = Make<URptPreviewImgTable>(e_type);
        for (UXmlElement* p_part : Children(p_item))
        {
            const std::string str_tag = p_part->GetTagName();
            if (str_tag == "IMTTrendCurve")
            {
                UXmlElement* p_curve = nullptr;
                // The loop runs to the end, but the null test keeps the first Item; later ones are
                // ignored.
                for (UXmlElement* p_candidate : Children(p_part))
                    if (p_curve == nullptr && p_candidate->GetTagName() == "Item")
                        p_curve = p_candidate;
                if (p_curve == nullptr)
                {
                    UException::Assert("pCurveItem", "", __FILE__, __LINE__);
                    continue;
                }
                // An IMTItem has room for one curve, so a second one replaces the first, which
                // must be freed before the pointer is overwritten.
                URptPreviewBase* p_old = p_image_table->m_pImage;
                URptUtility::DeleteItem(p_old);
                auto* p_entry = new URptPreviewBase();
                p_entry->m_strHeight = Attr(p_curve, "height");
                p_entry->m_strWidth = Attr(p_curve, "width");
                p_entry->m_strSrc = Attr(p_curve, "src");
                p_entry->m_strCaption = Attr(p_curve, "Caption");
                p_image_table->m_pImage = p_entry;
            }
            else if (str_tag == "IMTTableData")
            {
                Owned<URptPreviewTable> p_table = Make<URptPreviewTable>(e_type);
                p_table->m_strCaption = Attr(p_part, "Caption");
                p_table->m_nFormatType = Number(Attr(p_part, "FormatType"));
                ReadRows(p_part, p_table.get());
                // The same rule as for the curve: the last table of the IMTItem stays and the
                // earlier one is freed.
                URptPreviewBase* p_old = p_image_table->m_pTable;
                URptUtility::DeleteItem(p_old);
                p_image_table->m_pTable = p_table.release();
            }
        }
        Attach(p_common->m_vecChildren, p_image_table);
    }
    return p_common.release();
}

// Puts the tables of the elastography groups straight below the root, without a node for the
// group. A table without rows is attached as well.
void UMeasReportPreviewReader::ReadElastography(UXmlElement* p_doc_element)
{
    for (UXmlElement* p_group : ChildrenNamed(p_doc_element, "ElasTableGroup"))
    {
        for (UXmlElement* p_child : ChildrenNamed(p_group, "CommonTable"))
        {
            Owned<URptPreviewTable> p_table =
                Make<URptPreviewTable>(static_cast<URptPreviewItemType>(Required(p_child, "Type")));
            p_table->m_strCaption = Attr(p_child, "Caption");
            ReadRows(p_child, p_table.get());
            Attach(m_pRoot->m_vecChildren, p_table);
        }
    }
}

// Recursive: templates, sections and field groups pass their own node as the new parent. The
// nesting order is not checked, so a section may hold further sections. Templates and sections
// that end up empty are dropped.
void UMeasReportPreviewReader::ReadWorksheet(UXmlElement* p_element, URptPreviewCommon* p_parent)
{
    for (UXmlElement* p_child : Children(p_element))
    {
        const std::string str_tag = p_child->GetTagName();
        if (str_tag == "Template" || str_tag == "Section")
        {
            Owned<URptPreviewCommon> p_part =
                Make<URptPreviewCommon>(str_tag == "Template" ? WORKSHEET_TEMPLATE : WORKSHEET_SECTION);
            p_part->m_strCaption = Attr(p_child, "Caption");
            ReadWorksheet(p_child, p_part.get());
            if (!p_part->m_vecChildren.empty())
                Attach(p_parent->m_vecChildren, p_part);
        }
        else if (str_tag == "Field")
        {
            Owned<URptPreviewCommon> p_field = Make<URptPreviewCommon>(UNDEFINED_ITEM);
            p_field->m_strCaption = Attr(p_child, "Caption");
            // Read leniently, so text that is not a number does not end the read; a kind that
            // matches neither branch is asserted.
            const int32_t n_kind = Number(Attr(p_child, "Type"));
            if (n_kind == WORKSHEET_FIELD_GROUP)
            {
                p_field->m_eType = WORKSHEET_FIELD_GROUP;
                p_field->m_nCommonOption = 7;
                ReadWorksheet(p_child, p_field.get());
            }
            else if (n_kind == WORKSHEET_FIELD_VALUE)
            {
                p_field->m_eType = WORKSHEET_FIELD_VALUE;
                p_field->m_strValue = Attr(p_child, "Value");
            }
            else
            {
                UException::Assert("false", "", __FILE__, __LINE__);
            }
            // A field is attached even when it has no content, so a section with only an empty
            // field group still counts as filled and is kept.
            Attach(p_parent->m_vecChildren, p_field);
        }
        else if (str_tag == "Item")
        {
            Owned<URptPreviewItem> p_item = Make<URptPreviewItem>();
            p_item->m_eType = WORKSHEET_ITEM;
            p_item->m_strCaption = Attr(p_child, "Caption");
            p_item->m_strValue = Attr(p_child, "Value");
            Attach(p_parent->m_vecChildren, p_item);
        }
    }
}

// Fluid tables, zone groups and single items all go directly below the root, in document order;
// another tag inside the element is asserted and adds nothing.
void UMeasReportPreviewReader::ReadFluid(UXmlElement* p_doc_element)
{
    for (UXmlElement* p_fluid : ChildrenNamed(p_doc_element, "FluidManagement"))
    {
        for (UXmlElement* p_child : Children(p_fluid))
        {
            const std::string str_tag = p_child->GetTagName();
            if (str_tag == "FluidTable")
            {
                Owned<URptPreviewTable> p_table(ReadTableElement(p_child));
                Attach(m_pRoot->m_vecChildren, p_table);
            }
            else if (str_tag == "FluidKeenBLine")
            {
                Owned<URptPreviewCommon> p_group =
                    Make<URptPreviewCommon>(static_cast<URptPreviewItemType>(Required(p_child, "Type")));
                p_group->m_strCaption = Attr(p_child, "Caption");
                for (UXmlElement* p_zone : Children(p_child))
                {
                    // A group takes only tables; another element is asserted and skipped, and the
                    // tables after it are still read.
                    if (p_zone->GetTagName() != "FluidTable")
                    {
                        UException::Assert("false", "", __FILE__, __LINE__);
                        continue;
                    }
                    Owned<URptPreviewTable> p_table(ReadTableElement(p_zone));
                    Attach(p_group->m_vecChildren, p_table);
                }
                Attach(m_pRoot->m_vecChildren, p_group);
            }
            else if (str_tag == "StdMeasItem")
            {
                // Built here and not through ReadStdMeasItem, so SpecialItemType is not required
                // and only type, id, caption and value are kept.
                Owned<URptPreviewItem> p_item = Make<URptPreviewItem>();
                p_item->m_eType = static_cast<URptPreviewItemType>(Required(p_child, "Type"));
                p_item->m_nId = Number(Attr(p_child, "id"));
                p_item->m_strCaption = Attr(p_child, "Caption");
                for (UXmlElement* p_value : Children(p_child))
                {
                    if (p_value->GetTagName() != "Item")
                    {
                        UException::Assert("false", "", __FILE__, __LINE__);
                        continue;
                    }
                    // Only the value with Type -1 is stored. The other values are ignored, yet
                    // their Type must still be a number or the read ends.
                    if (Required(p_value, "Type") == -1)
                        p_item->m_strValue = Attr(p_value, "Value");
                }
                Attach(m_pRoot->m_vecChildren, p_item);
            }
            else
            {
                UException::Assert("false", "", __FILE__, __LINE__);
            }
        }
    }
}

// Calls itself for study items, so a report is found at whatever depth of nested studies it
// stands, and attaches it to the root, not to the study. ReadGeneralRoot and ReadChildren visit
// the same studies but skip the ReproductionReport tag, so the report is not read twice.
void UMeasReportPreviewReader::ReadReproduction(UXmlElement* p_element)
{
    for (UXmlElement* p_child : Children(p_element))
    {
        const std::string str_tag = p_child->GetTagName();
        if (str_tag == "StudyItem")
        {
            ReadReproduction(p_child);
            continue;
        }
        if (str_tag != "ReproductionReport")
            continue;
        Owned<URptPreviewCommon> p_report = Make<URptPreviewCommon>(REPRODUCTION_REPORT);
        p_report->m_nColumnNum = 2;
        p_report->m_strCaption = Attr(p_child, "Caption");
        for (UXmlElement* p_loc_element : ChildrenNamed(p_child, "ReproductionLoc"))
        {
            Owned<URptPreviewCommon> p_loc = Make<URptPreviewCommon>(REPRODUCTION_LOC);
            for (UXmlElement* p_part : Children(p_loc_element))
            {
                // Each part of a location gets a holder of its own, attached even when the part is
                // unknown or has no images. Holder i thus matches part i; skipping empty ones
                // would shift the parts that follow.
                Owned<URptPreviewCommon> p_holder = Make<URptPreviewCommon>(REPRODUCTION_LOC);
                const std::string str_part = p_part->GetTagName();
                if (str_part == "FrameImage")
                {
                    ReadImageGroup(REPRODUCTION_IMAGE, p_part, p_holder.get(), "ultrasound image");
                }
                else if (str_part == "ReproductionTable")
                {
                    Owned<URptPreviewTable> p_table(ReadTableElement(p_part));
                    Attach(p_holder->m_vecChildren, p_table);
                }
                else if (str_part == "GrowthCurve")
                {
                    ReadImageGroup(REPRODUCTION_IMAGE, p_part, p_holder.get(), nullptr);
                }
                Attach(p_loc->m_vecChildren, p_holder);
            }
            Attach(p_report->m_vecChildren, p_loc);
        }
        Attach(m_pRoot->m_vecChildren, p_report);
    }
}

void UMeasReportPreviewReader::ReadStressEcho(UXmlElement* p_element, URptPreviewCommon* p_group)
{
    for (UXmlElement* p_child : Children(p_element))
    {
        const std::string str_tag = p_child->GetTagName();
        if (str_tag == "WMSTable")
        {
            Owned<URptPreviewTable> p_table = Make<URptPreviewTable>(WMS_TABLE);
            ReadGrid(p_child, p_table->m_vecRows, false);
            // A table without rows is left out, whereas the legend below is attached even when it
            // has no entries.
            if (!p_table->m_vecRows.empty())
                Attach(p_group->m_vecChildren, p_table);
        }
        else if (str_tag == "Legend")
        {
            Owned<URptPreviewCommon> p_legend = Make<URptPreviewCommon>(LEGEND_GROUP);
            for (UXmlElement* p_item : ChildrenNamed(p_child, "Item"))
            {
                auto* p_entry = new URptPreviewBase();
                p_entry->m_strCaption = Attr(p_item, "Caption");
                p_entry->m_strColor = Attr(p_item, "Color");
                p_legend->m_vecChildren.push_back(p_entry);
            }
            Attach(p_group->m_vecChildren, p_legend);
        }
        else if (str_tag == "WMSViewImg")
        {
            // The type is what ReadImageGroup tests in its parent to lay the images of a score
            // group in one row, so another type here would bring back the usual column count.
            Owned<URptPreviewCommon> p_view = Make<URptPreviewCommon>(WMS_VIEW_GROUP);
            for (UXmlElement* p_scores : Children(p_child))
            {
                if (p_scores->GetTagName() != "ScoresImg")
                {
                    UException::Assert("false", "", __FILE__, __LINE__);
                    continue;
                }
                ReadImageGroup(WMS_SCORE_IMAGE, p_scores, p_view.get(), nullptr);
            }
            if (!p_view->m_vecChildren.empty())
                Attach(p_group->m_vecChildren, p_view);
        }
    }
}

// At most one find data node comes out of the document, carried in p_current through the loop and
// attached once at the end. Order matters, because images join the node that is current when they
// are met: with data A, an image and data B, only B remains and the image goes with A.
void UMeasReportPreviewReader::ReadSmallPartsFind(UXmlElement* p_doc_element)
{
    Owned<URptPreviewCommon> p_current;
    for (UXmlElement* p_child : Children(p_doc_element))
    {
        const std::string str_tag = p_child->GetTagName();
        if (str_tag == "SMFindData")
        {
            // A later find data replaces an earlier one, which is freed.
            Owned<URptPreviewCommon> p_find = Make<URptPreviewCommon>(SM_FIND_DATA);
            const std::string str_overview = Attr(p_child, "HasOverviewImg");
            p_find->m_bHasOverviewImg = !str_overview.empty() && Number(str_overview) == 1;
            ReadFindGroup(p_child, p_find.get());
            // An empty SMFindData also clears what came before, including images already added to
            // it.
            if (p_find->m_vecChildren.empty())
                p_current.reset();
            else
                p_current = std::move(p_find);
        }
        else if (str_tag == "FindImage")
        {
            // Images without preceding find data get a node of their own, so they are shown even
            // when there are no findings.
            if (p_current == nullptr)
                p_current = Make<URptPreviewCommon>(SM_FIND_DATA);
            Owned<URptPreviewCommon> p_overview = Make<URptPreviewCommon>(FIND_OVERVIEW_IMAGE);
            p_overview->m_strCaption = UReportDataFilterBase::Translate("OverView");
            for (UXmlElement* p_item : ChildrenNamed(p_child, "Item"))
            {
                auto* p_entry = new URptPreviewBase();
                p_entry->m_eType = UNDEFINED_ITEM;
                // For these images the source path stands in the Caption attribute, not in "src"
                // as in ReadImageGroup.
                p_entry->m_strSrc = Attr(p_item, "Caption");
                p_overview->m_vecChildren.push_back(p_entry);
            }
            Attach(p_current->m_vecChildren, p_overview);
        }
    }
    if (p_current != nullptr)
        Attach(m_pRoot->m_vecChildren, p_current);
}

// Fills p_group from the child elements and calls itself for nested groups. A nested group is
// attached only if something was found in it, so a chain of empty groups vanishes completely.
void UMeasReportPreviewReader::ReadFindGroup(UXmlElement* p_element, URptPreviewCommon* p_group)
{
    for (UXmlElement* p_child : Children(p_element))
    {
        const std::string str_tag = p_child->GetTagName();
        const std::string str_caption = Attr(p_child, "Caption");
        const std::string str_columns = Attr(p_child, "ColumnNum");
        const std::string str_indent = Attr(p_child, "Indent");
        const std::string str_top = Attr(p_child, "IsTopFindGroup");
        const std::string str_letter = Attr(p_child, "HasSpecialLetter");
        if (str_tag == "FindGroup")
        {
            Owned<URptPreviewCommon> p_sub = Make<URptPreviewCommon>(FIND_GROUP);
            p_sub->m_strCaption = str_caption;
            // The optional attributes are applied only when present, because Number would turn a
            // missing one into 0 and so replace the value the constructor gave.
            if (!str_columns.empty())
                p_sub->m_nColumnNum = Number(str_columns);
            if (!str_indent.empty())
                p_sub->m_nIndent = Number(str_indent);
            if (!str_top.empty())
                p_sub->m_bIsTopFindGroup = Number(str_top) == 1;
            if (!str_letter.empty())
                p_sub->m_bHasSpecialLetter = Number(str_letter) == 1;
            ReadFindGroup(p_child, p_sub.get());
            if (!p_sub->m_vecChildren.empty())
                Attach(p_group->m_vecChildren, p_sub);
        }
        else if (str_tag == "Item")
        {
            auto* p_entry = new URptPreviewBase();
            p_entry->m_eType = FIND_GROUP_ITEM;
            p_entry->m_strCaption = str_caption;
            p_group->m_vecChildren.push_back(p_entry);
            // One direct item is enough to turn the group into an item group, whatever type it was
            // made with; a group that holds only further groups keeps its type.
            p_group->m_eType = FIND_ITEM_GROUP;
        }
    }
}
