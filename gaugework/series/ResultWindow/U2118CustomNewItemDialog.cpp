#include "U2118CustomNewItemDialog.h"

#include "NLSTranslate.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UCustomCreateItemData.h"
#include "UCustomNewItemProcessor.h"
#include "UEditText.h"
#include "UException.h"
#include "UMatchHelperWrapper.h"
#include "UMeasDefManagerEx.h"
#include "USelectionPromptManager.h"
#include "UWidget.h"

#include <string>
#include <vector>

UMeasPresetPageTools::ViewCreator U2118CustomNewItemDialog::m_pViewCreator = nullptr;

namespace
{
const char* Translated(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }
} // namespace

U2118CustomNewItemDialog::U2118CustomNewItemDialog(UObject* p_parent, int n_id, short x, short y, short w, short h,
                                                   UCustomCreateItemData* p_data)
    : UCustomNewItemDialog(p_parent, n_id, x, y, w, h, p_data), m_pItemData(p_data)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "U2118CustomNewItemDialog");
    FocusName();
}

U2118CustomNewItemDialog::~U2118CustomNewItemDialog() = default;

void U2118CustomNewItemDialog::SetWidgets(UWidget* p_ok, UWidget* p_cancel, UEditText* p_name)
{
    m_pOkButton = p_ok;
    m_pCancelButton = p_cancel;
    m_pNameEdit = p_name;
}

UString U2118CustomNewItemDialog::TrimmedName() const
{
    if (m_pNameEdit == nullptr)
        return UString();
    const char* sz_text = m_pNameEdit->GetCaption();
    UString str_name(sz_text != nullptr ? sz_text : "");
    str_name.Trim();
    return str_name;
}

const char* U2118CustomNewItemDialog::GetName()
{
    m_strName = TrimmedName();
    return m_strName.CStr();
}

void U2118CustomNewItemDialog::GetDicomInfo(std::map<int, int>& map_info)
{
    map_info.clear();
    map_info.insert(m_mapDicomInfo.begin(), m_mapDicomInfo.end());
}

void U2118CustomNewItemDialog::FocusName()
{
    if (m_pNameEdit == nullptr)
        return;
    // A dialog not shown yet gives the focus to its first focus child as
    // it shows.
    SetFirstFocusChild(m_pNameEdit);
    m_pNameEdit->RequestFocus();
}

bool U2118CustomNewItemDialog::OnClick(UChildMessage* p_msg)
{
    if (p_msg == nullptr)
    {
        UException::Assert("c_msg != NULL", "", __FILE__, __LINE__);
        return false;
    }
    if (p_msg->Message != UWidget::MAIL_BUTTON_CLICKED)
        return false;
    if (m_pOkButton != nullptr && p_msg->ChildId == m_pOkButton->GetId())
        ValidateAndAccept();
    else if (m_pCancelButton != nullptr && p_msg->ChildId == m_pCancelButton->GetId())
        OnCancel();
    else
        UBaseDialog::HandleChildMessage(p_msg);
    return true;
}

void U2118CustomNewItemDialog::ValidateAndAccept()
{
    const UString str_name = TrimmedName();
    if (str_name.IsEmpty())
    {
        ZufMessageBox(Translated("Please input item name!"), Translated("Warning"));
        if (m_pNameEdit != nullptr)
            m_pNameEdit->SetCaption("");
        FocusName();
        return;
    }
    const std::string str_text = str_name.CStr();
    for (const char* p = s_szReservedChars; *p != '\0'; ++p)
    {
        if (str_text.find(*p) == std::string::npos)
            continue;
        std::string str_warning = Translated("Name contains invalid char:\n");
        str_warning += *p;
        ZufWarningBox(str_warning.c_str());
        FocusName();
        return;
    }
    if (IsNameRepeated(str_name))
    {
        ZufMessageBox(Translated("Repeated Name, please input again!"), Translated("Warning"));
        FocusName();
        return;
    }
    if (GetAppRegion() != 2)
        m_mapDicomInfo.clear();
    OnOK();
}

bool U2118CustomNewItemDialog::IsNameRepeated(const UString& str_name)
{
    // The source op: the root study for 101, otherwise an operation node of
    // the definitions.
    UBaseMeasOpDef* p_std_def = nullptr;
    const int32_t n_src_id = m_pItemData != nullptr ? m_pItemData->m_nSrcOpId : -1;
    if (m_pItemData != nullptr)
        if (UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance())
            p_std_def = p_defs->GetOpItemById(n_src_id);
    if (p_std_def == nullptr)
    {
        UException::Assert("p_std_def", "", __FILE__, __LINE__);
        return false;
    }
    UBaseMeasOpDef* p_existing = UCustomNewItemProcessor::FindNameRepeatOp(str_name.CStr(), n_src_id);
    if (p_existing == nullptr)
        return false;
    // A name already carried by an op of the same structure may be reused.
    return !UMatchHelperWrapper::IsMatch(p_std_def, p_existing, std::vector<UMeasResultItemProperty>());
}
