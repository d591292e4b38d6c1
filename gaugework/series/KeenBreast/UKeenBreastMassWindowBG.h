#pragma once

#include "GaugeworkExport.h"
#include "UMeasPresetPageTools.h"
#include "UWidget.h"

class UButton;
class UKeenBreastMassWindowPage1;
class UKeenBreastMassWindowPage2;
class UPanelCtrl;

// The feature area of the breast mass window: two feature pages shown one
// at a time, with Next and Previous. The pages' change requests (5540) go
// on to the window unchanged.
class GAUGEWORK_EXPORT UKeenBreastMassWindowBG : public UWidget
{
public:
    static constexpr int REQ_FINDING_CHANGED = 5540;
    static constexpr int MAIL_BUTTON_PRESSED = 16785412;

    // Builds the form; run only when set.
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UKeenBreastMassWindowBG(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UKeenBreastMassWindowBG() override;

    // Child mail goes to the handlers the form bound first.
    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;

    // Shows the page of the page index, the other hidden, and enables the
    // button that leads away from it.
    void ShowPage();
    // Bound by the form to the presses of Next and Previous: one page on
    // or back, no further than the last or the first.
    bool OnNext(UChildMessage* p_mail);
    bool OnPrevious(UChildMessage* p_mail);

    int GetPageIndex() const { return m_nPageIndex; }
    UKeenBreastMassWindowPage1* GetFirstPage() const { return m_pFirstPage; }
    UKeenBreastMassWindowPage2* GetSecondPage() const { return m_pSecondPage; }

    int m_nPageIndex = 0;
    UButton* m_pBtnNext = nullptr;
    UButton* m_pBtnPrevious = nullptr;
    UPanelCtrl* m_pBackground = nullptr;
    UKeenBreastMassWindowPage1* m_pFirstPage = nullptr;
    UKeenBreastMassWindowPage2* m_pSecondPage = nullptr;

private:
    // The window's form gives the area its child-mail queue.
    friend class UKeenBreastMassWindow_UIBuilder;
};
