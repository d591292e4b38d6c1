/*
 * Turns a preview tree into text that a test can compare, and checks on the way that type numbers
 * and classes agree. DumpTree starts a depth-first walk in which Dump writes the line of an item
 * and then calls itself for the children. ClassName finds the class by dynamic_cast and feeds both
 * the printed line and TypeMatchesClass. The text and the match flag are passed by reference
 * through the whole walk; a mismatch clears the flag but does not stop the dump. Nothing in the
 * tree is changed or owned here.
 */
#pragma once

// A text dump of a measurement preview tree, one line per item indented by
// depth: type number, class, id, caption, value and the fields that mark
// the item, then its children (rows of tables as "row:" lines of cells).
// Also the check that every item's type number names its class.

#include "EMData.h"
#include "EMDataItem.h"
#include "EMDataStudy.h"
#include "FindData.h"
#include "FindDataItem.h"
#include "FindDataStudy.h"
#include "URptPreviewSections.h"

#include <set>
#include <string>
#include <vector>

namespace preview_dump
{
// The first cast that succeeds names the item. A cast to a base class also succeeds for its
// derived classes, so a class derived from another one in this list has to be tested before it, or
// it is reported under the base's name.
inline std::string ClassName(const URptPreviewBase* p)
{
    if (dynamic_cast<const URptMeasurementPreview*>(p)) return "Root";
    if (dynamic_cast<const URptPreviewStudy*>(p)) return "Study";
    if (dynamic_cast<const URptPreviewItem*>(p)) return "Item";
    if (dynamic_cast<const URptPreviewOBItem*>(p)) return "OBItem";
    if (dynamic_cast<const URptPreviewTable*>(p)) return "Table";
    if (dynamic_cast<const URptPreviewOBFetusCompare*>(p)) return "FetusCompare";
    if (dynamic_cast<const URptPreviewImgTable*>(p)) return "ImgTable";
    if (dynamic_cast<const URptPreviewImg*>(p)) return "Img";
    if (dynamic_cast<const URptPreviewCommon*>(p)) return "Common";
    if (dynamic_cast<const URptPreviewCompound*>(p)) return "Compound";
    if (dynamic_cast<const URptPreviewMultiFetus*>(p)) return "MultiFetus";
    if (dynamic_cast<const URptPreviewFetusSingleData*>(p)) return "FetusData";
    if (dynamic_cast<const FindData*>(p)) return "FindData";
    if (dynamic_cast<const FindDataStudy*>(p)) return "FindStudy";
    if (dynamic_cast<const FindDataItem*>(p)) return "FindItem";
    if (dynamic_cast<const EMData*>(p)) return "EMData";
    if (dynamic_cast<const EMDataStudy*>(p)) return "EMStudy";
    if (dynamic_cast<const EMDataItem*>(p)) return "EMItem";
    // Reached by a plain base object, but also by any class the chain above does not know. A new
    // preview class needs its own line there, or TypeMatchesClass rejects it under every number
    // except -1 and 50.
    return "Base";
}

// The classes a type number may carry in a measurement tree.
inline bool TypeMatchesClass(const URptPreviewBase* p)
{
    const std::string str_class = ClassName(p);
    // Compares the text of the names, not their addresses, and accepts the item if one of them
    // fits.
    const auto is = [&](std::initializer_list<const char*> names) {
        for (const char* sz : names)
            if (str_class == sz)
                return true;
        return false;
    };
    // Works on the plain number, so values are listed as they appear in the dump. Most numbers
    // belong to a single class, while 10 and 11 allow three. For example, type 36 on a Compound
    // passes and on a Common fails.
    switch (static_cast<int>(p->m_eType))
    {
    // Type -1 says nothing about the class, so any class passes with it.
    case -1: return true;
    case 0: return is({"Root"});
    case 1: case 16: return is({"Study"});
    case 2: case 3: case 14: case 15: case 17: case 21: return is({"Item"});
    case 4: case 5: case 6: return is({"OBItem"});
    case 7: case 8: case 9: case 18: case 20: case 26: case 29: case 34: case 63: return is({"Table"});
    case 10: case 11: return is({"Common", "ImgTable", "Table"});
    case 12: case 13: case 19: case 22: case 23: case 24: case 25: case 28: case 30: case 32: case 33: case 47:
    case 48: case 49: case 51: case 62: case 65: return is({"Common"});
    case 27: case 31: case 40: case 41: case 64: return is({"Img"});
    case 36: return is({"Compound"});
    case 37: return is({"MultiFetus"});
    case 38: return is({"FetusData"});
    case 39: return is({"FetusCompare"});
    case 42: return is({"EMData"});
    case 44: return is({"EMStudy"});
    case 45: case 46: return is({"EMItem"});
    case 50: return is({"Base"});
    case 52: return is({"FindData"});
    case 53: case 54: case 55: return is({"FindStudy"});
    case 56: return is({"FindItem"});
    // A number missing from the list counts as a mismatch, so a newly added type fails the check
    // until it is entered here.
    default: return false;
    }
}

// Writes one line per row, with each cell in brackets. A cell with caption "A", value "5" and row
// span 2 in a "row" list gives "row: [A=5^2]". Cells are printed here and not through Dump, so
// their type numbers are not checked against their classes.
inline void DumpRows(const std::vector<URptPreviewCommonItem*>& rows, const std::string& str_indent,
                     const char* sz_kind, std::string& out)
{
    for (const URptPreviewCommonItem* p_row : rows)
    {
        out += str_indent + sz_kind + ":";
        for (const URptPreviewBase* p_cell : p_row->m_vecCells)
        {
            out += " [" + p_cell->m_strCaption;
            // An empty value leaves out the equals sign too, so the cell shows its caption alone.
            if (!p_cell->m_strValue.empty())
                out += "=" + p_cell->m_strValue;
            // A span of -1 counts as not set; any other span is printed, 0 and 1 included.
            if (p_cell->m_nRowSpan != -1)
                out += "^" + std::to_string(p_cell->m_nRowSpan);
            out += "]";
        }
        out += "\n";
    }
}

// Writes the item's own line, then what hangs below it. Depth d is indented by 2 * d spaces, and
// b_types_match is only ever cleared here, so the caller has to start it as true.
inline void Dump(const URptPreviewBase* p, int n_depth, std::string& out, bool& b_types_match)
{
    // A null child gets a line of its own at its depth, so a missing part shows up in the
    // comparison; the flag is left as it was.
    if (p == nullptr)
    {
        out += std::string(static_cast<size_t>(n_depth) * 2, ' ') + "null\n";
        return;
    }
    // Once false it stays false, and the class check is skipped for the remaining items. The flag
    // does not tell which item failed, but each line prints number and class side by side.
    b_types_match = b_types_match && TypeMatchesClass(p);
    const std::string str_indent(static_cast<size_t>(n_depth) * 2, ' ');
    // An item of type 1 at depth 1 with id 12 and caption "X" starts as two spaces and then: 1
    // Study id=12 "X".
    out += str_indent + std::to_string(static_cast<int>(p->m_eType)) + " " + ClassName(p) + " id=" +
           std::to_string(p->m_nId) + " \"" + p->m_strCaption + "\"";
    // From here to the option, a field appears only when it is set, so a dump line grows only by
    // what marks the item.
    if (!p->m_strValue.empty())
        out += " value=\"" + p->m_strValue + "\"";
    if (!p->m_strFetusIndex.empty())
        out += " fetus=\"" + p->m_strFetusIndex + "\"";
    if (!p->m_strSrc.empty())
        out += " src=\"" + p->m_strSrc + "\"";
    if (p->m_nOption != 0)
        out += " option=" + std::to_string(p->m_nOption);
    // Children are gathered first and dumped at the end, because the item's own line is still open
    // until its line break is added below. The list also brings the differently typed child lists
    // down to one base pointer type.
    std::vector<const URptPreviewBase*> vec_children;
    const auto add = [&](const auto& list) {
        for (const auto* p_child : list)
            vec_children.push_back(p_child);
    };
    // Only the first branch that fits adds its fields and children. Classes without a branch here,
    // such as the image table, keep the common fields and may be handled by the second chain.
    if (const auto* q = dynamic_cast<const URptMeasurementPreview*>(p))
    {
        out += " package=" + std::to_string(q->m_nPackageType) + " fetuses=" + std::to_string(q->m_nFetusNum);
        add(q->m_vecChildren);
    }
    else if (const auto* q = dynamic_cast<const URptPreviewStudy*>(p))
    {
        // The two flags are bare words that appear only when true; the property is printed even
        // when empty.
        out += " format=" + std::to_string(q->m_nFormatType) + " property=\"" + q->m_strProperty + "\"" +
               (q->m_bIfInseparable ? " inseparable" : "") + (q->m_bIsHasLocQualifier ? " loc" : "");
        add(q->m_vecChildren);
    }
    else if (const auto* q = dynamic_cast<const URptPreviewItem*>(p))
    {
        out += " format=" + std::to_string(q->m_nFormatType) + " special=" + std::to_string(q->m_nSpecialItemType) +
               " unit=\"" + q->m_strUnit + "\" max=" + std::to_string(q->m_nMaxSaveTimes);
        for (const URptPreviewItemValue& value : q->m_vecValues)
            out += " {" + value.m_strTypeText + ":" + value.m_strValueText + "}";
    }
    else if (const auto* q = dynamic_cast<const URptPreviewOBItem*>(p))
    {
        out += " ga=\"" + q->m_strGA + "\" avg=" + std::to_string(q->m_nIsAvgGAItem);
        for (const URptPreviewItemValue& value : q->m_vecValues)
            out += " {" + value.m_strTypeText + ":" + value.m_strValueText + "}";
    }
    else if (const auto* q = dynamic_cast<const URptPreviewCompound*>(p))
    {
        out += std::string(q->m_bHasQualifier ? " qualifier" : "") + (q->m_bIsIntegral ? " integral" : "") +
               " limit=" + std::to_string(q->m_nColumnLimit);
        add(q->m_vecChildren);
    }
    else if (const auto* q = dynamic_cast<const URptPreviewCommon*>(p))
    {
        out += " columns=" + std::to_string(q->m_nColumnNum) + (q->m_bHasOverviewImg ? " overview" : "");
        add(q->m_vecChildren);
    }
    else if (const auto* q = dynamic_cast<const URptPreviewImg*>(p))
    {
        out += " per_row=" + std::to_string(q->m_nColPerRow);
        add(q->m_vecChildren);
    }
    else if (const auto* q = dynamic_cast<const URptPreviewMultiFetus*>(p))
    {
        for (const std::string& str_name : q->m_vecFetusNames)
            out += " <" + str_name + ">";
        add(q->m_vecChildren);
    }
    else if (const auto* q = dynamic_cast<const URptPreviewFetusSingleData*>(p))
    {
        out += " format=" + std::to_string(q->m_nFormatType);
        for (const auto& [n_key, str_text] : q->m_mapTexts)
            out += " " + std::to_string(n_key) + "=\"" + str_text + "\"";
    }
    else if (const auto* q = dynamic_cast<const FindData*>(p))
    {
        out += " layout=" + std::to_string(q->m_nLayoutMode) + "/" + std::to_string(q->m_nSubLayoutMode) +
               " fetuses=" + std::to_string(q->m_nFetusNum);
        add(q->m_vecStudy);
    }
    else if (const auto* q = dynamic_cast<const FindDataStudy*>(p))
    {
        out += " kind=" + std::to_string(q->m_nGroupKind) + " layout=" + std::to_string(q->m_nLayoutMode);
        add(q->m_vecChild);
    }
    else if (const auto* q = dynamic_cast<const FindDataItem*>(p))
    {
        out += " find=" + std::to_string(q->m_nFindKind) + " group=\"" + q->m_strGroup + "\" kind=" +
               std::to_string(q->m_nGroupKind);
    }
    else if (const auto* q = dynamic_cast<const EMData*>(p))
    {
        add(q->m_vecChild);
    }
    else if (const auto* q = dynamic_cast<const EMDataStudy*>(p))
    {
        add(q->m_vecItem);
    }
    else if (const auto* q = dynamic_cast<const EMDataItem*>(p))
    {
        // Each option follows a plus when checked and a minus when not, in list order.
        for (const EMDataItemOption* p_option : q->m_vecOption)
            out += std::string(" ") + (p_option->bChecked ? "+" : "-") + p_option->strCaption;
    }
    out += "\n";
    // Everything from here on stands on lines of its own, so it has to come after the line break
    // above. Appended rows carry a different label, which keeps them apart from normal rows with
    // the same cells.
    if (const auto* q = dynamic_cast<const URptPreviewTable*>(p))
    {
        DumpRows(q->m_vecRows, str_indent + "  ", "row", out);
        DumpRows(q->m_vecAppendRows, str_indent + "  ", "append", out);
    }
    else if (const auto* q = dynamic_cast<const URptPreviewOBFetusCompare*>(p))
    {
        DumpRows(q->m_vecRows, str_indent + "  ", "row", out);
    }
    else if (const auto* q = dynamic_cast<const URptPreviewImgTable*>(p))
    {
        // Image before table, both one level deeper. Either may be null and then prints as "null".
        Dump(q->m_pImage, n_depth + 1, out, b_types_match);
        Dump(q->m_pTable, n_depth + 1, out, b_types_match);
    }
    else if (const auto* q = dynamic_cast<const URptPreviewFetusSingleData*>(p))
    {
        // The group header sits one level below the item and the group's children two levels
        // below, so that they read as belonging to the header.
        for (const auto& [n_key, list] : q->m_mapChildren)
        {
            out += str_indent + "  group " + std::to_string(n_key) + ":\n";
            for (const URptPreviewBase* p_child : list)
                Dump(p_child, n_depth + 2, out, b_types_match);
        }
    }
    for (const URptPreviewBase* p_child : vec_children)
        Dump(p_child, n_depth + 1, out, b_types_match);
}

// Sets the flag to true itself, since Dump can only clear it, so the caller's earlier value does
// not matter. A null root gives the single line "null" and leaves the flag true.
inline std::string DumpTree(const URptPreviewBase* p_root, bool& b_types_match)
{
    std::string out;
    b_types_match = true;
    Dump(p_root, 0, out, b_types_match);
    return out;
}
} // namespace preview_dump
