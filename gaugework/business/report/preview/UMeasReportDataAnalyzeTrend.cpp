// The intima-media trend sections (manual, automatic and vessel-quality
// curves with their tables) and the IVF graph element.

#include "UMeasReportDataAnalyze.h"

#include "IMT_CURVE_ITEM_INFO.h"
#include "UIMTCurveInterfaceForApp.h"
#include "UIMTGraphDataProvider.h"
#include "UReportDataFilterV2.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kRightLocation = 2;
constexpr int kLeftLocation = 1;
// The wall values double as array indexes in AddIMTRoutineTrendItems, where angles and next have
// three slots and slot 0 stays unused. A wall value above 2 would run past both arrays.
constexpr int kNearWall = 1;
constexpr int kFarWall = 2;

constexpr auto TrendTr = &UReportDataFilterBase::Translate;

// Keeps an element's wrapper alive through a call that may place it: the
// placing then leaves the wrapper to its holder, who deletes it.
struct WrapperHold : UXmlNode
{
    // Deriving from UXmlNode brings MarkOwnedElsewhere into scope. The struct is a way in to that
    // call and is not instantiated here.
    static void Hold(UXmlNode* p_node) { MarkOwnedElsewhere(p_node); }
};

// The vector must own its items and hold each one once. Clearing it afterwards leaves no dangling
// pointers, so a second call does nothing, and null entries are harmless to delete.
void FreeItems(std::vector<IMT_CURVE_ITEM_INFO*>& vec_items)
{
    for (IMT_CURVE_ITEM_INFO* p_item : vec_items)
        delete p_item;
    vec_items.clear();
}

// "IMTTrendCurve" holding one "Item" with the image and, when given, its
// caption.
UXmlElement* TrendCurve(UXmlDocument* p_doc, const std::string& str_image, const std::string& str_caption)
{
    // The curve is returned unattached, so the caller has to append it to the tree or delete it.
    // Empty strings leave their attribute out instead of writing it blank.
    UXmlElement* p_curve = p_doc->CreateElement("IMTTrendCurve");
    UXmlElement* p_item = p_doc->CreateElement("Item");
    if (!str_image.empty())
        p_item->SetAttributeEx("src", str_image);
    if (!str_caption.empty())
        p_item->SetAttributeEx("Caption", str_caption);
    p_curve->AppendChild(p_item);
    return p_curve;
}
} // namespace

// Builds one trend section chosen by n_type: 2 gives the R-VQS image, 1 the RIMT curves, and any
// other value the routine IMT curves. The section is filled while detached and joins p_imt only if
// a branch reports an image or a table, so an empty heading never reaches the document.
void UMeasReportDataAnalyze::AddIMTTrend(UXmlDocument* p_doc, UXmlElement* p_imt, int32_t n_type)
{
    if (p_doc == nullptr || p_imt == nullptr)
        return;
    // Created on first use and kept in the member for later calls. The routine branch works
    // through this shared interface, while the RIMT branch makes a separate one.
    if (m_pIMTCurveInterface == nullptr)
        m_pIMTCurveInterface = new UIMTCurveInterfaceForApp(m_pRptDataMng);
    // This check comes before any element is created, so the early return has nothing to delete.
    if (!m_pIMTCurveInterface->IsSupportIMTCurvePrint())
        return;
    UXmlElement* p_section = p_doc->CreateElement("IMTTrendData");
    const char* sz_caption = n_type == 2 ? "R-VQS Trend" : n_type == 1 ? "RIMT Trend Curve" : "IMT Trend Curve In Report";
    p_section->SetAttribute("Caption", TrendTr(sz_caption).c_str());
    p_section->SetAttributeEx("Type", "10");
    // The layout has one or two columns whatever the setting holds: 0 or 1 gives "1", while 2 or 5
    // gives "2".
    p_section->SetAttributeEx("col_per_row", m_nIMTTrendColumns < 2 ? "1" : "2");
    bool b_image = false;
    bool b_table = false;
    if (n_type == 2)
    {
        std::string str_image;
        // The image comes back through str_image, and an empty string means there is nothing to
        // show. This branch has no table, so the image alone decides whether the section is kept.
        CallProvider(&UMeasReportDataProviderBase::GetRVQSTrendImage, str_image);
        if (!str_image.empty())
        {
            UXmlElement* p_item = p_doc->CreateElement("IMTItem");
            p_item->AppendChild(TrendCurve(p_doc, str_image, std::string()));
            p_section->AppendChild(p_item);
            b_image = true;
        }
    }
    else if (n_type == 1)
    {
        AddRIMTTrendItems(p_doc, p_section, b_image, b_table);
    }
    else
    {
        AddIMTRoutineTrendItems(p_doc, p_section, b_image, b_table);
    }
    // Appending hands the section to the tree. In the other case nothing else refers to it, so it
    // is deleted here.
    if (b_image || b_table)
        p_imt->AppendChild(p_section);
    else
        delete p_section;
}

void UMeasReportDataAnalyze::AddRIMTTrendItems(UXmlDocument* p_doc, UXmlElement* p_section, bool& b_image,
                                               bool& b_table)
{
    // Both provider calls are made in every case. Either a successful append or existing RIMT data
    // is enough to go on and fetch the curve items.
    const bool b_appended = CallProvider(&UMeasReportDataProviderBase::AppendRIMTData, p_doc, p_section, b_image);
    const bool b_has_data = CallProvider(&UMeasReportDataProviderBase::HasRIMTData);
    std::vector<IMT_CURVE_ITEM_INFO*> vec_items;
    if (b_appended || b_has_data)
    {
        // An interface of its own for this section, freed with it.
        auto p_interface = std::make_unique<UIMTCurveInterfaceForApp>(m_pRptDataMng);
        p_interface->SetPreviewState(true);
        CallProvider(&UMeasReportDataProviderBase::PrepareIMTCurveInterface, p_interface.get(), 1);
        p_interface->GetRIMTCurveInfo(vec_items);
    }
    if (vec_items.empty())
        return;
    // The right side stays in column 0, the left in column 1.
    if (vec_items.size() == 1)
    {
        if (vec_items.front() != nullptr && vec_items.front()->location == kLeftLocation)
            vec_items.insert(vec_items.begin(), new IMT_CURVE_ITEM_INFO());
        else
            vec_items.push_back(new IMT_CURVE_ITEM_INFO());
    }
    std::vector<std::string> vec_images;
    CallProvider(&UMeasReportDataProviderBase::GetRIMTCurveImages, vec_images, 2);
    // Image i is matched with vec_items[i]. With three images and two items, the image at index 2
    // still gets its element, but its table stays empty because the row method rejects the index.
    for (size_t i = 0; i < vec_images.size(); ++i)
    {
        UXmlElement* p_item = p_doc->CreateElement("IMTItem");
        UXmlElement* p_table = p_doc->CreateElement("IMTTableData");
        std::string str_caption;
        // This has to run before TrendCurve, since it fills the caption that the curve takes. The
        // caption stays empty when the item has no rows.
        b_table = AddIMTTrendTableRows(p_doc, p_table, static_cast<int32_t>(i), vec_items, str_caption, true);
        p_item->AppendChild(TrendCurve(p_doc, vec_images[i], str_caption));
        p_item->AppendChild(p_table);
        p_section->AppendChild(p_item);
        b_image = true;
    }
    if (vec_images.empty())
    {
        b_image = false;
        b_table = AddIMTTrendTables(p_doc, p_section, vec_items);
    }
    // The items outlive the interface that supplied them, which was destroyed at the end of its
    // block. They are freed here, after the last table has copied their cells into the document.
    FreeItems(vec_items);
}

// Appends the rows of one item to p_table and returns true only if there was at least one. An
// index out of range, a null entry or switched-off IMT data gives false and leaves the table and
// caption untouched, so callers may pass an index without checking it.
bool UMeasReportDataAnalyze::AddIMTTrendTableRows(UXmlDocument* p_doc, UXmlElement* p_table, int32_t n_index,
                                                  const std::vector<IMT_CURVE_ITEM_INFO*>& vec_items,
                                                  std::string& str_caption, bool b_with_caption)
{
    if (!m_bIMTData || n_index < 0 || n_index >= static_cast<int32_t>(vec_items.size()) ||
        vec_items[static_cast<size_t>(n_index)] == nullptr)
        return false;
    const IMT_CURVE_ITEM_INFO& item = *vec_items[static_cast<size_t>(n_index)];
    if (b_with_caption && !item.tableRows.empty())
    {
        // Any location other than left is labelled as right.
        str_caption = TrendTr(item.location == kLeftLocation ? "Left" : "Right") + " " + TrendTr("RIMT");
        p_table->SetAttributeEx("Caption", str_caption);
    }
    for (const IMT_TABLE_ROW& row : item.tableRows)
    {
        UXmlElement* p_row = p_doc->CreateElement("RowItem");
        for (const std::string& str_cell : row.cells)
            AddCell(p_doc, p_row, str_cell);
        p_table->AppendChild(p_row);
    }
    return !item.tableRows.empty();
}

// Used when there are no images. Every entry gets an IMTItem, even one without rows, so positions
// still match columns: {empty, left} gives two items with the left one second. The result tells
// whether items were written, not whether they have rows.
bool UMeasReportDataAnalyze::AddIMTTrendTables(UXmlDocument* p_doc, UXmlElement* p_section,
                                               const std::vector<IMT_CURVE_ITEM_INFO*>& vec_items)
{
    if (!m_bIMTData)
        return false;
    for (size_t i = 0; i < vec_items.size(); ++i)
    {
        UXmlElement* p_item = p_doc->CreateElement("IMTItem");
        UXmlElement* p_table = p_doc->CreateElement("IMTTableData");
        std::string str_unused;
        AddIMTTrendTableRows(p_doc, p_table, static_cast<int32_t>(i), vec_items, str_unused, false);
        p_item->AppendChild(p_table);
        p_section->AppendChild(p_item);
    }
    return !vec_items.empty();
}

// Lays out the curves of each operation in two columns, right then left, with the far wall before
// the near wall. A first pass over both walls writes the paired angles, and a second pass writes
// what remains of the longer side.
void UMeasReportDataAnalyze::AddIMTRoutineTrendItems(UXmlDocument* p_doc, UXmlElement* p_section, bool& b_image,
                                                     bool& b_table)
{
    if (m_pIMTCurveInterface == nullptr || m_pDataProvider == nullptr || m_pDataFilter == nullptr)
        return;
    m_pIMTCurveInterface->SetPreviewState(true);
    for (int n_op : m_pIMTCurveInterface->GetIMTOpIdVector())
    {
        // The operation is selected before the provider is fetched, and the fetch is repeated for
        // each one. An operation without a provider is skipped and the rest still run.
        m_pIMTCurveInterface->SetRealIMTDisOpID(n_op);
        UIMTGraphDataProvider* p_graph = m_pIMTCurveInterface->GetProvider();
        if (p_graph == nullptr)
            continue;
        // Angles by wall: right then left.
        std::vector<int32_t> angles[3][2];
        for (int n_wall : {kNearWall, kFarWall})
        {
            p_graph->GetAngleIdsByLocWall(kRightLocation, n_wall, angles[n_wall][0]);
            p_graph->GetAngleIdsByLocWall(kLeftLocation, n_wall, angles[n_wall][1]);
        }
        size_t next[3] = {0, 0, 0};
        for (int n_wall : {kFarWall, kNearWall})
        {
            const std::vector<int32_t>& right = angles[n_wall][0];
            const std::vector<int32_t>& left = angles[n_wall][1];
            const size_t n_pairs = std::min(right.size(), left.size());
            size_t i = 0;
            for (; i <= n_pairs; ++i)
            {
                if (i < right.size())
                    AddIMTTrendCell(p_doc, p_section, 0, n_op, kRightLocation, n_wall, right[i], b_image, b_table);
                if (i < left.size())
                    AddIMTTrendCell(p_doc, p_section, 1, n_op, kLeftLocation, n_wall, left[i], b_image, b_table);
            }
            // Remembers where this wall stopped, so the second pass continues from there and
            // writes no angle twice.
            next[n_wall] = i;
        }
        for (int n_wall : {kFarWall, kNearWall})
        {
            const std::vector<int32_t>& right = angles[n_wall][0];
            const std::vector<int32_t>& left = angles[n_wall][1];
            const size_t n_longer = std::max(right.size(), left.size());
            // With one right and four left angles the first pass stops at 2, so left[2] and
            // left[3] are written here. The last round, where i equals n_longer, writes nothing
            // because both branches check the index.
            for (size_t i = next[n_wall]; i <= n_longer; ++i)
            {
                // AddIMTTrendItem takes a non-const reference, so the empty list needs a name. The
                // bare item it produces fills the column of the missing side and sets neither
                // flag, so fillers alone do not keep a section.
                std::vector<IMT_CURVE_ITEM_INFO*> vec_none;
                if (right.size() > left.size() && i < right.size())
                {
                    AddIMTTrendCell(p_doc, p_section, 0, n_op, kRightLocation, n_wall, right[i], b_image, b_table);
                    AddIMTTrendItem(p_doc, p_section, std::string(), vec_none, std::string(), b_image, b_table);
                }
                else if (i < left.size())
                {
                    AddIMTTrendItem(p_doc, p_section, std::string(), vec_none, std::string(), b_image, b_table);
                    AddIMTTrendCell(p_doc, p_section, 1, n_op, kLeftLocation, n_wall, left[i], b_image, b_table);
                }
            }
        }
    }
}

// Fetches the image and items for one angle and passes them on. It uses m_pIMTCurveInterface
// without a check, relying on the test at the top of AddIMTRoutineTrendItems.
void UMeasReportDataAnalyze::AddIMTTrendCell(UXmlDocument* p_doc, UXmlElement* p_section, int n_column, int n_op,
                                             int n_location, int n_wall, int n_angle, bool& b_image, bool& b_table)
{
    std::pair<std::string, std::string> view;
    // Only the first part of the view description is used. Without a filter it stays empty and the
    // caption is the qualifier text alone.
    if (m_pDataFilter != nullptr)
        m_pDataFilter->GetViewFlagDesc(static_cast<QUAL_ANGLE_ENUM>(n_angle), view);
    const std::string str_caption =
        m_pIMTCurveInterface->GetCaptionByQualifer(n_op, n_location, n_wall, n_angle) + view.first;
    std::string str_image;
    std::vector<IMT_CURVE_ITEM_INFO*> vec_items;
    CallProvider(&UMeasReportDataProviderBase::GetIMTTrendImage, str_image, n_op, n_column, n_location, n_wall,
                 n_angle, vec_items);
    // The items decide whether a cell is written; an image without items adds nothing.
    // AddIMTTrendItem then takes over the items and frees them.
    if (!vec_items.empty())
        AddIMTTrendItem(p_doc, p_section, str_image, vec_items, str_caption, b_image, b_table);
}

// Takes ownership of the objects in vec_items and returns with the vector empty, so the caller
// must not use them afterwards. The flags are only ever raised here, which lets them add up over
// many cells.
void UMeasReportDataAnalyze::AddIMTTrendItem(UXmlDocument* p_doc, UXmlElement* p_section, const std::string& str_image,
                                             std::vector<IMT_CURVE_ITEM_INFO*>& vec_items,
                                             const std::string& str_caption, bool& b_image, bool& b_table)
{
    UXmlElement* p_item = p_doc->CreateElement("IMTItem");
    if (!str_image.empty())
    {
        p_item->AppendChild(TrendCurve(p_doc, str_image, str_caption));
        b_image = true;
    }
    UXmlElement* p_table = p_doc->CreateElement("IMTTableData");
    p_table->SetAttributeEx("Caption", str_caption);
    // The rows of all items run on into one table under a single caption.
    for (size_t i = 0; i < vec_items.size(); ++i)
    {
        std::string str_unused;
        if (AddIMTTrendTableRows(p_doc, p_table, static_cast<int32_t>(i), vec_items, str_unused, false))
            b_table = true;
    }
    // The table is attached only when there were items. Otherwise no tree owns it and it is
    // deleted, while p_item is still appended to hold its place.
    if (!vec_items.empty())
        p_item->AppendChild(p_table);
    else
        delete p_table;
    p_section->AppendChild(p_item);
    FreeItems(vec_items);
}

void UMeasReportDataAnalyze::AddIVFTrend(UXmlDocument* p_doc, UXmlElement* p_ivf)
{
    // The provider is asked first, so no element is created when there is no graph.
    if (p_doc == nullptr || p_ivf == nullptr || !CallProvider(&UMeasReportDataProviderBase::HasIVFGraph, p_doc, p_ivf))
        return;
    UXmlElement* p_trend = p_doc->CreateElement("IVFTrendData");
    p_trend->SetAttributeEx("Caption", TrendTr("IVF Graph"));
    p_trend->SetAttributeEx("col_per_row", "1");
    // The host places the element (or not); the wrapper stays ours.
    WrapperHold::Hold(p_trend);
    // The element is marked and has its attributes before the host sees it. Without the mark, the
    // delete that follows could hit a wrapper the tree already owns.
    CallProvider(&UMeasReportDataProviderBase::AppendIVFGraph, p_doc, p_ivf, p_trend);
    delete p_trend;
}
