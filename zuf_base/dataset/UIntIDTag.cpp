#include "UIntIDTag.h"

#include "DataSetFileIO.h"
#include "UException.h"

UIntIDTag::UIntIDTag(const UIDTag* tag)
{
    ZUF_ASSERT(tag != nullptr);
    if (tag == nullptr)
        return;
    const UIDTag* pTag = tag;
    ZUF_ASSERT(pTag->GetIDType() == INT_IDTAG);
    if (pTag->GetIDType() == INT_IDTAG)
        m_nValue = static_cast<const UIntIDTag*>(pTag)->m_nValue;
}

int32_t UIntIDTag::ValueOf(const UIDTag& tag)
{
    ZUF_ASSERT(tag.GetIDType() == INT_IDTAG);
    if (tag.GetIDType() != INT_IDTAG)
        return 0;
    return static_cast<const UIntIDTag&>(tag).m_nValue;
}

int32_t UIntIDTag::operator==(const UIDTag& tag) const
{
    return m_nValue == ValueOf(tag) ? 1 : 0;
}

int32_t UIntIDTag::operator>(const UIDTag& tag) const
{
    return m_nValue > ValueOf(tag) ? 1 : 0;
}

int32_t UIntIDTag::operator<(const UIDTag& tag) const
{
    return m_nValue < ValueOf(tag) ? 1 : 0;
}

int32_t UIntIDTag::Read(UFile* file)
{
    uint32_t value = 0;
    if (file == nullptr || !dataset_io::ReadBE32(file, value))
        return 0;
    m_nValue = static_cast<int32_t>(value);
    return 1;
}

int32_t UIntIDTag::Write(UFile* file)
{
    return file != nullptr && dataset_io::WriteBE32(file, static_cast<uint32_t>(m_nValue)) ? 1 : 0;
}
