#pragma once

#include "ZufGuiExport.h"

#include <vector>

class UToolButtonSpec;

// The list of button descriptions a component shows on the quick bar. It
// owns its descriptions; a copy holds clones of them. An index outside the
// list is reported: the getters answer null and the changes do nothing
// (a description handed to a refused change is destroyed, as the list took
// it).
class ZUF_GUI_EXPORT UQuickBarSpec
{
public:
    UQuickBarSpec() = default;
    UQuickBarSpec(const UQuickBarSpec& other);
    UQuickBarSpec& operator=(const UQuickBarSpec&) = delete;
    virtual ~UQuickBarSpec();

    UQuickBarSpec* Clone() const { return new UQuickBarSpec(*this); }

    void Append(UToolButtonSpec* spec);
    // Before the index; the size appends.
    void Insert(UToolButtonSpec* spec, int index);
    void Remove(int index);
    // Destroys the entry and keeps the description in its place.
    void SetSpec(int index, UToolButtonSpec* spec);
    UToolButtonSpec* GetSpec(int index);
    const UToolButtonSpec* GetSpec(int index) const;
    int Size() const { return static_cast<int>(mSpecs.size()); }
    void Clear();

private:
    // Reports an index outside 0..size-1.
    bool Inside(int index) const;

    std::vector<UToolButtonSpec*> mSpecs; // owned
};
