/*
 * Keeps an ordered list of heap-allocated button descriptions and frees them: whatever is
 * appended, inserted or set belongs to the list from then on. Changes at an index go through one
 * range check, which asserts and also answers false, so a bad index leaves the list as it was.
 * Copying clones each description, so the copy shares no pointer with its source.
 */
#include "UQuickBarSpec.h"

#include "UException.h"
#include "UToolButtonSpec.h"

UQuickBarSpec::UQuickBarSpec(const UQuickBarSpec& other)
{
    mSpecs.reserve(other.mSpecs.size());
    for (const UToolButtonSpec* spec : other.mSpecs)
        mSpecs.push_back(static_cast<UToolButtonSpec*>(spec->Clone()));
}

UQuickBarSpec::~UQuickBarSpec()
{
    Clear();
}

bool UQuickBarSpec::Inside(int index) const
{
    const int size = Size();
    ZUF_ASSERT(0<=index && index<size);
    return index >= 0 && index < size;
}

void UQuickBarSpec::Append(UToolButtonSpec* spec)
{
    if (spec != nullptr)
        mSpecs.push_back(spec);
}

void UQuickBarSpec::Insert(UToolButtonSpec* spec, int index)
{
    if (spec == nullptr)
        return;
    // Tested before Inside(), which would report index == Size() as outside; with three entries, 3
    // appends while 4 is refused and its description deleted.
    if (index == Size())
    {
        mSpecs.push_back(spec);
        return;
    }
    if (!Inside(index))
    {
        delete spec;
        return;
    }
    mSpecs.insert(mSpecs.begin() + index, spec);
}

void UQuickBarSpec::Remove(int index)
{
    if (!Inside(index))
        return;
    delete mSpecs[static_cast<size_t>(index)];
    mSpecs.erase(mSpecs.begin() + index);
}

void UQuickBarSpec::SetSpec(int index, UToolButtonSpec* spec)
{
    if (!Inside(index) || spec == nullptr)
    {
        delete spec;
        return;
    }
    delete mSpecs[static_cast<size_t>(index)];
    mSpecs[static_cast<size_t>(index)] = spec;
}

UToolButtonSpec* UQuickBarSpec::GetSpec(int index)
{
    return Inside(index) ? mSpecs[static_cast<size_t>(index)] : nullptr;
}

const UToolButtonSpec* UQuickBarSpec::GetSpec(int index) const
{
    return Inside(index) ? mSpecs[static_cast<size_t>(index)] : nullptr;
}

void UQuickBarSpec::Clear()
{
    for (UToolButtonSpec* spec : mSpecs)
        delete spec;
    mSpecs.clear();
}
