#pragma once

// The menu data of a soft menu as lines of text, one per entry, with the
// function item behind each entry as the function library holds it, so
// that a test compares a whole menu with a small expected table:
//   title '<caption>'
//   navi <function id> <message-in> <lParam> '<caption>'
//   qual <single|param> <parameter id> [values] [title]
//   <function id> cmd <message-in> <measurement id> <wParam> '<caption>' [D][C]
//   <header id> select <message-in> <measurement id> '<caption>' sel <index>: <choice captions>
//   <function id> expand <measurement id> '<caption>' <open|closed>
// Entries of an expanded sub-study follow it, indented by two blanks.

#include "UCascadingMenuData.h"
#include "UCmdItemData.h"
#include "UCmdSelectableItemData.h"
#include "UElemData.h"
#include "UElemPackagetData.h"
#include "UExpandItemData.h"
#include "UFuncLibrary.h"
#include "UParamItemData.h"
#include "USingleSelectedData.h"
#include "UTitleData.h"

#include <sstream>
#include <string>
#include <vector>

namespace menu_test
{
inline std::string FuncFlags(const UFuncItem& item)
{
    std::string str_flags;
    if ((item.GetState() & FUNC_STATE_DISABLED) != 0)
        str_flags += " D";
    if ((item.GetState() & FUNC_STATE_CHECKED) != 0)
        str_flags += " C";
    return str_flags;
}

inline void DumpPackage(const UElemPackagetData* p_package, const std::string& str_indent,
                        std::vector<std::string>& lines, bool b_navi = false)
{
    if (p_package == nullptr)
        return;
    UFuncLibrary* p_library = UFuncLibrary::GetInstance();
    for (int i = 0; i < p_package->GetChildCount(); ++i)
    {
        UElemData* p_elem = p_package->GetChildAt(i);
        std::ostringstream line;
        line << str_indent;
        const int32_t n_id = static_cast<int32_t>(p_elem->GetItemId());
        const UFuncItem item = p_library->GetFuncItem(n_id);
        switch (p_elem->GetType())
        {
        case UElemData::Type_CmdSelectableItem: {
            auto* p_select = static_cast<UCmdSelectableItemData*>(p_elem);
            line << n_id << " select " << item.GetMsgIn() << " " << item.GetMsgOut() << " '" << p_select->GetCaption()
                 << "' sel " << p_select->GetCurSel() << ":";
            for (int k = 0; k < p_select->GetNum(); ++k)
                line << " " << p_library->GetFuncItem(p_select->GetFuncIds()[k]).GetName().CStr();
            break;
        }
        case UElemData::Type_ExpandItem: {
            auto* p_expand = static_cast<UExpandItemData*>(p_elem);
            line << n_id << " expand " << item.GetMsgOut() << " '" << item.GetName().CStr() << "' "
                 << (p_expand->GetExpandStatus() ? "open" : "closed") << FuncFlags(item);
            lines.push_back(line.str());
            if (p_expand->GetChildPackage() != nullptr)
                DumpPackage(p_expand->GetChildPackage()->GetBodySpec(), str_indent + "  ", lines);
            continue;
        }
        case UElemData::Type_SingleSelected: {
            auto* p_single = static_cast<USingleSelectedData*>(p_elem);
            line << "qual single " << n_id;
            for (int k = 0; k < p_single->GetParamNum(); ++k)
                line << " " << p_single->GetParamList()[k];
            break;
        }
        case UElemData::Type_ParamItem: {
            auto* p_param = static_cast<UParamItemData*>(p_elem);
            line << "qual param " << n_id << (p_param->GetIsChildOfTitle() ? " title" : "");
            break;
        }
        case UElemData::Type_CmdItem:
            if (b_navi)
                line << "navi " << n_id << " " << item.GetMsgIn() << " " << item.GetMsgLp();
            else
                line << n_id << " cmd " << item.GetMsgIn() << " " << item.GetMsgOut() << " " << item.GetMsgWp();
            line << " '" << item.GetName().CStr() << "'" << FuncFlags(item);
            break;
        default:
            line << "type " << p_elem->GetType();
            break;
        }
        lines.push_back(line.str());
    }
}

inline std::vector<std::string> DumpTitle(const UTitleData* p_title)
{
    std::vector<std::string> lines;
    if (p_title == nullptr)
        return lines;
    lines.push_back("title '" + std::string(p_title->GetCaption().CStr()) + "'");
    DumpPackage(p_title->GetNaviPks(), "", lines, true);
    DumpPackage(p_title->GetChildPks(), "", lines);
    return lines;
}

inline std::vector<std::string> DumpMenu(const UCascadingMenuData* p_menu)
{
    std::vector<std::string> lines = DumpTitle(p_menu->GetHeaderSpec());
    DumpPackage(p_menu->GetBodySpec(), "", lines);
    return lines;
}
} // namespace menu_test
