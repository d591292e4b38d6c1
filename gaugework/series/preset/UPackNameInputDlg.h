#pragma once

#include "GaugeworkExport.h"
#include "UInputDlg.h"

#include <string>
#include <vector>

// Asks for the name of a new measurement package: a blank name or one that
// a package has already is refused with a warning, and the input stays
// open for another try.
class GAUGEWORK_EXPORT UPackNameInputDlg : public UInputDlg
{
public:
    UPackNameInputDlg(UObject* p_parent, short n_x, short n_y, const std::vector<std::string>* p_names);
    UPackNameInputDlg(const UPackNameInputDlg&) = delete;
    UPackNameInputDlg& operator=(const UPackNameInputDlg&) = delete;

    void OnOK() override;

private:
    const std::vector<std::string>* m_pNames;
};
