#pragma once

#include "IDcmPALFactory.h"
#include "VelmoraPlatformExport.h"

// The program's platform-abstraction factory for the DICOM library: its file
// objects are POSIX files; its sockets are plain ones that keep their set-up
// and open nothing (no secure socket is made). Install it as a shared pointer
// (std::make_shared) in IDcmPALFactory::m_spPALFactory.
class VELMORA_PLATFORM_EXPORT MyDcmPALFactory : public IDcmPALFactory
{
public:
    MyDcmPALFactory();
    ~MyDcmPALFactory() override;

    // File objects made and not yet given back.
    int GetLiveFileCount() const;
    // Sockets made and not yet given back.
    int GetLiveSocketCount() const;

protected:
    IDcmFile* NewPALFile() override;
    void DeletePALFile(IDcmFile* file) override;
    IDcmSocket* NewPALSocket(bool secure) override;
    void DeletePALSocket(IDcmSocket* socket) override;

private:
    std::atomic<int> m_nLiveFiles{0};
    std::atomic<int> m_nLiveSockets{0};
};
