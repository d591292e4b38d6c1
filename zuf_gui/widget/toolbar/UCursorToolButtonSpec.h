#pragma once

#include "UToolButtonSpec.h"
#include "ZufGuiExport.h"

#include <string>

class UResourceApplicant;

// Describes the cursor tool button of one mouse applicant: the tool bar
// (group, kept by the tool-button description) it belongs to, its icon,
// its tip and its id, and the applicant the button stands for. The mouse
// resource manager fills in the applicant before it hands the description
// to the cursor tool bar.
class ZUF_GUI_EXPORT UCursorToolButtonSpec : public UToolButtonSpec
{
public:
    // Null texts stay unset.
    UCursorToolButtonSpec(int groupIndex, const char* picName, const char* tip, int id);
    UCursorToolButtonSpec(const UCursorToolButtonSpec& other);
    UCursorToolButtonSpec& operator=(const UCursorToolButtonSpec&) = default;
    ~UCursorToolButtonSpec() override;

    UAbstractToolButtonSpec* Clone() const override;

    // Not owned.
    UResourceApplicant* m_pResApp = nullptr;

protected:
    // A cursor tool button without parent and without applicant.
    UToolButton* OnCreateButton(int width, int height) override;
    // The applicant, and the picture name's "_Normal" icon for every state
    // and "_Activated" icon for the highlighted state, centred.
    void OnInitialButton(UToolButton* button) override;
};
