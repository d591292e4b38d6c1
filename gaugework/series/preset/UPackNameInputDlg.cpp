/*
 * Checks the typed name when OK is pressed and lets the base dialog finish only if the name
 * passes.
 */
#include "UPackNameInputDlg.h"

#include "UEditText.h"
#include "UPresetModelUtil.h"
#include "USelectionPromptManager.h"
#include "UStrConvertor.h"

#include <algorithm>

// Keeps only the pointer, so the caller's list must outlive the dialog; null turns the duplicate
// check off.
UPackNameInputDlg::UPackNameInputDlg(UObject* p_parent, short n_x, short n_y, const std::vector<std::string>* p_names)
    : UInputDlg(p_parent, 0, n_x, n_y, false, nullptr), m_pNames(p_names)
{
}

void UPackNameInputDlg::OnOK()
{
    const char* sz_text = GetString();
    const std::string str_name = sz_text != nullptr ? sz_text : "";
    const char* sz_refusal = nullptr;
    // The comparison is exact: "Abc" is accepted beside "abc".
    if (UStrConvertor::IsBlankString(str_name.c_str()))
        sz_refusal = "Please input measure package name!";
    else if (m_pNames != nullptr && std::find(m_pNames->begin(), m_pNames->end(), str_name) != m_pNames->end())
        sz_refusal = "The Package Already Exist";
    if (sz_refusal == nullptr)
    {
        UInputDlg::OnOK();
        return;
    }
    // The base OnOK is not reached from here, so the dialog is not accepted.
    const std::string str_text = UPresetModelUtil::Translate(sz_refusal);
    const std::string str_title = UPresetModelUtil::Translate("Warning");
    ZufMessageBox(str_text.c_str(), str_title.c_str());
    if (UEditText* p_edit = GetEdit())
        p_edit->RequestToBeFocus();
}
