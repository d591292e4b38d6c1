#include "UIndexElement.h"

#include "DataSetFileIO.h"
#include "USingleElement.h"

#include <vector>

UIndexElement::UIndexElement(IDTAG_TYPE kind, const UIDTag* tag, uint32_t length) : UElement(kind, tag, length)
{
    m_nElementType = INDEX_ELEMENT;
}

int32_t UIndexElement::Read(UFile* file)
{
    if (file == nullptr || m_nLength == 0 || IsGroupElement())
        return 0;
    const int64_t start = file->Seek(0, 1);
    // A seek past the end succeeds here, so the bytes are first checked to
    // be in the file.
    const int64_t left = dataset_io::BytesLeft(file);
    if (start < 0 || left < 0 || static_cast<uint64_t>(left) < m_nLength)
        return 0;
    if (file->Seek(static_cast<int64_t>(m_nLength), 1) != start + static_cast<int64_t>(m_nLength))
        return 0;
    m_nOffset = start;
    return 1;
}

USingleElement* UIndexElement::GetCorrespondSingleElement(UFile* file)
{
    if (file == nullptr || m_nOffset < 0 || m_nLength == 0 || IsGroupElement())
        return nullptr;
    std::vector<unsigned char> bytes(m_nLength);
    if (file->Seek(m_nOffset, 0) != m_nOffset || !dataset_io::ReadExact(file, bytes.data(), m_nLength))
        return nullptr;
    auto* element = new USingleElement(m_nIDTagType, mpIDTag, 0);
    if (element->SetElement(mpIDTag, m_nLength, bytes.data()) == 0)
    {
        delete element;
        return nullptr;
    }
    return element;
}
