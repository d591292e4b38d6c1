#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UButton;
class UCtrlAbstractFactory;
class UGraphObject;
class UKeenBreastMassWindowBG;
class UKeenBreastMassWindowPage1;
class UKeenBreastMassWindowPage2;
class UPanelCtrl;

// The form of the feature area of the breast mass window
// (UKeenBreastMassWindowBG): its background panel, the Next and Previous
// buttons bound to the area, and the two feature pages, each a form of its
// own with its own child-mail queue.
class GAUGEWORK_EXPORT UKeenBreastMassWindowBG_UIBuilder : public UUIBuilder
{
public:
    static constexpr short s_nWidth = 320;
    static constexpr short s_nHeight = 575;
    using Layout = void (*)(UKeenBreastMassWindowBG_UIBuilder* p_builder);

    UKeenBreastMassWindowBG_UIBuilder();

    // The view creator: builds the form into a UKeenBreastMassWindowBG
    // (anything else is reported and left alone), which owns the builder.
    static void Create(UGraphObject* p_owner);

    // The form has no pages of a page control and binds no buddies.
    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    UKeenBreastMassWindowBG* m_pForm;
    // In creation order.
    UPanelCtrl* m_pBackGround;
    UButton* m_pBtnNext;
    UButton* m_pBtnPrevious;
    UKeenBreastMassWindowPage1* m_pFirstPage;
    UKeenBreastMassWindowPage2* m_pSecondPage;
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UKeenBreastMassWindowBG_UIBuilder* p_builder);
    void Wire();
};
