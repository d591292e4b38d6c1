#pragma once

#include "UBaseDialog.h"
#include "ZufGuiExport.h"

class UButton;
class UDateEditCtrl;
class UGraphObject;
class ULabel;
class UTimeEditCtrl;

// The modal dialog in which the user sets the system date and time. Its
// layout comes from a view creator that the program installs: the creator
// makes the OK and Cancel buttons, the two hint labels and the two areas
// and hands them to the dialog; the dialog fills the areas with a date and
// a time editor. OK sets the system clock from the editors and publishes
// the time it replaced.
//
// Without a view creator the dialog cannot be laid out: it is reported,
// stays unbuilt and refuses to run.
class ZUF_GUI_EXPORT UDateAndTimeModifyDialog : public UBaseDialog
{
public:
    using ViewCreator = void (*)(UGraphObject* dialog);
    // Set by the program before the first dialog is built.
    static ViewCreator m_pViewCreator;

    static constexpr int MSG_SET_DATE_TIME = 0x1000030;
    static constexpr short SET_DATE_TIME_REQUEST = 15;

    UDateAndTimeModifyDialog();
    ~UDateAndTimeModifyDialog() override;

    // RTN_ID_CANCEL at once, showing nothing, when the dialog is unbuilt.
    unsigned long DoModal() override;
    // Sets the system date and time from the editors (the current ones for
    // what an editor cannot read), publishes the replaced value (0x1000030,
    // wParam 0) and ends the dialog.
    void OnOK() override;

    bool IsBuilt() const { return m_bBuilt; }
    UDateEditCtrl* GetDateEdit() const { return m_pDateEdit; }
    UTimeEditCtrl* GetTimeEdit() const { return m_pTimeEdit; }

    // For the view creator: the widgets it made, children of the dialog.
    void SetOKButton(UButton* button) { m_pOKBtn = button; }
    void SetCancelButton(UButton* button) { m_pCancelBtn = button; }
    void SetDateHintLabel(ULabel* label) { m_pDateHint = label; }
    void SetTimeHintLabel(ULabel* label) { m_pTimeHint = label; }
    void SetDateArea(UWidget* area) { m_pDateArea = area; }
    void SetTimeArea(UWidget* area) { m_pTimeArea = area; }
    UButton* GetOKButton() const { return m_pOKBtn; }
    UButton* GetCancelButton() const { return m_pCancelBtn; }
    ULabel* GetDateHintLabel() const { return m_pDateHint; }
    ULabel* GetTimeHintLabel() const { return m_pTimeHint; }

    // The date hint for a short date format code; empty for an unknown one.
    static const char* DateHint(int format);

protected:
    // Fills the hints and the areas.
    void Init();

private:
    UDateEditCtrl* m_pDateEdit = nullptr;
    UTimeEditCtrl* m_pTimeEdit = nullptr;
    UButton* m_pOKBtn = nullptr;
    UButton* m_pCancelBtn = nullptr;
    ULabel* m_pDateHint = nullptr;
    ULabel* m_pTimeHint = nullptr;
    UWidget* m_pDateArea = nullptr;
    UWidget* m_pTimeArea = nullptr;
    bool m_bBuilt = false;
};
