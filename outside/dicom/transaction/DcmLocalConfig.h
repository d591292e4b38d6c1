#pragma once

#include "DicomExport.h"

#include <memory>
#include <string>

class IDcmSocket;

namespace DcmFrmDataStruct
{
class DcmLandingFolder;

// The local side of the library's network services: who we are on the
// network, how we talk, and what a transaction does. UDicomConfigure holds
// the one read from the settings; callers copy it and set the job of each
// transaction.
struct DICOM_EXPORT DcmLocalConfig
{
    // Job kinds of a transaction.
    static constexpr int kJobGeneral = 1;      // the general job: told of every accepted connection
    static constexpr int kJobStorageSCP = 3;   // the storage provider: owns the landing folder
    static constexpr int kJobAssociation = 21; // one association on an accepted socket

    // Our application entity title; the called title of every association
    // must equal it.
    std::string strAETitle;
    // The port the network monitor listens on.
    int nPort = 104;
    // The largest PDU we receive, in bytes.
    int nMaxPDU = 16384;
    // Seconds we wait for a peer before giving up on it.
    int nTimeout = 30;
    // Associations served at once; more are refused.
    int nMaxAssociations = 20;

    int nJobKind = 0;
    // The landing folder of a storage provider job; empty: objects are refused.
    std::string strStorageFolder;
    // Who keeps that folder, asked before each object lands; null: the
    // folder the name leads to at the job's start, objects refused once the
    // name leads elsewhere.
    std::shared_ptr<DcmLandingFolder> pLandingFolder;
    // The accepted socket of an association job (from
    // UNetMonitorThread::GetAcceptSocket). Configuring an association
    // transaction with it hands the socket over to that transaction.
    IDcmSocket* pSocket = nullptr;
};
} // namespace DcmFrmDataStruct
