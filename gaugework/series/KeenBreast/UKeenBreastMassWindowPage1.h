#pragma once

#include "GaugeworkExport.h"
#include "UMeasPresetPageTools.h"
#include "UWidget.h"

class UComboBox;
class UKeenBreastMassComboBox;
class ULabel;

// The first feature page of the breast mass window: shape, orientation,
// margin, echo pattern, posterior features and calcifications. Every
// change of one of its combo boxes goes up as request 5540 with the chosen
// row and the item code of the finding that combo box shows.
class GAUGEWORK_EXPORT UKeenBreastMassWindowPage1 : public UWidget
{
public:
    static constexpr int REQ_FINDING_CHANGED = 5540;
    static constexpr int MAIL_SELECTION_CHANGED = 16785420;

    // Builds the form; run only when set.
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UKeenBreastMassWindowPage1(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UKeenBreastMassWindowPage1() override;

    // Child mail goes to the handlers the form bound first.
    void HandleChildMessage(UChildMessage* p_mail) override;
    // The form binds it to the selection changes of the six combo boxes;
    // false for other mail or another sender.
    bool OnComboSelChanged(UChildMessage* p_mail);

    UWidget* m_pBgWidget = nullptr;
    UWidget* m_pAnalyzeArea = nullptr;
    ULabel* m_pLabelShape = nullptr;
    UComboBox* m_pComboShape = nullptr;
    ULabel* m_pLabelOrientation = nullptr;
    UComboBox* m_pComboOrientation = nullptr;
    ULabel* m_pLabelMargin = nullptr;
    UKeenBreastMassComboBox* m_pComboMargin = nullptr;
    ULabel* m_pLabelEchoPattern = nullptr;
    UComboBox* m_pComboEchoPattern = nullptr;
    ULabel* m_pLabelPosteriorFeatures = nullptr;
    UComboBox* m_pComboPosteriorFeatures = nullptr;
    ULabel* m_pLabelCalcifications = nullptr;
    UKeenBreastMassComboBox* m_pComboCalcifications = nullptr;

private:
    // The feature area's form gives each page its child-mail queue.
    friend class UKeenBreastMassWindowBG_UIBuilder;
};
