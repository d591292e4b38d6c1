#pragma once

#include "DicomExport.h"

#include <atomic>
#include <memory>

class IDcmFile;
class IDcmSocket;

// The platform-abstraction factory the program installs: it hands out the
// platform objects the library and its callers use (files and sockets) and
// takes them back.
//
// The installed factory is the shared handle m_spPALFactory. It may be
// replaced (a restart of the DICOM side rebuilds it) while other threads open
// files: readers load it, which keeps the factory they got alive, and every
// file object keeps its own factory until it is given back. A replacement
// therefore never frees a factory in use.
class DICOM_EXPORT IDcmPALFactory : public std::enable_shared_from_this<IDcmPALFactory>
{
public:
    virtual ~IDcmPALFactory();

    // The factory of the process; empty until the program installs one.
    static std::atomic<std::shared_ptr<IDcmPALFactory>> m_spPALFactory;

    // A new file object of this factory, holding the factory; null when the
    // factory makes none.
    IDcmFile* CreatePALFile();
    // Gives a file object back to the factory that made it (whichever
    // factory this call is made on); null is ignored. The file's hold on its
    // factory ends after the factory has taken it back.
    void ReleasePALFile(IDcmFile* file);

    // A new socket (a secure one on request); null when the factory makes
    // none of that kind. Given back with ReleasePALSocket to the factory that
    // made it; null is ignored there.
    IDcmSocket* CreatePALSocket(bool secure);
    void ReleasePALSocket(IDcmSocket* socket);

protected:
    IDcmPALFactory() = default;
    IDcmPALFactory(const IDcmPALFactory&) = delete;
    IDcmPALFactory& operator=(const IDcmPALFactory&) = delete;

    // What a concrete factory makes and takes back.
    virtual IDcmFile* NewPALFile() = 0;
    virtual void DeletePALFile(IDcmFile* file) = 0;
    // A factory that makes no sockets keeps these.
    virtual IDcmSocket* NewPALSocket(bool secure);
    virtual void DeletePALSocket(IDcmSocket* socket);
};
