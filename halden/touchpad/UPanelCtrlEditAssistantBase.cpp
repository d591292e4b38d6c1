/*
 * Forwards page editing to one replaceable page assistant that this object owns. The forwarding
 * methods first ask HasPageAssistant, which asserts when none is set. If execution continues after
 * that, they do nothing or return null, an empty type or an empty region.
 */
#include "UPanelCtrlEditAssistantBase.h"

#include "UAbstractPageEditAssistant.h"
#include "UException.h"

UPanelCtrlEditAssistantBase::~UPanelCtrlEditAssistantBase()
{
    delete m_pPageEditAssistant;
    m_pPageEditAssistant = nullptr;
}

// Takes ownership of the assistant. Passing null deletes the current one and leaves none.
void UPanelCtrlEditAssistantBase::SetPageEditAssistant(UAbstractPageEditAssistant* assistant)
{
    // Setting the same assistant again must not reach the delete, which would leave the member
    // pointing at a destroyed object.
    if (assistant == m_pPageEditAssistant)
        return;
    delete m_pPageEditAssistant;
    m_pPageEditAssistant = assistant;
}

bool UPanelCtrlEditAssistantBase::HasPageAssistant() const
{
    if (m_pPageEditAssistant == nullptr)
        UException::Assert("NULL != m_pPageEditAssistant", "", __FILE__, __LINE__);
    return m_pPageEditAssistant != nullptr;
}

void UPanelCtrlEditAssistantBase::GenerateBlankAreaWidget(UGraphObject* page)
{
    if (HasPageAssistant())
        m_pPageEditAssistant->GenerateBlankAreaWidget(page);
}

UWidget* UPanelCtrlEditAssistantBase::CreatBlankAreaWidget(UGraphObject* parent, int id, int x, int y, int width,
                                                           int height)
{
    // Null comes back without an assistant, so callers must be ready for it.
    return HasPageAssistant() ? m_pPageEditAssistant->CreatBlankAreaWidget(parent, id, x, y, width, height) : nullptr;
}

UString UPanelCtrlEditAssistantBase::GetBlankAreaWidgetType()
{
    return HasPageAssistant() ? m_pPageEditAssistant->GetBlankAreaWidgetType() : UString("");
}

void UPanelCtrlEditAssistantBase::ClearNeedlessBlankWidget(UWidget* page)
{
    if (HasPageAssistant())
        m_pPageEditAssistant->ClearNeedlessBlankWidget(page);
}

URegion UPanelCtrlEditAssistantBase::GetBlankAreaRegion(UWidget* page)
{
    return HasPageAssistant() ? m_pPageEditAssistant->GetBlankAreaRegion(page) : URegion();
}

UWidget* UPanelCtrlEditAssistantBase::CreatSubstituteWidget(UNewWidgetInfo& description, UGraphObject* parent)
{
    return HasPageAssistant() ? m_pPageEditAssistant->CreatSubstituteWidget(description, parent) : nullptr;
}
