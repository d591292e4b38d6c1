#include "UGroupIDTag.h"

#include "DataSetFileIO.h"
#include "UException.h"

UGroupIDTag::UGroupIDTag(const UIDTag* tag)
{
    ZUF_ASSERT(tag != nullptr);
    if (tag == nullptr)
        return;
    const UIDTag* pTag = tag;
    ZUF_ASSERT(pTag->GetIDType() == COMBINE_IDTAG);
    if (pTag->GetIDType() == COMBINE_IDTAG)
        *this = *static_cast<const UGroupIDTag*>(pTag);
}

uint32_t UGroupIDTag::KeyOf(const UIDTag& tag)
{
    ZUF_ASSERT(tag.GetIDType() == COMBINE_IDTAG);
    if (tag.GetIDType() != COMBINE_IDTAG)
        return 0;
    return static_cast<const UGroupIDTag&>(tag).Key();
}

int32_t UGroupIDTag::operator==(const UIDTag& tag) const
{
    return Key() == KeyOf(tag) ? 1 : 0;
}

int32_t UGroupIDTag::operator>(const UIDTag& tag) const
{
    return Key() > KeyOf(tag) ? 1 : 0;
}

int32_t UGroupIDTag::operator<(const UIDTag& tag) const
{
    return Key() < KeyOf(tag) ? 1 : 0;
}

int32_t UGroupIDTag::Read(UFile* file)
{
    uint16_t group = 0;
    uint16_t element = 0;
    if (file == nullptr || !dataset_io::ReadBE16(file, group) || !dataset_io::ReadBE16(file, element))
        return 0;
    SetGroupIDTag(group, element);
    return 1;
}

int32_t UGroupIDTag::Write(UFile* file)
{
    return file != nullptr && dataset_io::WriteBE16(file, m_nGroup) && dataset_io::WriteBE16(file, m_nElement) ? 1 : 0;
}
