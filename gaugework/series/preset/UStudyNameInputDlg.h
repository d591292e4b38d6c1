#pragma once

#include "GaugeworkExport.h"
#include "UInputDlg.h"

#include <string>
#include <vector>

// The input dialog for the name of a new user-defined study: OK takes a
// name that is not blank and not one of the names in use.
class GAUGEWORK_EXPORT UStudyNameInputDlg : public UInputDlg
{
public:
    UStudyNameInputDlg(UObject* p_parent, short n_x, short n_y);
    ~UStudyNameInputDlg() override;
    UStudyNameInputDlg(const UStudyNameInputDlg&) = delete;
    UStudyNameInputDlg& operator=(const UStudyNameInputDlg&) = delete;

    // Not owned; kept until the dialog ends.
    void SetNamesInUse(const std::vector<std::string>* p_names) { m_pNames = p_names; }
    void OnOK() override;

private:
    const std::vector<std::string>* m_pNames = nullptr;
};
