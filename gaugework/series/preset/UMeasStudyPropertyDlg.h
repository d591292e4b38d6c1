#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"

#include <cstdint>
#include <string>
#include <vector>

class UComboBox;
class UEditText;
struct UChildMessage;

// The "Study" dialog of a custom study: its name and its measure sequence
// ("None" 1, "Repeat" 2, "Next#02" 3, the study's parameter 5). It checks
// a changed name (not blank, not one of the names in use) and changes
// nothing itself: the opener applies the edit's text and the chosen
// sequence after OK.
class GAUGEWORK_EXPORT UMeasStudyPropertyDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr int32_t kSequenceParam = 5;

    UMeasStudyPropertyDlg(UObject* p_parent, int32_t n_study_id, const std::vector<std::string>* p_names);
    ~UMeasStudyPropertyDlg() override;
    UMeasStudyPropertyDlg(const UMeasStudyPropertyDlg&) = delete;
    UMeasStudyPropertyDlg& operator=(const UMeasStudyPropertyDlg&) = delete;

    // For the form builder, before the constructor fills them.
    void SetWidgets(UEditText* p_name_edit, UComboBox* p_sequence);
    bool OnOKButton(UChildMessage* p_msg);
    bool OnCancelButton(UChildMessage* p_msg);

    std::string GetStudyName() const;
    // The chosen entry's value; 1 ("None") without a choice.
    int32_t GetMeasSequence() const;
    UEditText* GetNameEdit() const { return m_pNameEdit; }
    UComboBox* GetSequenceCombo() const { return m_pSequence; }

    // The refusal of a new study name, null when it may be taken: blank,
    // or equal (case-sensitive) to a name in use.
    static const char* CheckNewName(const char* sz_name, const std::vector<std::string>* p_names);
    // Shows a refusal as the study dialogs do.
    static void ShowRefusal(const char* sz_message);

private:
    UEditText* m_pNameEdit = nullptr;
    UComboBox* m_pSequence = nullptr;
    int32_t m_nStudyId;
    const std::vector<std::string>* m_pNames;
};
