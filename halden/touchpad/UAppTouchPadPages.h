#pragma once

#include "HaldenExport.h"
#include "UAbstractPage.h"
#include "USpinKeyListener.h"

#include <cstdint>
#include <vector>

class UGraphObject;

// A page of a page control that holds several application pages and shows
// one at a time; each page's next and previous buttons switch them. The
// subclass builds the pages into m_AppPageList; they belong to the object
// tree, not to this class.
class HALDEN_EXPORT UAppTouchPadPages : public UAbstractPage, public USpinKeyListener
{
public:
    static constexpr int next_button_id = 33282;
    static constexpr int prev_button_id = 33281;
    // A click request of a child (lParam: the child).
    static constexpr int REQ_CLICKED = 0x1002007;

    explicit UAppTouchPadPages(int id);

    void HandleChildRequest(UChildMessage* request) override;

    // --- appended, in this order ------------------------------------------------
    virtual void OnButtonNext();
    virtual void OnButtonPrevious();
    virtual void UpdateNextButtonState();

    // The current page shown and allowed to show; the others hidden.
    void ShowCurrentPage();
    int GetCurrentPage() const { return m_nCurrentPage; }

protected:
    std::vector<UGraphObject*> m_AppPageList;
    int32_t m_nCurrentPage = 0;
};
