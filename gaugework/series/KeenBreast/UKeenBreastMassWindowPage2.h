#pragma once

#include "GaugeworkExport.h"
#include "UMeasPresetPageTools.h"
#include "UWidget.h"

class UCmdTouchPadButton;
class UComboBox;
class UKeenBreastMassComboBox;
class ULabel;

// The second feature page of the breast mass window: the associated
// features (three buttons), skin changes, vascularity and elasticity. Every
// change of one of its combo boxes goes up as request 5540 with the chosen
// row and the item code of the finding that combo box shows.
class GAUGEWORK_EXPORT UKeenBreastMassWindowPage2 : public UWidget
{
public:
    static constexpr int REQ_FINDING_CHANGED = 5540;
    static constexpr int MAIL_SELECTION_CHANGED = 16785420;

    // Builds the form; run only when set.
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UKeenBreastMassWindowPage2(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UKeenBreastMassWindowPage2() override;

    // Child mail goes to the handlers the form bound first.
    void HandleChildMessage(UChildMessage* p_mail) override;
    // The form binds it to the selection changes of the three combo boxes;
    // false for other mail or another sender.
    bool OnComboSelChanged(UChildMessage* p_mail);

    UWidget* m_pBgWidget = nullptr;
    UWidget* m_pAnalyzeArea = nullptr;
    ULabel* m_pLabelAssociatedFeatures = nullptr;
    UCmdTouchPadButton* m_pBtnArchitectural = nullptr;
    UCmdTouchPadButton* m_pBtnDuctChanges = nullptr;
    UCmdTouchPadButton* m_pBtnEdema = nullptr;
    ULabel* m_pLabelSkinChanges = nullptr;
    UKeenBreastMassComboBox* m_pComboSkinChanges = nullptr;
    ULabel* m_pLabelVascularity = nullptr;
    UComboBox* m_pComboVascularity = nullptr;
    ULabel* m_pLabelElasticity = nullptr;
    UComboBox* m_pComboElasticity = nullptr;

private:
    // The feature area's form gives each page its child-mail queue.
    friend class UKeenBreastMassWindowBG_UIBuilder;
};
