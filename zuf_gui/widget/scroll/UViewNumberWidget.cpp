#include "UViewNumberWidget.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFile.h"
#include "UListItem.h"
#include "UListView.h"
#include "UTopmostLayer.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <string>

namespace
{
UString ImageOfKey(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}
} // namespace

UViewNumberWidget::UViewNumberWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
    const UString name = ImageOfKey("Dialog_ListView_LineBreak_V_Key");
    const UImage* image = name.IsEmpty() ? nullptr : UIconLib::Instance()->LoadIcon(name, true);
    ZUF_ASSERT(image);
    const int lineWidth = image != nullptr ? image->Width() : 0;
    m_pLine = new UWidget(this, -1, static_cast<short>(width - lineWidth), 0, static_cast<short>(lineWidth), height);
    if (image != nullptr)
    {
        m_pLine->SetPasteImgName(name.CStr(), STATE_MAX);
    }
    SetTransparentToParent(true);
}

UViewNumberWidget::~UViewNumberWidget()
{
    delete m_pSelectList;
    m_pSelectList = nullptr;
    m_Titles.clear();
    m_vItemSelects.clear();
    m_NumberItems.clear();
}

void UViewNumberWidget::CreateHeaderPanel(int height)
{
    delete m_pHeaderPanel;
    m_pHeaderPanel = new UWidget(this, ID_HEADER, 0, 0, GetWidth(), static_cast<short>(height));
    m_pHeaderPanel->SetTransparentToParent(true);
    m_pHeaderPanel->SetForcePaintBackGround(true);
    const UString head = ImageOfKey("HeadButton_Normal_Key");
    m_pHeaderPanel->SetPasteImgName(head.IsEmpty() ? nullptr : head.CStr(), STATE_MAX);
    m_pHeaderPanel->SetCaption("-/+");
}

void UViewNumberWidget::CreateNumberPanel(int itemHeight, int count)
{
    delete m_pNumberPanel;
    m_pNumberPanel = nullptr;
    m_NumberItems.clear();
    if (itemHeight <= 0)
    {
        UException::Assert("item_height > 0", "", __FILE__, __LINE__);
        return;
    }
    m_nItemHeight = itemHeight;
    const int top = m_pHeaderPanel != nullptr ? m_pHeaderPanel->GetHeight() : 0;
    m_pNumberPanel = new UWidget(this, -1, 0, static_cast<short>(top), GetWidth(),
                                 static_cast<short>(itemHeight * std::max(0, count)));
    m_pNumberPanel->SetTransparentToParent(true);
    for (int i = 0; i < count; ++i)
    {
        AddNumberItem();
    }
}

void UViewNumberWidget::AddNumberItem()
{
    if (m_pNumberPanel == nullptr)
    {
        UException::Assert("m_pNumberPanel", "", __FILE__, __LINE__);
        return;
    }
    if (m_nItemHeight <= 0)
    {
        UException::Assert("m_nItemHeight > 0", "", __FILE__, __LINE__);
        return;
    }
    const int n = static_cast<int>(m_NumberItems.size());
    auto* label = new UWidget(m_pNumberPanel, -1, 0, static_cast<short>(m_nItemHeight * n), GetWidth(),
                              static_cast<short>(m_nItemHeight));
    label->SetTransparentToParent(true);
    label->SetCaption(std::to_string(n + 1).c_str());
    m_NumberItems.push_back(label);
    m_pNumberPanel->SetHeight(static_cast<short>(m_nItemHeight * (n + 1)));
    if (m_pHeaderPanel != nullptr)
    {
        m_pHeaderPanel->PopToTop();
    }
    if (m_pLine != nullptr)
    {
        m_pLine->PopToTop();
    }
}

void UViewNumberWidget::RemoveNumberItem()
{
    if (m_pNumberPanel == nullptr)
    {
        UException::Assert("m_pNumberPanel", "", __FILE__, __LINE__);
        return;
    }
    if (!m_NumberItems.empty())
    {
        delete m_NumberItems.back();
        m_NumberItems.pop_back();
    }
    m_pNumberPanel->SetHeight(static_cast<short>(m_nItemHeight * static_cast<int>(m_NumberItems.size())));
}

void UViewNumberWidget::ScrollNumberPanel(int y)
{
    if (m_pNumberPanel == nullptr)
    {
        UException::Assert("m_pNumberPanel", "", __FILE__, __LINE__);
        return;
    }
    if (!m_NumberItems.empty())
    {
        m_pNumberPanel->SetPosiY(static_cast<short>(y));
    }
}

void UViewNumberWidget::SetHeaderInfo(short count, const UStringArray* titles, const std::vector<bool>* selects)
{
    if (!(count > 0 && titles != nullptr && selects != nullptr))
    {
        UException::Assert("cell_num > 0 && titles && selects", "", __FILE__, __LINE__);
        return;
    }
    m_Titles = *titles;
    m_vItemSelects = *selects;
}

void UViewNumberWidget::SetItemSelects(short count, const std::vector<bool>* selects)
{
    if (!(count > 0 && selects != nullptr))
    {
        UException::Assert("cell_num > 0 && selects", "", __FILE__, __LINE__);
        return;
    }
    m_vItemSelects = *selects;
}

void UViewNumberWidget::ShowCellSelectList()
{
    if (m_pHeaderPanel == nullptr)
    {
        UException::Assert("m_pHeaderPanel", "", __FILE__, __LINE__);
        return;
    }
    const int count = m_Titles.size();
    if (static_cast<size_t>(count) != m_vItemSelects.size())
    {
        UException::Assert("size == m_vItemSelects.size()", "", __FILE__, __LINE__);
        return;
    }
    UGraphObject* layer = RudevUrudev::GetTopmostLayer();
    if (layer == nullptr)
    {
        auto* screen = dynamic_cast<UAbstractScreen*>(GetScreen());
        layer = screen != nullptr ? screen->GetTopmostLayer() : nullptr;
    }
    ULayoutInfoFile* layout = ULayoutInfoFile::GetInstance();
    const int rowHeight = layout->GetKeyValue("ZUF_DefaultListItemHeight", 0);
    const int checkWidth = layout->GetKeyValue("ZUF_VIEW_SELECT_WIDGET_CHECKBOX_WIDTH", 0);
    UPoint* at = GetPosi();
    m_pSelectList = new UListView(layer, -1, at->GetX(), static_cast<short>(at->GetY() + m_pHeaderPanel->GetHeight()),
                                  0, static_cast<short>(count * rowHeight), nullptr);
    m_pSelectList->SetSelectionMode(1);
    int widest = 0;
    for (int i = 0; i < count; ++i)
    {
        auto* item = new UListItem(m_Titles[i]);
        m_pSelectList->InsertItem(item, -1);
        item->SetSelected(m_vItemSelects[static_cast<size_t>(i)]);
        if (m_pSelectList->GetTextFont() != nullptr && m_Titles[i] != nullptr)
        {
            widest = std::max(widest, static_cast<int>(m_pSelectList->GetTextFont()->GetStringDim(m_Titles[i]).width));
        }
    }
    // The titles are chosen with the check boxes of a select column.
    m_pSelectList->CreateViewSelectWidget(checkWidth, false);
    m_pSelectList->SetWidth(
        static_cast<short>(checkWidth + 2 * m_pSelectList->GetColumnContentMargin() + widest));
    m_pSelectList->SetCanBeVisible(true);
    m_pSelectList->Show();
}

void UViewNumberWidget::CloseCellSelectList()
{
    std::vector<bool> chosen(static_cast<size_t>(m_pSelectList->GetCount()), false);
    for (int row : m_pSelectList->GetSelItems())
    {
        chosen[static_cast<size_t>(row)] = true;
    }
    delete m_pSelectList;
    m_pSelectList = nullptr;
    if (chosen != m_vItemSelects)
    {
        m_vItemSelects = chosen;
        RequestToParent(REQ_COLUMN_VISIBILITY, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&m_vItemSelects)));
    }
}

void UViewNumberWidget::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == REQ_LB_DOWN)
    {
        if (request->ChildId != ID_HEADER)
        {
            return;
        }
        if (m_pSelectList != nullptr)
        {
            CloseCellSelectList();
        }
        else
        {
            ShowCellSelectList();
        }
        return;
    }
    UWidget::HandleChildRequest(request);
}
