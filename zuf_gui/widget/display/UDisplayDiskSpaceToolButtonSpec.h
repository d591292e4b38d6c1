#pragma once

#include "UFuncToolButtonSpec.h"
#include "ZufGuiExport.h"

// Lets a tool bar carry the disk space display in a function tool button.
class ZUF_GUI_EXPORT UDisplayDiskSpaceToolButtonSpec : public UFuncToolButtonSpec
{
public:
    UDisplayDiskSpaceToolButtonSpec();
    UDisplayDiskSpaceToolButtonSpec(int funcId, const char* picName, const char* tip, int id);
    UDisplayDiskSpaceToolButtonSpec(const UDisplayDiskSpaceToolButtonSpec& other) = default;
    UDisplayDiskSpaceToolButtonSpec& operator=(const UDisplayDiskSpaceToolButtonSpec& other) = default;
    ~UDisplayDiskSpaceToolButtonSpec() override;

    UAbstractToolButtonSpec* Clone() const override;

protected:
    // A disk space tool button without parent, with the object id, at (0, 0)
    // and of the size. The caller owns it.
    UToolButton* OnCreateButton(int width, int height) override;
};
