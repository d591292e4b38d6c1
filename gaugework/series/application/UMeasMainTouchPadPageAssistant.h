#pragma once

#include "GaugeworkExport.h"
#include "UAbstractTouchPadPagesAssistant.h"

#include <cstdint>
#include <vector>

class UMeasTouchWidget;

// The pages-manager assistant of the main measurement page: one page, the
// measurement touch widget, under a tab without caption.
class GAUGEWORK_EXPORT UMeasMainTouchPadPageAssistant : public UAbstractTouchPadPagesAssistant
{
public:
    UMeasMainTouchPadPageAssistant() = default;
    ~UMeasMainTouchPadPageAssistant() override;
    UMeasMainTouchPadPageAssistant(const UMeasMainTouchPadPageAssistant&) = delete;
    UMeasMainTouchPadPageAssistant& operator=(const UMeasMainTouchPadPageAssistant&) = delete;

    // "Meas".
    UString GetAssistantInformation() override;

    // The page of this assistant's pages; null while it has ended. The
    // pages manager frees it with the page list.
    UMeasTouchWidget* GetPageWidget() const { return m_pPageWidget; }
    int32_t GetTargetTabFuncId() const { return m_nTargetTabFuncId; }
    // 0: none; otherwise the page whose tab has the function id is the one
    // shown.
    void SetTargetTabFuncId(int32_t func_id) { m_nTargetTabFuncId = func_id; }

protected:
    // The page list goes (and the page with it); then a normal priority.
    void OnEnterEndState() override;
    void CreatePages(std::vector<UPageAndTabItem>& pages) override;
    UPageAndTabItem* GetActivePage() override;

private:
    int32_t m_nTargetTabFuncId = 0;
    UMeasTouchWidget* m_pPageWidget = nullptr;
};
