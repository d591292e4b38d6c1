#pragma once

#include "UFuncToolButtonSpec.h"
#include "ZufGuiExport.h"

// Describes a quick-bar button: a function button highlighted while its
// function is on.
class ZUF_GUI_EXPORT UQuickToolButtonSpec : public UFuncToolButtonSpec
{
public:
    UQuickToolButtonSpec(int funcId, const char* picName, const char* tip, int id);
    UQuickToolButtonSpec(const UQuickToolButtonSpec& other) = default;
    UQuickToolButtonSpec& operator=(const UQuickToolButtonSpec&) = delete;
    ~UQuickToolButtonSpec() override;

    UAbstractToolButtonSpec* Clone() const override;

protected:
    UToolButton* OnCreateButton(int width, int height) override;
    // The function button's dressing; then a disabled function disables the
    // button, and one that is on highlights it.
    void OnInitialButton(UToolButton* button) override;
};
