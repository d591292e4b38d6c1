#include "UViewSelectWidget.h"

#include "RudevUrudev.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UDiscretePointConvertRegionSet.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "UPainter.h"
#include "URect.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cstdlib>

namespace
{
UString ImageOfKey(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}

const UImage* SeparatorImage(UString& name)
{
    name = ImageOfKey("Dialog_ListView_LineBreak_V_Key");
    return name.IsEmpty() ? nullptr : UIconLib::Instance()->LoadIcon(name, true);
}
} // namespace

UViewSelectWidget::UViewSelectWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
    SetTransparentToParent(true);
    CreateChildMailQueue(8);
}

UViewSelectWidget::~UViewSelectWidget() = default;

void UViewSelectWidget::CreateHeaderPanel(int height)
{
    delete m_pSelectAll;
    m_pSelectAll = nullptr;
    delete m_pHeadLine;
    m_pHeadLine = nullptr;
    delete m_pHeadPanel;
    m_pHeadPanel = new UWidget(this, -1, 0, 0, GetWidth(), static_cast<short>(height));
    m_pHeadPanel->SetTransparentToParent(true);
    m_pHeadPanel->SetForcePaintBackGround(true);
    const UString head = ImageOfKey("HeadButton_Normal_Key");
    m_pHeadPanel->SetPasteImgName(head.IsEmpty() ? nullptr : head.CStr(), STATE_MAX);
    UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    ZUF_ASSERT_MSG(factory != nullptr, "p_Factory");
    if (factory != nullptr)
    {
        m_pSelectAll = factory->CreateCheckBox(m_pHeadPanel, -1, 0, 0, GetWidth(), static_cast<short>(height));
        if (m_pSelectAll != nullptr)
        {
            m_pSelectAll->SetEnable(false);
        }
    }
    UString name;
    if (const UImage* image = SeparatorImage(name))
    {
        m_pHeadLine = new UWidget(m_pHeadPanel, -1, static_cast<short>(GetWidth() - image->Width()), 0,
                                  static_cast<short>(image->Width()), static_cast<short>(height));
        m_pHeadLine->SetPasteImgName(name.CStr(), STATE_MAX);
    }
    m_nHeadHeight = height;
}

void UViewSelectWidget::CreateButtonSpec(int headHeight, int itemHeight)
{
    delete m_pButtonSpecPanel;
    m_pButtonSpecPanel = nullptr;
    delete m_pClipPanel;
    m_pClipPanel = nullptr;
    m_ButtonSpec.clear();
    m_pAnchor = nullptr;
    m_nHeadHeight = headHeight;
    m_ItemHeight = itemHeight;
    if (itemHeight <= 0)
    {
        UException::Assert("item_height > 0", "", __FILE__, __LINE__);
        return;
    }
    m_pClipPanel = new UWidget(this, -1, 0, static_cast<short>(headHeight), GetWidth(),
                               static_cast<short>(GetHeight() - headHeight));
    m_pClipPanel->SetTransparentToParent(true);
    const int n = (GetHeight() - headHeight) / itemHeight;
    m_pButtonSpecPanel =
        new UWidget(m_pClipPanel, -1, 0, 0, GetWidth(), static_cast<short>((n + 2) * itemHeight));
    m_pButtonSpecPanel->SetTransparentToParent(true);
    UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    ZUF_ASSERT_MSG(factory != nullptr, "p_Factory");
    if (factory != nullptr)
    {
        for (int k = 0; k < n + 2; ++k)
        {
            UCheckBox* box = factory->CreateCheckBox(m_pButtonSpecPanel, -1, 0, static_cast<short>(k * itemHeight),
                                                     m_pClipPanel->GetWidth(), static_cast<short>(itemHeight));
            if (box != nullptr)
            {
                box->SetEnable(m_bEnabled);
                m_ButtonSpec.push_back(box);
            }
        }
    }
    HideAllButtons();
}

void UViewSelectWidget::HideAllButtons()
{
    for (UCheckBox* box : m_ButtonSpec)
    {
        if (box == nullptr)
        {
            UException::Assert("NULL != button", "", __FILE__, __LINE__);
            continue;
        }
        box->Hide();
        box->SetCanBeVisible(false);
    }
}

void UViewSelectWidget::UpdateButtonSpec(int firstItemOffsetY, const std::vector<bool>& spec)
{
    if (!(firstItemOffsetY < m_ItemHeight && firstItemOffsetY >= 0))
    {
        UException::Assert("first_item_offset_y < m_ItemHeight && first_item_offset_y >= 0", "", __FILE__,
                           __LINE__);
        return;
    }
    if (m_pButtonSpecPanel == nullptr)
    {
        UException::Assert("NULL != m_pButtonSpecPanel", "", __FILE__, __LINE__);
        return;
    }
    if (spec.size() > m_ButtonSpec.size())
    {
        UException::Assert("spec_vector.size() <= m_ButtonSpec.size()", "", __FILE__, __LINE__);
        return;
    }
    m_pButtonSpecPanel->SetPosiY(static_cast<short>(-firstItemOffsetY));
    HideAllButtons();
    for (size_t k = 0; k < spec.size(); ++k)
    {
        UCheckBox* box = m_ButtonSpec[k];
        box->SetChecked(spec[k]);
        box->SetCanBeVisible(true);
        box->Show();
    }
}

void UViewSelectWidget::SetAllChecked(bool checked)
{
    if (m_pSelectAll != nullptr)
    {
        m_pSelectAll->SetChecked(checked);
    }
}

void UViewSelectWidget::SetSelectable(bool selectable)
{
    if (selectable == m_bEnabled)
    {
        return;
    }
    if (m_pSelectAll != nullptr)
    {
        m_pSelectAll->SetEnable(selectable);
    }
    for (UCheckBox* box : m_ButtonSpec)
    {
        box->SetEnable(selectable);
    }
    m_bEnabled = selectable;
}

void UViewSelectWidget::SetMultiSelection(bool multi)
{
    if (multi == m_bMultiSelection)
    {
        return;
    }
    if (m_pSelectAll != nullptr)
    {
        m_pSelectAll->SetEnable(multi);
    }
    m_bMultiSelection = multi;
}

int UViewSelectWidget::FindButtonIndex(const UWidget* widget) const
{
    const auto at = std::find(m_ButtonSpec.begin(), m_ButtonSpec.end(), widget);
    return widget != nullptr && at != m_ButtonSpec.end() ? static_cast<int>(at - m_ButtonSpec.begin()) : -1;
}

void UViewSelectWidget::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr || mail->Message != MAIL_CHECK_TOGGLED)
    {
        UWidget::HandleChildMessage(mail);
        return;
    }
    const auto* sender = reinterpret_cast<const UWidget*>(static_cast<intptr_t>(mail->LParam));
    const bool checked = mail->WParam != 0;
    if (sender != nullptr && sender == m_pSelectAll)
    {
        RequestToParent(REQ_SELECT_ALL, 0, checked ? 1 : 0);
        return;
    }
    const int row = FindButtonIndex(sender);
    if (row >= 0)
    {
        RequestToParent(REQ_SELECT_ROW, static_cast<short>(checked ? 1 : 0), row);
    }
}

void UViewSelectWidget::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
    {
        return;
    }
    switch (request->Message)
    {
    case REQ_LB_DOWN: m_pAnchor = reinterpret_cast<UWidget*>(static_cast<intptr_t>(request->LParam)); return;
    case REQ_LB_UP: m_pAnchor = nullptr; return;
    case REQ_MOUSE_OVER_CHILD:
    {
        if (m_pAnchor == nullptr || !m_bMultiSelection)
        {
            return;
        }
        // Only row boxes take part: a drag from or over the select-all box
        // never names a row.
        const int from = FindButtonIndex(m_pAnchor);
        const int to = FindButtonIndex(reinterpret_cast<const UWidget*>(static_cast<intptr_t>(request->LParam)));
        if (from < 0 || to < 0)
        {
            return;
        }
        RequestToParent(REQ_SELECT_ALL, 0, 0);
        for (int row = std::min(from, to); row <= std::max(from, to); ++row)
        {
            RequestToParent(REQ_SELECT_ROW, 1, row);
        }
        return;
    }
    case REQ_GESTURE: OnTPGesture(reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(request->LParam))); return;
    default: UWidget::HandleChildRequest(request); return;
    }
}

void UViewSelectWidget::TPGesture(UMessage* msg)
{
    if (msg != nullptr)
    {
        OnTPGesture(reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)));
    }
}

void UViewSelectWidget::OnTPGesture(UGestureInfo* info)
{
    if (info == nullptr)
    {
        return;
    }
    if ((info->Flags & 1) != 0)
    {
        m_SwipeStart = UPoint(info->PrevX, info->PrevY);
        return;
    }
    m_SwipeEnd = UPoint(info->CurX, info->CurY);
    const int dy = std::abs(m_SwipeEnd.GetY() - m_SwipeStart.GetY());
    if ((info->Flags & 2) != 0)
    {
        if (dy > 1)
        {
            ToggleCrossedButtons();
        }
        m_SwipeStart = UPoint(0, 0);
        m_SwipeEnd = UPoint(0, 0);
        return;
    }
    if (dy < 9)
    {
        return;
    }
    ToggleCrossedButtons();
    // The next stretch starts one pixel past this one, so the last box
    // crossed is not toggled twice.
    const bool up = m_SwipeEnd.GetY() < m_SwipeStart.GetY();
    m_SwipeStart = UPoint(m_SwipeEnd.GetX(), static_cast<int16_t>(m_SwipeEnd.GetY() + (up ? -1 : 1)));
}

void UViewSelectWidget::ToggleCrossedButtons()
{
    if (!m_bEnabled)
    {
        return;
    }
    UDiscretePointConvertRegionSet crossed;
    crossed.AddPoint(m_SwipeStart, m_SwipeEnd);
    for (size_t k = 0; k < m_ButtonSpec.size(); ++k)
    {
        UCheckBox* box = m_ButtonSpec[k];
        if (box == nullptr || !box->GetCanBeVisible())
        {
            continue;
        }
        const URect& r = box->GetBoundRect();
        const int middle = r.Top() + r.Height() / 2;
        if (!crossed.CheckRegionHasUnite(URect(r.Left(), middle, r.Right(), middle + 1)))
        {
            continue;
        }
        box->SetChecked(!box->GetChecked());
        RequestToParent(REQ_SELECT_ROW, static_cast<short>(box->GetChecked() ? 1 : 0), static_cast<long long>(k));
    }
}

void UViewSelectWidget::Paint(UPainter* painter)
{
    UWidget::Paint(painter);
    UString name;
    const UImage* image = SeparatorImage(name);
    const bool anyShown = std::any_of(m_ButtonSpec.begin(), m_ButtonSpec.end(),
                                      [](UCheckBox* box) { return box != nullptr && box->GetCanBeVisible(); });
    if (painter == nullptr || image == nullptr || !anyShown)
    {
        return;
    }
    painter->Fanning(URect(GetWidth() - image->Width(), m_nHeadHeight, GetWidth(), GetHeight()), image);
}
