#pragma once

#include "UMultiButtonSpec.h"
#include "ZufGuiExport.h"

#include <vector>

// The specs of one row of buttons, in order, owned. A copy holds clones of
// the children, keeps the function id and has display type 0. Makes no
// button itself.
class ZUF_GUI_EXPORT UMultiButtonPackageSpec : public UMultiButtonSpec
{
public:
    UMultiButtonPackageSpec();
    UMultiButtonPackageSpec(const UMultiButtonPackageSpec& other);
    UMultiButtonPackageSpec& operator=(const UMultiButtonPackageSpec& other);
    ~UMultiButtonPackageSpec() override;

    UMultiButtonPackageSpec* Clone() const override;
    UMultiButtonElem* CreateMultiButtonItem() override { return nullptr; }

    // Takes the spec over; null is ignored.
    void Append(UMultiButtonSpec* spec);
    // Takes the spec over and puts it before the index (0 to the size); an
    // index outside is reported and the spec is freed.
    void InsertElem(int index, UMultiButtonSpec* spec);
    // Frees count specs from the index on; a range outside the children is
    // reported and changes nothing.
    void Remove(int index, int count);
    // Null, reported, outside 0 to size - 1.
    UMultiButtonSpec* GetChild(int index) const;
    int GetChildCount() const { return static_cast<int>(mMultiButtonItems.size()); }

private:
    void FreeList();
    static std::vector<UMultiButtonSpec*> CloneList(const std::vector<UMultiButtonSpec*>& specs);

    std::vector<UMultiButtonSpec*> mMultiButtonItems;
};
