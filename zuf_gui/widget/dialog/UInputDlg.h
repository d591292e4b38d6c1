#pragma once

#include "UBaseDialog.h"
#include "UString.h"
#include "ZufGuiExport.h"

class UButton;
class UEditCtrlVerifier;
class UEditText;
class ULabel;

// Asks for one line of text: a label, an edit field and OK and Cancel. OK
// is enabled exactly while the field's verifier accepts its text; with the
// password flag the field shows '*' for every character.
class ZUF_GUI_EXPORT UInputDlg : public UBaseDialog
{
public:
    // The edit field takes the verifier (null: any text).
    UInputDlg(UObject* parent, int id, short x, short y, bool password, UEditCtrlVerifier* verifier);
    ~UInputDlg() override;

    // Widens the dialog for a longer label when the screen allows.
    void SetLabel(const char* text);
    void SetString(const char* text);
    void SetValue(int value);
    void SetValue(float value, int decimals);
    const char* GetString();
    // False when the text is not a whole number (or not a number).
    bool GetValue(int* value) override;
    bool GetValue(float* value) override;
    void SetTextLimit(short bytes);
    // Room for n characters of the system font.
    void SetTextWidth(int characters);
    // A change of the field refreshes OK.
    void HandleChildMessage(UChildMessage* mail) override;

    ULabel* GetLabel() const { return m_pLabel; }
    UEditText* GetEdit() const { return m_pEdit; }
    UButton* GetOkButton() const { return m_pOk; }
    UButton* GetCancelButton() const { return m_pCancel; }

protected:
    // OK enabled exactly when the field's data is valid.
    void CheckValid();

private:
    ULabel* m_pLabel = nullptr;
    UEditText* m_pEdit = nullptr;
    UButton* m_pOk = nullptr;
    UButton* m_pCancel = nullptr;
};
