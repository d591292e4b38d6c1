#pragma once

#include "UAbstractPage.h"
#include "ZufGuiExport.h"

#include <vector>

// The base of a page of the touch-panel add panel, the list of controls
// that may be added; the derived pages build their buttons in Construct.
// Its two lists (the second holds the page's buttons) do not own what they
// point at.
class ZUF_GUI_EXPORT UTouchpadEditAddPageBase : public UAbstractPage
{
public:
    static constexpr int kType = 51;

    explicit UTouchpadEditAddPageBase(int id);
    ~UTouchpadEditAddPageBase() override;
    UTouchpadEditAddPageBase(const UTouchpadEditAddPageBase&) = delete;
    UTouchpadEditAddPageBase& operator=(const UTouchpadEditAddPageBase&) = delete;

    int GetType() const override;
    void Construct() override;

    // The place among the page's buttons of the first one with the object
    // id; -1 when none has it.
    int InquiryButtonIndex(int id) const;

protected:
    std::vector<UObject*>& Objects() { return m_Objects; }
    std::vector<UObject*>& Buttons() { return m_Buttons; }

private:
    std::vector<UObject*> m_Objects;
    std::vector<UObject*> m_Buttons;
};
