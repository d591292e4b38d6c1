/*
 * Switches between named panels in a stacked layout and tells them when they are left or entered.
 * The name map finds the panel, the layout shows it, and the stored current name decides which
 * notices are due.
 */
#include "UVaveCentreWidgetMng.h"

#include "UVaveCentreWidgetBase.h"

#include <QStackedLayout>

namespace
{
const std::string kBasic = "Basic";
const std::string kAdvanced = "Advanced";
} // namespace

UVaveCentreWidgetMng::UVaveCentreWidgetMng(QWidget* parent) : QWidget(parent), m_pLayout(new QStackedLayout(this))
{
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    setLayout(m_pLayout);
}

UVaveCentreWidgetMng::~UVaveCentreWidgetMng() = default;

void UVaveCentreWidgetMng::AddWidget(const std::string& name, UVaveCentreWidgetBase* widget)
{
    if (widget == nullptr)
        return;
    m_pLayout->addWidget(widget);
    m_mapWidgets[name] = widget;
}

UVaveCentreWidgetBase* UVaveCentreWidgetMng::Find(const std::string& name) const
{
    const auto found = m_mapWidgets.find(name);
    return found != m_mapWidgets.end() ? found->second : nullptr;
}

UVaveCentreWidgetBase* UVaveCentreWidgetMng::GetCurrentWidget() const
{
    return Find(m_strCurrentName);
}

void UVaveCentreWidgetMng::SetCurrentWidget(const std::string& name, bool b_NeedCalc)
{
    const bool crossing =
        (m_strCurrentName == kAdvanced && name == kBasic) || (m_strCurrentName == kBasic && name == kAdvanced);
    if (crossing)
        if (UVaveCentreWidgetBase* left = GetCurrentWidget())
            left->LeaveWidget();
    const std::string old = m_strCurrentName;
    // The name is stored before EnterWidget runs, so a panel asking for the current widget from
    // there finds itself. An unknown name is stored too: the page shown stays, but
    // GetCurrentWidget then gives null.
    m_strCurrentName = name;
    UVaveCentreWidgetBase* entered = Find(name);
    if (entered != nullptr)
        m_pLayout->setCurrentWidget(entered);
    // Choosing "Basic" while it is shown enters it again without a LeaveWidget, so its EnterWidget
    // has to bear repetition.
    if (entered != nullptr && (name == kBasic || (old == kBasic && name == kAdvanced)))
        entered->EnterWidget(b_NeedCalc);
}
