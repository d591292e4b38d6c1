#include "DcmAcceptedSocket.h"

#include "DcmConnectionSocket.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmnet/assoc.h>
#include <dcmtk/dcmnet/dcmtrans.h>
#include <dcmtk/dcmnet/dul.h>

#include <sys/socket.h>

DcmAcceptedSocket::DcmAcceptedSocket(T_ASC_Association* association, std::shared_ptr<std::atomic<int>> slots)
    : m_pAssociation(association), m_pSlots(std::move(slots))
{
    if (m_pAssociation != nullptr && m_pAssociation->params != nullptr)
        m_strPeer = m_pAssociation->params->DULparams.callingPresentationAddress;
}

DcmAcceptedSocket::~DcmAcceptedSocket()
{
    Close();
}

void DcmAcceptedSocket::SetUp(int mode, int port)
{
    m_nMode = mode;
    m_nPort = port;
}

bool DcmAcceptedSocket::IsOpen() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_pAssociation != nullptr;
}

void DcmAcceptedSocket::Close()
{
    Free(true);
}

void DcmAcceptedSocket::Drop()
{
    Free(false);
}

void DcmAcceptedSocket::Interrupt()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_pAssociation == nullptr)
        return;
    const int fd = DcmConnectionSocket::Of(m_pAssociation->DULassociation);
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

void DcmAcceptedSocket::Free(bool abort)
{
    T_ASC_Association* association = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        association = m_pAssociation;
        m_pAssociation = nullptr;
    }
    if (association == nullptr)
        return;
    if (abort)
        ASC_abortAssociation(association);
    ASC_dropSCPAssociation(association);
    ASC_destroyAssociation(&association);
    if (m_pSlots)
        --*m_pSlots;
}
