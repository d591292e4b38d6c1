#include "UResultRow.h"

#include "UAssignRequest.h"

#include "UColorChangableWidget.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasOptionManager.h"
#include "UResultWindowMessages.h"
#include "UResultWindowStyle.h"

#include <cstdlib>
#include <cstring>

namespace
{
UColorChangableWidget* MakeLabel(UObject* p_parent, int n_row_height, UTextHAlign e_align)
{
    auto* p_label = new UColorChangableWidget(p_parent, -1, 0, 1, 0, static_cast<short>(n_row_height - 1));
    p_label->SetBorderStyle(static_cast<UBorderStyle>(0), 1);
    p_label->SetMouseTransparent(true);
    p_label->SetFgColor(UResultWindowStyle::InactiveColor());
    UResultWindowStyle::ApplyFont(p_label);
    p_label->SetTextAlign(e_align, static_cast<UTextVAlign>(0));
    return p_label;
}

short TextWidth(UColorChangableWidget* p_label)
{
    const char* sz_caption = p_label->GetCaption();
    if (sz_caption == nullptr || *sz_caption == '\0')
        return 0;
    return static_cast<short>(p_label->CaptionWidth());
}
} // namespace

UResultRow::UResultRow(UObject* p_parent, short x, const char* sz_key)
    : UDockWidget(p_parent, -1, x, 0, 0, static_cast<short>(UResultWindowStyle::RowHeight())),
      m_strKey(sz_key != nullptr ? sz_key : "")
{
    SetBorderStyle(static_cast<UBorderStyle>(3), 1);
    const int n_row_height = UResultWindowStyle::RowHeight();
    m_pNameLabel = MakeLabel(this, n_row_height, static_cast<UTextHAlign>(0));
    m_pValueLabel = MakeLabel(this, n_row_height, static_cast<UTextHAlign>(2));
}

UResultRow::~UResultRow() = default;

int UResultRow::GetType() const
{
    return UResultWindowStyle::ExternalWidgetType(RESULT_WINDOW_ROW);
}

int UResultRow::GetItemId() const
{
    const size_t n_at = m_strKey.find('_');
    return n_at == std::string::npos ? 0 : std::atoi(m_strKey.c_str() + n_at + 1);
}

void UResultRow::SetBgColor(unsigned n_colour)
{
    UDockWidget::SetBgColor(n_colour);
    m_pNameLabel->SetBgColor(n_colour);
    m_pValueLabel->SetBgColor(n_colour);
}

void UResultRow::UpdateWidget()
{
    const int n_row_height = UResultWindowStyle::RowHeight();
    UResultWindowStyle::ApplyFont(m_pNameLabel);
    UResultWindowStyle::ApplyFont(m_pValueLabel);
    m_pNameLabel->SetWidth(static_cast<short>(m_nNameWidth + 16));
    m_pValueLabel->SetWidth(static_cast<short>(m_nValueWidth + 16));
    m_pNameLabel->SetHeight(static_cast<short>(n_row_height));
    m_pValueLabel->SetHeight(static_cast<short>(n_row_height));
    m_pValueLabel->SetPosi(static_cast<short>(GetWidth() - m_pValueLabel->GetWidth() - 5), 1);
}

short UResultRow::GetMaxWidth()
{
    m_nNameWidth = TextWidth(m_pNameLabel);
    m_nValueWidth = TextWidth(m_pValueLabel);
    const char* sz_value = m_pValueLabel->GetCaption();
    if (sz_value == nullptr || *sz_value == '\0')
        return static_cast<short>(m_nNameWidth + 32);
    return static_cast<short>(m_nNameWidth + m_nValueWidth + 32);
}

short UResultRow::GetMaxHeight()
{
    return static_cast<short>(UResultWindowStyle::RowHeight());
}

void UResultRow::Active()
{
    m_pNameLabel->SetFgColor(UResultWindowStyle::ActiveColor());
    m_pValueLabel->SetFgColor(UResultWindowStyle::ActiveColor());
}

void UResultRow::Restory()
{
    m_pNameLabel->SetFgColor(UResultWindowStyle::InactiveColor());
    m_pValueLabel->SetFgColor(UResultWindowStyle::InactiveColor());
}

UAssignedResultRow::UAssignedResultRow(UObject* p_parent, short x, const char* sz_key)
    : UResultRow(p_parent, x, sz_key)
{
    RequestToParent(UResultWindowMessages::s_nReqSetGroupColour, 0,
                    static_cast<long long>(UResultWindowStyle::InactiveColor()));
}

bool UAssignedResultRow::MayLight()
{
    if (RequestToParent(UResultWindowMessages::s_nReqAssignEnabled, 0, 0) < 1)
        return false;
    if (RequestToParent(UResultWindowMessages::s_nReqCanAssign, 0, 1) == 0)
        return false;
    if (RequestToParent(UResultWindowMessages::s_nReqCanAssign, 0, 0) == 0)
        return false;
    return UMeasOptionManager::GetInstance()->IsAnyAppRegionUsable();
}

void UAssignedResultRow::OnMouseIn(UMessage* /*p_msg*/)
{
    if (!MayLight())
        return;
    RequestToParent(UResultWindowMessages::s_nReqSetGroupColour, 0,
                    static_cast<long long>(UResultWindowStyle::ActiveColor()));
    RequestToParent(UResultWindowMessages::s_nReqRulerColour, 0, 0);
    PopToTop();
}

void UAssignedResultRow::OnMouseOut()
{
    if (!MayLight())
        return;
    RequestToParent(UResultWindowMessages::s_nReqSetGroupColour, 0,
                    static_cast<long long>(UResultWindowStyle::InactiveColor()));
    RequestToParent(UResultWindowMessages::s_nReqRulerColour, 0, 1);
}

void UAssignedResultRow::MouseLBDown(UMessage* /*p_msg*/)
{
    // A press on a row goes no further.
}

void UAssignedResultRow::MouseLBUp(UMessage* /*p_msg*/)
{
    // A row that lights may have its group's results assigned: the list
    // opens level with the row; the window adds its own left edge and width.
    if (!MayLight())
        return;
    UAssignRequest request;
    request.nY = GetPosi()->GetY();
    request.nHeight = GetHeight();
    RequestToParent(UResultWindowMessages::s_nReqOpenAssignList, 0,
                    static_cast<long long>(reinterpret_cast<intptr_t>(&request)));
}

void UAssignedResultRow::SetFgColor(unsigned n_colour)
{
    UDockWidget::SetFgColor(n_colour);
    m_pNameLabel->SetFgColor(n_colour);
    m_pValueLabel->SetFgColor(n_colour);
}
