/*
 * Runs the dialog that edits a study's name and measure sequence. The view hook supplies the
 * widgets during construction, after which the constructor fills them from the study definition.
 * OK validates the text and either closes the dialog or shows a refusal and keeps it open. The
 * opener then reads the name and the sequence through the getters.
 */
#include "UMeasStudyPropertyDlg.h"

#include "NLSTranslate.h"
#include "UBaseMeasOpDef.h"
#include "UComboBox.h"
#include "UEditText.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "USelectionPromptManager.h"
#include "UStrConvertor.h"

#include <algorithm>

UMeasPresetPageTools::ViewCreator UMeasStudyPropertyDlg::m_pViewCreator = nullptr;

namespace
{
// The text is a translation key; the value travels as the combo row's data, so the row order
// carries no meaning of its own.
struct SequenceEntry
{
    const char* szText;
    int32_t nValue;
};
constexpr SequenceEntry kSequenceEntries[] = {{"None", 1}, {"Repeat", 2}, {"Next#02", 3}};
} // namespace

// The list of names is kept as a pointer and read again on OK, so it must outlive the dialog. It
// may be null, and then no duplicate is looked for.
UMeasStudyPropertyDlg::UMeasStudyPropertyDlg(UObject* p_parent, int32_t n_study_id,
                                             const std::vector<std::string>* p_names)
    : UBaseDialog(p_parent, 0, 600, 400, 450, 270, nullptr, true), m_nStudyId(n_study_id), m_pNames(p_names)
{
    // Has to come first, as the code below fills the widgets that the hook sets through
    // SetWidgets.
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UMeasStudyPropertyDlg");
    UBaseMeasOpDef* p_study = UMeasDefManagerEx::GetInstance()->GetOpItemById(m_nStudyId);
    if (p_study == nullptr)
        UException::Assert("pStudyDef", "", __FILE__, __LINE__);
    if (m_pNameEdit != nullptr && p_study != nullptr)
    {
        m_pNameEdit->SetCaption(p_study->GetFullName().c_str());
        // A study with a context id above 0 shows its name but does not let it be edited.
        if (p_study->GetContextId() > 0)
            m_pNameEdit->SetEnable(false);
    }
    if (m_pSequence == nullptr)
        return;
    // -1 matches no entry, so an unknown study or value leaves the starting choice of 0. A
    // parameter of 2 selects the row at which "Repeat" was inserted.
    const int32_t n_value = p_study != nullptr ? p_study->getParameter(kSequenceParam) : -1;
    int n_select = 0;
    for (const SequenceEntry& entry : kSequenceEntries)
    {
        const int n_at = m_pSequence->InsertString(NLSTranslate(const_cast<char*>(entry.szText)), -1, entry.nValue);
        if (entry.nValue == n_value)
            n_select = n_at;
    }
    m_pSequence->SetCurSel(n_select);
}

UMeasStudyPropertyDlg::~UMeasStudyPropertyDlg() = default;

void UMeasStudyPropertyDlg::SetWidgets(UEditText* p_name_edit, UComboBox* p_sequence)
{
    m_pNameEdit = p_name_edit;
    m_pSequence = p_sequence;
}

std::string UMeasStudyPropertyDlg::GetStudyName() const
{
    const char* sz_text = m_pNameEdit != nullptr ? m_pNameEdit->GetCaption() : nullptr;
    return sz_text != nullptr ? sz_text : "";
}

int32_t UMeasStudyPropertyDlg::GetMeasSequence() const
{
    if (m_pSequence == nullptr || m_pSequence->GetCurSel() < 0)
        return kSequenceEntries[0].nValue;
    // Reads the row's stored value, not its index: the row inserted for "Next#02" answers 3.
    return static_cast<int32_t>(m_pSequence->GetData(m_pSequence->GetCurSel()));
}

// The answer is an untranslated key; ShowRefusal translates it. The comparison is exact, so
// "Heart" is accepted beside "heart".
const char* UMeasStudyPropertyDlg::CheckNewName(const char* sz_name, const std::vector<std::string>* p_names)
{
    if (sz_name == nullptr || UStrConvertor::IsBlankString(sz_name))
        return "Please input study name!";
    if (p_names != nullptr && std::find(p_names->begin(), p_names->end(), sz_name) != p_names->end())
        return "This user-defined study name exists!";
    return nullptr;
}

void UMeasStudyPropertyDlg::ShowRefusal(const char* sz_message)
{
    ZufMessageBox(NLSTranslate(const_cast<char*>(sz_message)), NLSTranslate(const_cast<char*>("Warning")));
}

bool UMeasStudyPropertyDlg::OnOKButton(UChildMessage*)
{
    UBaseMeasOpDef* p_study = UMeasDefManagerEx::GetInstance()->GetOpItemById(m_nStudyId);
    const std::string str_name = GetStudyName();
    // An unchanged name is accepted before the check, because the study's own name may be in the
    // list and would then be refused as a duplicate.
    if (p_study != nullptr && str_name == p_study->GetFullName())
    {
        OnOK();
        return true;
    }
    // The dialog stays open and the focus returns to the edit, so the user can correct the name.
    if (const char* sz_refusal = CheckNewName(str_name.c_str(), m_pNames))
    {
        ShowRefusal(sz_refusal);
        if (m_pNameEdit != nullptr)
            m_pNameEdit->RequestToBeFocus();
        return true;
    }
    OnOK();
    return true;
}

bool UMeasStudyPropertyDlg::OnCancelButton(UChildMessage*)
{
    OnCancel();
    return true;
}
