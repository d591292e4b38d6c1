/*
 * Opens a path with a parser and a file object, and takes both down in reverse. The factory is
 * loaded once and kept, so the file object goes back to the factory that made it.
 */
#include "UDcmOpenedFile.h"

#include "DcmInterfaceFactory.h"
#include "IDcmFileParse.h"
#include "IDcmPALFactory.h"
#include "UException.h"

UDcmOpenedFile::~UDcmOpenedFile()
{
    Release();
}

bool UDcmOpenedFile::Open(const char* path)
{
    Release();
    if (path == nullptr)
        return false;
    m_pFileParse = DcmInterfaceFactory::GetInstance()->CreateFileParse(path, DcmInterfaceFactory::kParseTypeStandard);
    m_spPALFactory = IDcmPALFactory::m_spPALFactory.load();
    if (m_spPALFactory)
        m_pDcmfile = m_spPALFactory->CreatePALFile();
    ZUF_ASSERT(m_pDcmfile);
    if (m_pDcmfile == nullptr || m_pFileParse == nullptr)
        return false;
    m_hFile = m_pDcmfile->Open(path, "rb");
    return m_hFile != nullptr;
}

void UDcmOpenedFile::Release()
{
    // The order matters: the handle is closed through the file object, which goes back to its
    // factory before the factory reference is dropped.
    if (m_pDcmfile != nullptr)
    {
        if (m_hFile != nullptr)
            m_pDcmfile->Close(m_hFile);
        m_spPALFactory->ReleasePALFile(m_pDcmfile);
    }
    m_hFile = nullptr;
    m_pDcmfile = nullptr;
    m_spPALFactory.reset();
    delete m_pFileParse;
    m_pFileParse = nullptr;
}

std::uint64_t UDcmOpenedFile::GetSize() const
{
    return m_hFile != nullptr ? m_pDcmfile->GetSize(m_hFile) : 0;
}
