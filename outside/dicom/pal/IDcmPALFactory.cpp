#include "IDcmPALFactory.h"

#include "IDcmFile.h"
#include "IDcmSocket.h"

std::atomic<std::shared_ptr<IDcmPALFactory>> IDcmPALFactory::m_spPALFactory;

IDcmPALFactory::~IDcmPALFactory() = default;

IDcmFile* IDcmPALFactory::CreatePALFile()
{
    IDcmFile* file = NewPALFile();
    if (file != nullptr)
        file->m_spFactory = weak_from_this().lock();
    return file;
}

void IDcmPALFactory::ReleasePALFile(IDcmFile* file)
{
    if (file == nullptr)
        return;
    // The file's own factory takes it back, kept alive until it has: the
    // file's hold may be the last one on a factory replaced meanwhile.
    std::shared_ptr<IDcmPALFactory> owner = std::move(file->m_spFactory);
    IDcmPALFactory* taker = owner ? owner.get() : this;
    taker->DeletePALFile(file);
}

IDcmSocket* IDcmPALFactory::CreatePALSocket(bool secure)
{
    return NewPALSocket(secure);
}

void IDcmPALFactory::ReleasePALSocket(IDcmSocket* socket)
{
    if (socket != nullptr)
        DeletePALSocket(socket);
}

IDcmSocket* IDcmPALFactory::NewPALSocket(bool)
{
    return nullptr;
}

void IDcmPALFactory::DeletePALSocket(IDcmSocket* socket)
{
    delete socket;
}
