#include "UBitPatternObserver.h"

#include "UBitPatternExport.h"
#include "UBitPtnGroup.h"
#include "UInGroupPtn.h"
#include "UOutliner.h"

UBitPatternObserver::UBitPatternObserver(UBitPattern* p_pattern)
    : m_pPattern(p_pattern), m_pExport(std::make_unique<UBitPatternExport>(p_pattern))
{
}

UBitPatternObserver::~UBitPatternObserver() = default;

void UBitPatternObserver::Update(const UOutliner& drawer)
{
    if (m_pPattern == nullptr)
        return;
    auto* p_piece = dynamic_cast<UInGroupPtn*>(m_pPattern);
    UBitPtnGroup* p_group = p_piece != nullptr ? p_piece->Group() : nullptr;
    if (p_group != nullptr)
        p_group->SetPenColor(drawer.GetColor());
    else
        m_pPattern->SetPenColor(drawer.GetColor());
    // The pattern is taken off the screen while it is drawn again, and
    // shown whole afterwards: dots pushed into a shown pattern of a group
    // reach the screen only where its exposure was last worked out.
    if (m_pPattern->IsVisible())
        m_pPattern->Hide();
    m_pExport->Clear();
    m_pExport->Start();
    drawer.DrawMarks(m_pExport.get());
    m_pExport->Finish();
    m_pPattern->Show();
}
