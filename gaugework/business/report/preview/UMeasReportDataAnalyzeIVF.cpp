// The IVF tables: uterus, cervix, ovaries, the artery indices and the
// follicles, for the current exam and over the exam history.

#include "UMeasReportDataAnalyze.h"

#include "GetQualifierCaption.h"
#include "UException.h"
#include "UIVFMeasInfo.h"
#include "UMeasBasicUtils.h"
#include "UReportDataFilterBase.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"
#include "UReportViewData.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <array>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kIVFStudyType = 4;
constexpr int32_t kUterusStudy = 112362;
constexpr int32_t kCervixStudy = 112363;
constexpr int32_t kOvaryStudy = 112364;
constexpr int32_t kAutoFollicleContainer = 115042;
// Sets the id ranges, the slot layout of AddFollicleTable and the width of the automatic item
// range in IVFColumnKey, so it can't be raised without checking that the ids beyond the present
// ranges are free.
constexpr int32_t kFollicleSlotsPerSide = 16;
// Manual tables show follicles 1 to 8 of each side even when they weren't measured; numbers 9 to
// 16 appear only with data.
constexpr int32_t kPlaceholderSlots = 8;
constexpr int kLeftSide = 1;
constexpr int kRightSide = 2;

// The result is used as a std::string in concatenations below, while the captions passed in are
// lookup keys such as "Length#3", not display text.
constexpr auto Tr = &UReportDataFilterBase::Translate;

UReportGrpItems* AsIVFStudy(UReportSingleItem* p_item)
{
    // Tells nested studies from plain measurement items. Null, another type or a failed cast all
    // give null, so callers need just one test.
    return p_item != nullptr && p_item->GetType() == kIVFStudyType ? dynamic_cast<UReportGrpItems*>(p_item) : nullptr;
}

// The number (1 to 16) of a manual follicle study; 0 for other ids.
int32_t ManualFollicleNumber(int32_t n_id)
{
    // Manual study ids follow directly on the ovary study: 112365 is follicle 1 and 112380 is
    // follicle 16, while 112364 itself gives 0.
    return n_id >= kOvaryStudy + 1 && n_id <= kOvaryStudy + kFollicleSlotsPerSide ? n_id - kOvaryStudy : 0;
}

// The number (1 to 16) of an automatic follicle study; 0 for other ids.
int32_t AutoFollicleNumber(int32_t n_id)
{
    constexpr int32_t kFirst = 114930;
    // Study ids lie seven apart, so an item id between two studies leaves a remainder and gives 0.
    // The lower bound is needed too: 114916 is 14 below the first id, divides evenly and would
    // otherwise yield -1.
    if (n_id < kFirst || (n_id - kFirst) % 7 != 0)
        return 0;
    const int32_t n_number = (n_id - kFirst) / 7 + 1;
    // The cap also keeps the container id out: 115042 is 112 above the first id, which would make
    // it follicle 17.
    return n_number <= kFollicleSlotsPerSide ? n_number : 0;
}

// The cells of an IVF header: the leading empty cells, the optional exam
// date, then the translated captions.
void AddHeaderCells(UXmlDocument* p_doc, UXmlElement* p_row, int n_empty, bool b_exam_date,
                    std::initializer_list<const char*> captions)
{
    // The empty cells stand above the caption columns of the rows: one for most tables, two for
    // follicles, whose rows have a side heading and a follicle caption.
    for (int i = 0; i < n_empty; ++i)
        UMeasReportDataAnalyze::AddCell(p_doc, p_row, "");
    if (b_exam_date)
        UMeasReportDataAnalyze::AddCell(p_doc, p_row, Tr("Exam Date"));
    for (const char* sz_caption : captions)
        UMeasReportDataAnalyze::AddCell(p_doc, p_row, Tr(sz_caption));
}

// An "IVFTable" whose first row the header writer fills.
template <typename Header>
UXmlElement* NewTable(UXmlDocument* p_doc, Header header)
{
    UXmlElement* p_table = p_doc->CreateElement("IVFTable");
    UXmlElement* p_header = p_doc->CreateElement("RowItem");
    header(p_doc, p_header);
    p_table->AppendChild(p_header);
    return p_table;
}

// Adapts the header writers that take an exam date flag to the template above. Capturing by
// reference is fine because the template calls the lambda before it returns.
UXmlElement* NewTable(UXmlDocument* p_doc, void (*header)(UXmlDocument*, UXmlElement*, bool), bool b_exam_date)
{
    return NewTable(p_doc, [&](UXmlDocument* p_d, UXmlElement* p_row) { header(p_d, p_row, b_exam_date); });
}

void AddValueCells(UXmlDocument* p_doc, UXmlElement* p_row, const std::map<int32_t, std::string>& map_values,
                   std::initializer_list<int32_t> keys)
{
    for (int32_t n_key : keys)
    {
        // A missing value still produces an empty cell; without it the later values would slide
        // left under the wrong captions.
        auto it = map_values.find(n_key);
        UMeasReportDataAnalyze::AddCell(p_doc, p_row, it != map_values.end() ? it->second : std::string());
    }
}

// One row: the caption, then the group's values in the columns' order.
void AddValueRow(UXmlDocument* p_doc, UXmlElement* p_table, const std::string& str_caption, UReportGrpItems* p_group,
                 std::initializer_list<int32_t> keys)
{
    // Only the group's direct measurements count, since ClassifyIVFItems passes over nested
    // studies. The keys must be listed in the order of the table's header captions.
    UXmlElement* p_row = p_doc->CreateElement("RowItem");
    UMeasReportDataAnalyze::AddCell(p_doc, p_row, str_caption);
    AddValueCells(p_doc, p_row, UMeasReportDataAnalyze::ClassifyIVFItems(p_group), keys);
    p_table->AppendChild(p_row);
}

// One row per child study, captioned with its qualifier and caption.
void AddChildStudyRows(UXmlDocument* p_doc, UXmlElement* p_table, UReportGrpItems* p_study,
                       std::initializer_list<int32_t> keys)
{
    // Children that are plain items are passed over, so a study without nested studies adds no
    // rows.
    for (UReportSingleItem* p_child : p_study->GetRptItems())
        if (UReportGrpItems* p_side = AsIVFStudy(p_child))
            AddValueRow(p_doc, p_table, GetQualifierCaption(p_side->GetMeasQualifier()) + " " + p_side->GetCaption(),
                        p_side, keys);
}

// A cell with a caption spanning rows.
void AddSpanCell(UXmlDocument* p_doc, UXmlElement* p_row, const std::string& str_caption, int32_t n_span)
{
    UXmlElement* p_item = p_doc->CreateElement("Item");
    p_item->SetAttributeEx("Caption", str_caption);
    // Later rows covered by the span must leave this cell out, so the span has to agree with the
    // number of rows written below it.
    p_item->SetAttributeEx("RowSpan", n_span);
    p_row->AppendChild(p_item);
}

// The date cell and the value cells of one exam's values.
void AddExamCells(UXmlDocument* p_doc, UXmlElement* p_row, const std::vector<UReportHistValue>& vec_values)
{
    // Guards the front() call below. An exam without values adds neither a date nor value cells.
    if (vec_values.empty())
        return;
    std::string str_date;
    // The first value's time dates the whole exam, so all values in the list must come from the
    // same exam.
    UMeasBasicUtils::GetDateStrByInt64(str_date, vec_values.front().m_nExamTime);
    UMeasReportDataAnalyze::AddCell(p_doc, p_row, str_date);
    // No column keys are used here: the values are written as they come, so the list must already
    // be in the header's column order, with an entry for each column.
    for (const UReportHistValue& value : vec_values)
        UMeasReportDataAnalyze::AddCell(p_doc, p_row, value.m_strText);
}

// Builds the side and position part of a history caption: side 1 with position 5 gives the
// translations of "Left" and "Prox" with a space between. Other positions add no text, and a side
// that is neither left nor right is left blank.
std::string SideText(const UIVFMeasInfo& record)
{
    std::string str_text = record.m_nSide == kLeftSide ? Tr("Left") : record.m_nSide == kRightSide ? Tr("Right") : "";
    str_text += " ";
    switch (record.m_nPosition)
    {
    case 5:
        str_text += Tr("Prox");
        break;
    case 6:
        str_text += Tr("Mid");
        break;
    case 7:
        str_text += Tr("Far#1");
        break;
    default:
        break;
    }
    return str_text;
}

// One row per exam of each record with exams (exams without values left
// out when asked), the first of a record led by the record's caption
// spanning its exams.
void AddRecordRows(UXmlDocument* p_doc, UXmlElement* p_table, const UMeasReportDataAnalyze::IVFRecords& vec_records,
                   std::string (*caption)(const UIVFMeasInfo&, const std::string&), const std::string& str_label,
                   bool b_skip_empty_exams = false)
{
    // A record without exams writes nothing, not even its caption.
    for (const UIVFMeasInfo& record : vec_records)
    {
        bool b_first = true;
        for (const auto& [n_exam, vec_values] : record.m_mapColumns)
        {
            // Skipping before b_first is cleared makes the first row actually written carry the
            // caption, even if the record's earliest exams are empty.
            if (b_skip_empty_exams && vec_values.empty())
                continue;
            UXmlElement* p_row = p_doc->CreateElement("RowItem");
            // Only the first row has the caption cell; the following rows start directly with the
            // exam date because the span covers that column.
            if (b_first)
                AddSpanCell(p_doc, p_row, caption(record, str_label), static_cast<int32_t>(record.m_mapColumns.size()));
            b_first = false;
            AddExamCells(p_doc, p_row, vec_values);
            p_table->AppendChild(p_row);
        }
    }
}
} // namespace

// Maps measurement ids from different studies to shared column numbers, which the table methods
// then list in their own order. 1 to 3 are the length, width and height or a follicle's d1 to d3,
// 4 is the follicle diameter, 5 the volume, 6 to 9 the artery values PS, ED, PI and RI, and 10 to
// 12 the single columns of the cervix and uterus tables. 0 means the id has no column.
int32_t UMeasReportDataAnalyze::IVFColumnKey(int32_t n_id)
{
    // The automatic follicle items: seven ids per follicle, the first five
    // after the study's own id are its columns 1 to 4 and, after a gap, 5.
    constexpr int32_t kAutoFirst = 114931;
    if (n_id >= kAutoFirst && n_id < kAutoFirst + 7 * kFollicleSlotsPerSide)
    {
        // Example: 114943 is 12 above the first item, remainder 5, so it is the volume of follicle
        // 2, whose study id is 114937. Remainder 4 is the gap and remainder 6 is the next study's
        // own id; both give 0. The container id 115042 also falls in this range and ends at
        // remainder 6.
        switch ((n_id - kAutoFirst) % 7)
        {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 4;
        case 5:
            return 5;
        default:
            return 0;
        }
    }
    // Manual follicles: one id per follicle in each column's range.
    if (n_id >= 111737 && n_id <= 111768)
        return (n_id - 111737) % 2 == 0 ? 1 : 2;
    // The 32 ids tested above alternate between d1 and d2, so 111737 and 111738 are the pair of
    // one follicle. From here on each range holds 16 ids for a single column.
    if (n_id >= 113711 && n_id <= 113726)
        return 3;
    if (n_id >= 112737 && n_id <= 112752)
        return 4;
    if (n_id >= 113416 && n_id <= 113431)
        return 5;
    // Single ids of the uterus, cervix, ovary and artery items. Several ids share a key because
    // the same column occurs in more than one study.
    switch (n_id)
    {
    case 111727:
    case 111731:
    case 111734:
        return 1;
    case 111729:
    case 111733:
    case 111736:
        return 2;
    case 111728:
    case 111732:
    case 111735:
        return 3;
    case 111770:
    case 111772:
        return 5;
    case 110415:
    case 110453:
        return 6;
    case 110416:
    case 110454:
        return 7;
    case 110430:
    case 110468:
        return 8;
    case 110429:
    case 110467:
        return 9;
    case 111771:
        return 10;
    case 111730:
        return 11;
    case 111769:
        return 12;
    default:
        return 0;
    }
}

// Turns a group into a map from column number to text, so callers can pick columns in any order. A
// null group gives an empty map, which AddValueCells writes as empty cells.
std::map<int32_t, std::string> UMeasReportDataAnalyze::ClassifyIVFItems(UReportGrpItems* p_group)
{
    std::map<int32_t, std::string> map_values;
    if (p_group == nullptr)
        return map_values;
    for (UReportSingleItem* p_item : p_group->GetRptItems())
    {
        // Nested studies are left out because their values belong to rows of their own.
        if (p_item == nullptr || AsIVFStudy(p_item) != nullptr)
            continue;
        const int32_t n_key = IVFColumnKey(p_item->GetId());
        auto* p_meas = dynamic_cast<UReportMeasItem*>(p_item);
        // If two items share a column, the later one replaces the earlier. An item that isn't a
        // measurement still claims its column, with empty text.
        if (n_key != 0)
            map_values[n_key] = p_meas != nullptr ? p_meas->GetFinalValue() : std::string();
    }
    return map_values;
}

void UMeasReportDataAnalyze::AddUterusHeader(UXmlDocument* p_doc, UXmlElement* p_row, bool b_exam_date)
{
    // Six captions in the order of the keys 1, 2, 3, 11, 5, 12 in AddUterusTable. History rows use
    // this header too, so their values must follow the same order.
    AddHeaderCells(p_doc, p_row, 1, b_exam_date, {"Length#3", "Width", "Height#1", "Endo", "Volume", "Uterus Body"});
}

void UMeasReportDataAnalyze::AddCervixHeader(UXmlDocument* p_doc, UXmlElement* p_row, bool b_exam_date)
{
    AddHeaderCells(p_doc, p_row, 1, b_exam_date, {"Length#3", "Width", "Height#1", "UT-L/CX-L"});
}

void UMeasReportDataAnalyze::AddOvaryHeader(UXmlDocument* p_doc, UXmlElement* p_row, bool b_exam_date)
{
    // Height comes before width here, unlike in the uterus and cervix headers, which is why
    // AddOvaryTable lists key 3 before key 2.
    AddHeaderCells(p_doc, p_row, 1, b_exam_date, {"Length#3", "Height#1", "Width", "Volume"});
}

void UMeasReportDataAnalyze::AddFollicleHeader(UXmlDocument* p_doc, UXmlElement* p_row, bool b_exam_date)
{
    // Two empty cells, because follicle rows have a side heading in the first column and the
    // follicle's caption in the second.
    AddHeaderCells(p_doc, p_row, 2, b_exam_date, {"d1", "d2", "d3", "Diam", "Vol"});
}

void UMeasReportDataAnalyze::AddZuvavirHeader(UXmlDocument* p_doc, UXmlElement* p_row)
{
    AddHeaderCells(p_doc, p_row, 1, false, {"PS", "ED", "PI", "RI"});
}

void UMeasReportDataAnalyze::AddZuvavirHistoryHeader(UXmlDocument* p_doc, UXmlElement* p_row)
{
    // The same value columns as AddZuvavirHeader with the exam date in front. It has no flag
    // parameter, so it goes directly to the template form of NewTable.
    AddHeaderCells(p_doc, p_row, 1, true, {"PS", "ED", "PI", "RI"});
}

// Walks the top level studies of the current exam once and sends each to its table by id. Follicle
// studies are only collected, since all follicles of a kind share one table; their tables
// therefore come after the others.
void UMeasReportDataAnalyze::AnalyzeIVFData(UXmlDocument* p_doc, UXmlElement* p_root)
{
    if (p_doc == nullptr || p_root == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_root_node", "", __FILE__, __LINE__);
        return;
    }
    if (m_pMeasRootGroup == nullptr || m_pMeasRootGroup->GetRptItems().empty())
        return;
    UXmlElement* p_ivf = p_doc->CreateElement("IVF");
    std::vector<UReportGrpItems*> vec_manual;
    std::vector<UReportGrpItems*> vec_automatic;
    for (UReportSingleItem* p_item : m_pMeasRootGroup->GetRptItems())
    {
        UReportGrpItems* p_study = AsIVFStudy(p_item);
        // A study without items would give a table with no values, so it is dropped before the id
        // is looked at.
        if (p_study == nullptr || p_study->GetRptItems().empty())
            continue;
        const int32_t n_id = p_study->GetId();
        // Each of the two studies gets a table of its own, with a row per nested study.
        if (n_id == 110427 || n_id == 110465)
            AddZuvavirTable(p_doc, p_ivf, p_study);
        else if (n_id == kUterusStudy)
            AddUterusTable(p_doc, p_ivf, p_study);
        else if (n_id == kCervixStudy)
            AddCervixTable(p_doc, p_ivf, p_study);
        else if (n_id == kOvaryStudy)
            AddOvaryTable(p_doc, p_ivf, p_study);
        else if (ManualFollicleNumber(n_id) != 0)
            vec_manual.push_back(p_study);
        else if (AutoFollicleNumber(n_id) != 0)
            vec_automatic.push_back(p_study);
        else if (n_id == kAutoFollicleContainer)
            for (UReportSingleItem* p_child : p_study->GetRptItems())
                if (UReportGrpItems* p_child_study = AsIVFStudy(p_child))
                    vec_automatic.push_back(p_child_study);
    }
    // Manual and automatic follicles stay in separate tables because they differ in headings and
    // in how unmeasured follicles are shown.
    if (!vec_manual.empty())
        AddFollicleTable(p_doc, p_ivf, vec_manual, false);
    if (!vec_automatic.empty())
        AddFollicleTable(p_doc, p_ivf, vec_automatic, true);
    AppendWhenFilled(p_root, p_ivf);
}

void UMeasReportDataAnalyze::AddUterusTable(UXmlDocument* p_doc, UXmlElement* p_ivf, UReportGrpItems* p_study)
{
    UXmlElement* p_table = NewTable(p_doc, &AddUterusHeader, false);
    // The keys follow the header: length, width, height, endo (11), volume (5) and uterus body
    // (12).
    AddValueRow(p_doc, p_table, p_study->GetCaption(), p_study, {1, 2, 3, 11, 5, 12});
    p_ivf->AppendChild(p_table);
}

void UMeasReportDataAnalyze::AddCervixTable(UXmlDocument* p_doc, UXmlElement* p_ivf, UReportGrpItems* p_study)
{
    UXmlElement* p_table = NewTable(p_doc, &AddCervixHeader, false);
    // Key 10 fills the ratio column, which only the cervix table has.
    AddValueRow(p_doc, p_table, p_study->GetCaption(), p_study, {1, 2, 3, 10});
    p_ivf->AppendChild(p_table);
}

void UMeasReportDataAnalyze::AddOvaryTable(UXmlDocument* p_doc, UXmlElement* p_ivf, UReportGrpItems* p_study)
{
    UXmlElement* p_table = NewTable(p_doc, &AddOvaryHeader, false);
    // The values sit in the nested studies, one row for each. The keys 1, 3, 2, 5 follow the ovary
    // header's length, height, width, volume.
    AddChildStudyRows(p_doc, p_table, p_study, {1, 3, 2, 5});
    p_ivf->AppendChild(p_table);
}

void UMeasReportDataAnalyze::AddZuvavirTable(UXmlDocument* p_doc, UXmlElement* p_ivf, UReportGrpItems* p_study)
{
    UXmlElement* p_table = NewTable(p_doc, &AddZuvavirHeader);
    AddChildStudyRows(p_doc, p_table, p_study, {6, 7, 8, 9});
    p_ivf->AppendChild(p_table);
}

// Sorts the follicles into numbered slots first and writes the rows second, so the table is in
// side and number order whatever the order of the studies.
void UMeasReportDataAnalyze::AddFollicleTable(UXmlDocument* p_doc, UXmlElement* p_ivf,
                                              const std::vector<UReportGrpItems*>& vec_studies, bool b_automatic)
{
    UXmlElement* p_table = NewTable(p_doc, &AddFollicleHeader, false);
    // Slots 1 to 16 hold the right follicles, 17 to 32 the left ones.
    std::array<UReportSingleItem*, 2 * kFollicleSlotsPerSide + 1> slots{};
    int32_t n_right = 0;
    int32_t n_right_above = 0;
    int32_t n_left = 0;
    int32_t n_left_above = 0;
    for (UReportGrpItems* p_study : vec_studies)
    {
        if (p_study == nullptr)
            continue;
        // The manual and automatic id ranges don't overlap, so one lookup after the other settles
        // the number for both kinds of table.
        const int32_t n_number = ManualFollicleNumber(p_study->GetId()) != 0 ? ManualFollicleNumber(p_study->GetId())
                                                                              : AutoFollicleNumber(p_study->GetId());
        if (n_number == 0)
            continue;
        for (UReportSingleItem* p_child : p_study->GetRptItems())
        {
            // The side comes from the child's qualifier; a child without one can't be placed and
            // is passed over.
            const UMeasQualifier* p_qualifier = p_child != nullptr ? p_child->GetMeasQualifier() : nullptr;
            if (p_qualifier == nullptr)
                continue;
            // Changes the report item itself, not a copy. The caption is read back when the row is
            // written below.
            p_child->SetCaption(Tr("Follicle") + " " + std::to_string(n_number));
            const int n_location = p_qualifier->GetValueByCategory(QUAL_LOC);
            if (n_location == kRightSide)
            {
                slots[static_cast<size_t>(n_number)] = p_child;
                ++n_right;
                // Counts the follicles numbered 9 to 16, which add rows beyond the eight a manual
                // table always shows.
                n_right_above += n_number > kPlaceholderSlots ? 1 : 0;
            }
            else if (n_location == kLeftSide)
            {
                slots[static_cast<size_t>(n_number + kFollicleSlotsPerSide)] = p_child;
                ++n_left;
                n_left_above += n_number > kPlaceholderSlots ? 1 : 0;
            }
        }
    }
    for (int32_t i = 1; i <= 2 * kFollicleSlotsPerSide; ++i)
    {
        const bool b_right = i <= kFollicleSlotsPerSide;
        const int32_t n_side_number = b_right ? i : i - kFollicleSlotsPerSide;
        UReportSingleItem* p_slot = slots[static_cast<size_t>(i)];
        // An empty slot still gets a placeholder row in a manual table, but only for numbers 1 to
        // 8. The automatic table writes filled slots only.
        if (p_slot == nullptr && (b_automatic || n_side_number > kPlaceholderSlots))
            continue;
        UXmlElement* p_row = p_doc->CreateElement("RowItem");
        if (n_side_number == 1)
        {
            const char* sz_caption = b_right ? (b_automatic ? "Right Keen Follicle" : "Right Follicle")
                                             : (b_automatic ? "Left Keen Follicle" : "Left Follicle");
            // Example for a manual table: right follicles 2 and 10 give rows 1 to 8 plus row 10,
            // so the span is 8 + 1 = 9.
            const int32_t n_span = b_automatic ? (b_right ? n_right : n_left)
                                               : kPlaceholderSlots + (b_right ? n_right_above : n_left_above);
            AddSpanCell(p_doc, p_row, Tr(sz_caption), n_span);
        }
        if (p_slot != nullptr)
        {
            AddCell(p_doc, p_row, p_slot->GetCaption());
            // A child that isn't a nested study turns into null here and gives five empty cells,
            // keeping the row's width.
            AddValueCells(p_doc, p_row, ClassifyIVFItems(AsIVFStudy(p_slot)), {1, 2, 3, 4, 5});
        }
        else
        {
            AddCell(p_doc, p_row, Tr("Follicle") + " " + std::to_string(n_side_number));
            // The empty map makes all five value cells empty, so a placeholder row is as wide as a
            // measured one.
            AddValueCells(p_doc, p_row, {}, {1, 2, 3, 4, 5});
        }
        p_table->AppendChild(p_row);
    }
    p_ivf->AppendChild(p_table);
}

// Used for the uterus, cervix and artery histories. The caption joins side, position and label,
// for example "Left", "Prox" and "Ut A" in translation.
void UMeasReportDataAnalyze::AddIVFHistoryRows(UXmlDocument* p_doc, UXmlElement* p_table,
                                               const IVFRecords& vec_records, const std::string& str_label)
{
    AddRecordRows(
        p_doc, p_table, vec_records,
        [](const UIVFMeasInfo& record, const std::string& str_text) { return SideText(record) + " " + str_text; },
        str_label);
}

void UMeasReportDataAnalyze::AddOvaryHistoryRows(UXmlDocument* p_doc, UXmlElement* p_table,
                                                 const IVFRecords& vec_records)
{
    // The ovary caption is built from the side alone, so the label parameter is ignored and an
    // empty string is passed for it.
    AddRecordRows(
        p_doc, p_table, vec_records,
        [](const UIVFMeasInfo& record, const std::string&) {
            return Tr(record.m_nSide == kLeftSide ? "Left" : "Right") + Tr("Ovary");
        },
        std::string());
}

void UMeasReportDataAnalyze::AddFollicleHistoryTable(UXmlDocument* p_doc, UXmlElement* p_ivf,
                                                     const IVFRecords& vec_first, const IVFRecords& vec_second)
{
    // Checked before the table is made, so a pair without records doesn't leave a table with just
    // a header.
    if (vec_first.empty() && vec_second.empty())
        return;
    UXmlElement* p_table = NewTable(p_doc, &AddFollicleHeader, true);
    // The second list is written above the first; the caller's argument order therefore decides
    // which side stands on top.
    AddFollicleHistoryRows(p_doc, p_table, vec_second);
    AddFollicleHistoryRows(p_doc, p_table, vec_first);
    p_ivf->AppendChild(p_table);
}

void UMeasReportDataAnalyze::AddFollicleHistoryRows(UXmlDocument* p_doc, UXmlElement* p_table,
                                                    const IVFRecords& vec_records)
{
    // The side heading needs its row span before any record row is written, so the exams are
    // counted in a pass of their own.
    int32_t n_rows = 0;
    const UIVFMeasInfo* p_lead = nullptr;
    for (const UIVFMeasInfo& record : vec_records)
    {
        n_rows += static_cast<int32_t>(record.m_mapColumns.size());
        // The first record with exams supplies the side and the manual or automatic wording for
        // the whole list, so a list must not mix sides or kinds.
        if (p_lead == nullptr && !record.m_mapColumns.empty())
            p_lead = &record;
    }
    if (p_lead == nullptr)
        return;
    // This row holds nothing but the side heading. The one added to the span accounts for this row
    // itself; the record rows follow beneath it.
    UXmlElement* p_side_row = p_doc->CreateElement("RowItem");
    AddSpanCell(p_doc, p_side_row,
                Tr(p_lead->m_nSide == kLeftSide ? "Left" : "Right") +
                    Tr(p_lead->m_bAutomatic ? "Keen Follicle" : "Follicle"),
                n_rows + 1);
    p_table->AppendChild(p_side_row);
    AddRecordRows(
        p_doc, p_table, vec_records,
        [](const UIVFMeasInfo& record, const std::string&) { return Tr("Follicle") + std::to_string(record.m_nIndex + 1); },
        std::string(), true);
}

void UMeasReportDataAnalyze::AddIVFHistTables(UXmlDocument* p_doc, UXmlElement* p_parent, UReportViewData* p_view)
{
    if (p_doc == nullptr || p_parent == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return;
    }
    // A missing view simply means no history and returns quietly, while a missing document or
    // parent is reported as a programming error.
    if (p_view == nullptr)
        return;
    IVFRecords f1, f2, f3, f4, uterus, ovary2, ovary1, cervix, artery1, artery2;
    IVFRecordLists ovarian1, ovarian2;
    // All eight lists have the same type, so the compiler won't notice swapped arguments. The
    // second ovary list is passed before the first.
    p_view->GetIVFHistData(f1, f2, f3, f4, uterus, ovary2, ovary1, cervix);
    p_view->GetPWIVFHistData(artery1, artery2, ovarian1, ovarian2);
    UXmlElement* p_ivf = p_doc->CreateElement("IVF");
    // Both lists go into one table under the same label; the rows differ by the side and position
    // that SideText takes from each record.
    if (!artery1.empty() || !artery2.empty())
    {
        UXmlElement* p_table = NewTable(p_doc, &AddZuvavirHistoryHeader);
        AddIVFHistoryRows(p_doc, p_table, artery1, Tr("Ut A"));
        AddIVFHistoryRows(p_doc, p_table, artery2, Tr("Ut A"));
        p_ivf->AppendChild(p_table);
    }
    if (!ovarian1.empty() || !ovarian2.empty())
        AddIVFOvarianArteryTable(p_doc, p_ivf, ovarian1, ovarian2, Tr("Ovarian A"));
    if (!uterus.empty())
    {
        UXmlElement* p_table = NewTable(p_doc, &AddUterusHeader, true);
        AddIVFHistoryRows(p_doc, p_table, uterus, Tr("Uterus"));
        p_ivf->AppendChild(p_table);
    }
    if (!cervix.empty())
    {
        UXmlElement* p_table = NewTable(p_doc, &AddCervixHeader, true);
        AddIVFHistoryRows(p_doc, p_table, cervix, Tr("Uterine Cervix"));
        p_ivf->AppendChild(p_table);
    }
    if (!ovary1.empty() || !ovary2.empty())
    {
        // One table for both ovary lists, the first list's rows on top. If one list is empty it
        // adds no rows and the table is still written.
        UXmlElement* p_table = NewTable(p_doc, &AddOvaryHeader, true);
        AddOvaryHistoryRows(p_doc, p_table, ovary1);
        AddOvaryHistoryRows(p_doc, p_table, ovary2);
        p_ivf->AppendChild(p_table);
    }
    // The four follicle lists are paired as 1 with 2 and 3 with 4, and each pair with records gets
    // its own table.
    AddFollicleHistoryTable(p_doc, p_ivf, f1, f2);
    AddFollicleHistoryTable(p_doc, p_ivf, f3, f4);
    AppendWhenFilled(p_parent, p_ivf);
}

void UMeasReportDataAnalyze::AddIVFOvarianArteryTable(UXmlDocument* p_doc, UXmlElement* p_ivf,
                                                      const IVFRecordLists& vec_first,
                                                      const IVFRecordLists& vec_second, const std::string& str_caption)
{
    UXmlElement* p_table = NewTable(p_doc, &AddZuvavirHistoryHeader);
    // Each argument is a list of record lists. All of them are flattened into this one table, the
    // first group's rows before the second's, and pointers keep the lists from being copied.
    for (const IVFRecordLists* p_lists : {&vec_first, &vec_second})
        for (const IVFRecords& vec_records : *p_lists)
            AddIVFHistoryRows(p_doc, p_table, vec_records, str_caption);
    p_ivf->AppendChild(p_table);
}
