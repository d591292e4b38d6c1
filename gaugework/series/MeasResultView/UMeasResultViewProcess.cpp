#include "UMeasResultViewProcess.h"

#include "RudevUrudev.h"
#include "UFrmControllerData.h"
#include "UMeasKeenFLCController.h"
#include "UMeasResultViewDataRow.h"
#include "UMeasResultViewFormControl.h"
#include "UMeasResultViewFormData.h"
#include "UMeasResultViewInterface.h"
#include "UMeasResultViewPageControl.h"
#include "UMessage.h"
#include "UPoint.h"
#include "USysLayer.h"

#include <memory>

namespace
{
using ViewRegistry = std::map<int32_t, UMeasResultViewInterface*>;

ViewRegistry& Registry()
{
    static ViewRegistry s_registry;
    return s_registry;
}

UObject* SystemLayer()
{
    return RudevUrudev::GetSysLayer();
}

constexpr int kFirstCellWidth = 100;
constexpr int kColumnHeaderHeight = 60;

UMeasResultViewDataRow* ConvertRow(const UMeasKeenFLCController::ResultRow& row)
{
    auto* p_row = new UMeasResultViewDataRow;
    p_row->m_nRowId = row.nKey;
    p_row->m_bPopup = (row.nFlags & 0xFF) != 0;
    p_row->m_bBackground = ((row.nFlags >> 8) & 0xFF) != 0;
    for (const UMeasKeenFLCController::ResultCell& cell : row.vecCells)
    {
        auto* p_cell = new UMeasResultViewDataRow::Cell;
        p_cell->strText = cell.strText;
        if (cell.nColor != -1)
        {
            p_cell->pStyle = new UMeasResultViewDataRow::Style;
            p_cell->pStyle->nColour = static_cast<uint32_t>(cell.nColor);
        }
        p_row->m_vecCells.push_back(p_cell);
    }
    return p_row;
}
} // namespace

UMeasResultViewProcess::UMeasResultViewProcess(UObject* p_parent) : UObject(p_parent, s_nObjectId) {}

UMeasResultViewProcess::~UMeasResultViewProcess()
{
    ViewRegistry& registry = Registry();
    while (!registry.empty())
    {
        UMeasResultViewInterface* p_view = registry.begin()->second;
        registry.erase(registry.begin());
        delete p_view;
    }
}

UMeasResultViewInterface* UMeasResultViewProcess::FindView(int32_t n_kind)
{
    const ViewRegistry& registry = Registry();
    auto it = registry.find(n_kind);
    return it != registry.end() ? it->second : nullptr;
}

UMeasResultViewInterface* UMeasResultViewProcess::AcquireView(UObject* p_parent, int32_t n_kind, int16_t x, int16_t y)
{
    if (UMeasResultViewInterface* p_found = FindView(n_kind))
        return p_found;
    UMeasResultViewUIProxy* p_window = nullptr;
    if (n_kind == KIND_FORM)
        p_window = new UMeasResultViewFormControl;
    else if (n_kind == KIND_PAGE)
        p_window = new UMeasResultViewPageControl;
    else
        return nullptr;
    if (!p_window->Create(p_parent, x, y))
    {
        delete p_window;
        return nullptr;
    }
    UMeasResultViewInterface* p_view = p_window->GetInterface();
    if (p_view == nullptr)
    {
        delete p_window;
        return nullptr;
    }
    p_view->SetKind(n_kind);
    Registry()[n_kind] = p_view;
    return p_view;
}

void UMeasResultViewProcess::ReleaseView(UMeasResultViewInterface* p_view)
{
    ViewRegistry& registry = Registry();
    for (auto it = registry.begin(); it != registry.end(); ++it)
    {
        if (it->second != p_view)
            continue;
        registry.erase(it);
        delete p_view;
        return;
    }
}

void UMeasResultViewProcess::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg->Message == s_nMsgForm)
    {
        OnFormCommand(p_msg->WParam, p_msg->LParam);
        p_msg->Result = 0;
        return;
    }
    if (p_msg->Message == s_nMsgPage)
    {
        p_msg->Result = OnPageCommand(p_msg->WParam, p_msg->LParam);
        return;
    }
    UObject::HandleSyncMessage(p_msg);
}

void UMeasResultViewProcess::OnFormCommand(int16_t n_command, long long n_param)
{
    switch (n_command)
    {
    case CMD_SHOW_FORM:
        ShowForm(n_param);
        break;
    case CMD_CLOSE_FORM:
        if (UMeasResultViewInterface* p_form = FindView(KIND_FORM))
            ReleaseView(p_form);
        break;
    case CMD_FORM_VISIBLE:
        if (UMeasResultViewInterface* p_form = FindView(KIND_FORM))
        {
            if (n_param == 1)
                p_form->Show();
            else
                p_form->Hide();
        }
        break;
    case CMD_GET_POSITION:
    case CMD_SET_POSITION:
    {
        auto* p_frame = reinterpret_cast<UFrmControllerData*>(static_cast<intptr_t>(n_param));
        UMeasResultViewInterface* p_form = FindView(KIND_FORM);
        if (p_frame == nullptr || p_form == nullptr)
            break;
        if (n_command == CMD_GET_POSITION)
        {
            UPoint point;
            p_form->GetPosition(&point);
            p_frame->m_nResultWinX = point.GetX();
            p_frame->m_nResultWinY = point.GetY();
        }
        else
        {
            p_form->SetPosition(p_frame->m_nResultWinX, p_frame->m_nResultWinY);
        }
        break;
    }
    default:
        break;
    }
}

void UMeasResultViewProcess::ShowForm(long long n_param)
{
    const auto* p_rows = reinterpret_cast<const UMeasKeenFLCController::ResultTable*>(static_cast<intptr_t>(n_param));
    if (p_rows == nullptr || p_rows->size() < 3)
    {
        if (UMeasResultViewInterface* p_form = FindView(KIND_FORM))
            ReleaseView(p_form);
        return;
    }
    UMeasResultViewInterface* p_form = AcquireView(SystemLayer(), KIND_FORM, s_nFormX, s_nFormY);
    if (p_form == nullptr)
        return;
    auto p_data = std::make_unique<UMeasResultViewFormData>();
    p_data->m_bCheckBox = false;
    p_data->m_pMargins = new int32_t[4]{-1, -1, 5, -1};
    for (size_t n_row = 0; n_row < p_rows->size(); ++n_row)
    {
        UMeasResultViewDataRow* p_row = ConvertRow((*p_rows)[n_row]);
        p_data->m_vecRows.push_back(p_row);
        if (n_row == 0)
        {
            // The title: its first cell keeps to the left outside the
            // columns, framed and filled only when it carries a colour.
            p_row->m_bHeader = true;
            if (!p_row->m_vecCells.empty())
            {
                UMeasResultViewDataRow::Cell* p_first = p_row->m_vecCells.front();
                if (p_first->pStyle == nullptr)
                {
                    p_first->pStyle = new UMeasResultViewDataRow::Style;
                    p_first->pStyle->bBorder = false;
                    p_first->pStyle->bFill = false;
                }
                p_first->pStyle->nWidth = kFirstCellWidth;
                p_first->pStyle->bFollowColumn = false;
                p_first->pStyle->nHAlign = 0;
            }
        }
        else if (n_row == 1)
        {
            p_row->m_bHeader = true;
            p_row->m_nHeight = kColumnHeaderHeight;
        }
    }
    p_form->SetFormData(p_data.get());
}

long long UMeasResultViewProcess::OnPageCommand(int16_t n_command, long long n_param)
{
    if (n_command == CMD_OPEN_PAGE)
    {
        const auto* p_request = reinterpret_cast<const PageRequest*>(static_cast<intptr_t>(n_param));
        if (p_request == nullptr)
            return 0;
        if (UMeasResultViewInterface* p_old = FindView(KIND_PAGE))
            ReleaseView(p_old);
        UObject* p_layer = p_request->pLayer != nullptr ? p_request->pLayer : SystemLayer();
        UMeasResultViewInterface* p_page = AcquireView(p_layer, KIND_PAGE, 0, 0);
        if (p_page == nullptr)
            return 0;
        // The answer tells that the page view exists, not that its file
        // loaded: an installation without the file still gets the window.
        p_page->LoadPage(p_request->strPath.c_str());
        if (p_request->bPushToBottom)
            p_page->PushToBottom();
        return 1;
    }
    if (n_command == CMD_CLOSE_PAGE)
    {
        if (UMeasResultViewInterface* p_page = FindView(KIND_PAGE))
            ReleaseView(p_page);
    }
    return 0;
}
