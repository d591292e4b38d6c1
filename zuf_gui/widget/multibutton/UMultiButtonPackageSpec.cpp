#include "UMultiButtonPackageSpec.h"

#include "UException.h"

UMultiButtonPackageSpec::UMultiButtonPackageSpec() : UMultiButtonSpec(UMultiButtonElem::FUNCID_UNDEF)
{
}

std::vector<UMultiButtonSpec*> UMultiButtonPackageSpec::CloneList(const std::vector<UMultiButtonSpec*>& specs)
{
    std::vector<UMultiButtonSpec*> copies;
    copies.reserve(specs.size());
    for (const UMultiButtonSpec* spec : specs)
        copies.push_back(spec->Clone());
    return copies;
}

UMultiButtonPackageSpec::UMultiButtonPackageSpec(const UMultiButtonPackageSpec& other)
    : UMultiButtonSpec(other.GetFuncId()), mMultiButtonItems(CloneList(other.mMultiButtonItems))
{
}

UMultiButtonPackageSpec& UMultiButtonPackageSpec::operator=(const UMultiButtonPackageSpec& other)
{
    if (this == &other)
        return *this;
    // Cloned first: the source may sit inside this package.
    std::vector<UMultiButtonSpec*> copies = CloneList(other.mMultiButtonItems);
    SetFuncId(other.GetFuncId());
    SetMultiButtonDisplayType(UMultiButtonDisplayType(0));
    FreeList();
    mMultiButtonItems.swap(copies);
    return *this;
}

UMultiButtonPackageSpec::~UMultiButtonPackageSpec()
{
    FreeList();
}

UMultiButtonPackageSpec* UMultiButtonPackageSpec::Clone() const
{
    return new UMultiButtonPackageSpec(*this);
}

void UMultiButtonPackageSpec::FreeList()
{
    std::vector<UMultiButtonSpec*> specs;
    specs.swap(mMultiButtonItems);
    for (UMultiButtonSpec* spec : specs)
        delete spec;
}

void UMultiButtonPackageSpec::Append(UMultiButtonSpec* spec)
{
    if (spec != nullptr)
        mMultiButtonItems.push_back(spec);
}

void UMultiButtonPackageSpec::InsertElem(int index, UMultiButtonSpec* spec)
{
    if (index < 0 || static_cast<size_t>(index) > mMultiButtonItems.size())
    {
        UException::Assert("index>=0 && index <= mMultiButtonItems.size()", "", __FILE__, __LINE__);
        delete spec;
        return;
    }
    if (spec != nullptr)
        mMultiButtonItems.insert(mMultiButtonItems.begin() + index, spec);
}

void UMultiButtonPackageSpec::Remove(int index, int count)
{
    const int size = GetChildCount();
    ZUF_ASSERT(0<=index && index<size && 0<count && index+count<=size);
    if (!(0 <= index && index < size && 0 < count && count <= size - index))
        return;
    const auto first = mMultiButtonItems.begin() + index;
    const auto last = first + count;
    for (auto it = first; it != last; ++it)
        delete *it;
    mMultiButtonItems.erase(first, last);
}

UMultiButtonSpec* UMultiButtonPackageSpec::GetChild(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= mMultiButtonItems.size())
    {
        UException::Assert("index < mMultiButtonItems.size()", "", __FILE__, __LINE__);
        return nullptr;
    }
    return mMultiButtonItems[static_cast<size_t>(index)];
}
