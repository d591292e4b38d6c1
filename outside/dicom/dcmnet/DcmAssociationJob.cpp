#include "DcmAssociationJob.h"

#include "DcmAcceptedSocket.h"
#include "DcmConnectionSocket.h"
#include "DcmJobInfo.h"
#include "DcmJobRegistry.h"
#include "DcmLandingStream.h"
#include "DcmOutOfResources.h"
#include "DcmPeerConnection.h"
#include "DcmStorageJob.h"
#include "DcmStoreCheck.h"
#include "DcmtkLibrary.h"
#include "UDcmAppLog.h"
#include "UResourceFaults.h"
#include "UThreadStarts.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/assoc.h>
#include <dcmtk/dcmnet/dimse.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <system_error>

namespace
{
const char* const kNativeSyntaxes[] = {
    UID_LittleEndianExplicitTransferSyntax,
    UID_LittleEndianImplicitTransferSyntax,
};

const char* const kVerification[] = {UID_VerificationSOPClass};

// The error comment of an object refused for want of memory.
const char* const kOutOfMemoryComment = "Out of memory to check and keep the object";


template <size_t N>
int Count(const char* const (&)[N])
{
    return static_cast<int>(N);
}

std::string Trimmed(const char* text)
{
    std::string value(text == nullptr ? "" : text);
    const size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

// Small requests and answers go out at once, not after the peer's delayed
// acknowledgement; a peer that stops in the middle of a message is given up
// after the timeout (data sets are read in blocking mode, which is much the
// faster, so the socket itself bounds the wait).
void TuneSocket(T_ASC_Association* association, int timeoutSeconds)
{
    const int fd = DcmConnectionSocket::Of(association->DULassociation);
    if (fd < 0)
        return;
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    timeval timeout{};
    timeout.tv_sec = timeoutSeconds;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}
} // namespace

DcmAssociationJob::DcmAssociationJob(const DcmFrmDataStruct::DcmID& id, const DcmFrmDataStruct::DcmLocalConfig& config,
                                     std::shared_ptr<DcmNotifyList> notifies,
                                     std::unique_ptr<DcmAcceptedSocket> socket)
    : DcmJob(id, config, std::move(notifies)), m_pSocket(std::move(socket))
{
}

DcmAssociationJob::~DcmAssociationJob()
{
    End();
}

bool DcmAssociationJob::Start()
{
    if (!m_pSocket || !m_pSocket->IsOpen() || m_Thread.joinable())
        return false;
    std::string why = "DCMTK is not set up";
    if (DcmtkLibrary::EnsureStarted())
    {
        try
        {
            m_Thread = UThreadStarts::Start(kThreadPlace, [this] { Run(); });
            return true;
        }
        catch (const std::system_error& error)
        {
            why = error.what();
        }
    }
    // Nothing of it was read: the peer hears a transient refusal and may
    // send again later.
    UDcmAppLog::GetInstance()->Output(1, "DcmAssociationJob %llu refused an association from %s: %s",
                                      static_cast<unsigned long long>(m_ID.GetValue()),
                                      m_pSocket->GetPeerAddress().c_str(), why.c_str());
    m_pSocket->RefuseUnread();
    return false;
}

void DcmAssociationJob::End()
{
    m_bStopping = true;
    if (m_pSocket)
        m_pSocket->Interrupt();
    if (m_Thread.joinable())
        m_Thread.join();
    if (m_pSocket)
        m_pSocket->Close();
}

void DcmAssociationJob::Run()
{
    const unsigned long long number = m_ID.GetValue();
    int state = DcmFrmDataStruct::DcmJobInfo::kStateFailed;
    // The thread's blocks of the libraries' thread-local data are made
    // first, their memory had: without it the association is refused at
    // once, as one without a thread.
    if (!UThreadStarts::TakeThreadLocalBlocks())
    {
        // Its line too may find no memory (the peer's address is a string).
        UThreadStarts::RunCatching(
            [&] {
                UDcmAppLog::GetInstance()->Output(1, "DcmAssociationJob %llu refused an association from %s: %s",
                                                  number, m_pSocket->GetPeerAddress().c_str(),
                                                  "no memory for its thread's thread-local data");
            },
            [](const char*) {});
        m_pSocket->RefuseUnread();
        UThreadStarts::RunCatching([&] { Tell(state, DcmFrmDataStruct::DcmJobInfo::kInterestState); },
                                   [](const char*) {});
        return;
    }
    // Memory that cannot be had (or anything else thrown) ends this
    // association alone: it is aborted, and what it had not answered was
    // never answered stored. Nothing leaves the thread: not even the lines
    // that say so, which may find no memory either.
    UThreadStarts::RunCatching(
        [&] {
            Tell(DcmFrmDataStruct::DcmJobInfo::kStateRunning, DcmFrmDataStruct::DcmJobInfo::kInterestState);
            const std::string peer = m_pSocket->GetPeerAddress();
            UDcmAppLog::GetInstance()->Output(1, "DcmAssociationJob %llu with %s started", number, peer.c_str());
            // The request is read here, on this association's own thread.
            std::string refusal, lost;
            if (!m_bStopping && m_pSocket->ReceiveRequest(m_Config.nTimeout, m_Config.nMaxPDU, &refusal, &lost) &&
                !m_bStopping)
            {
                T_ASC_Association* association = m_pSocket->GetAssociation();
                TuneSocket(association, m_Config.nTimeout);
                // One refused as not ours is answered already; one whose
                // answer could not be made (the layer found no memory) is
                // refused transiently.
                if (Acceptable(association) && Negotiate(association))
                    state = Serve(association);
                else
                    m_pSocket->RefuseUnread();
            }
            else
            {
                if (!refusal.empty())
                    UDcmAppLog::GetInstance()->Output(1, "DcmAssociationJob %llu refused an association from %s: %s",
                                                      number, peer.c_str(), refusal.c_str());
                else if (!lost.empty())
                    Ended(lost);
                m_pSocket->Close();
            }
            // Why it ended, where that was not its peer's release: the step,
            // and the call and the system's words where a call failed.
            if (m_strEnded.empty())
                UDcmAppLog::GetInstance()->Output(1, "DcmAssociationJob %llu with %s ended in state %d", number,
                                                  peer.c_str(), state);
            else
                UDcmAppLog::GetInstance()->Output(1, "DcmAssociationJob %llu with %s ended in state %d: %s", number,
                                                  peer.c_str(), state, m_strEnded.c_str());
        },
        [&](const char* what) {
            state = DcmFrmDataStruct::DcmJobInfo::kStateFailed;
            // A request not yet answered is refused transiently; an
            // association is aborted.
            m_pSocket->RefuseUnread();
            UDcmAppLog::GetInstance()->Output(1, "DcmAssociationJob %llu aborted: %s", number, what);
        });
    // Its transaction is ended once this is told; where even that finds no
    // memory, the transaction ends with the manager that made it.
    UThreadStarts::RunCatching([&] { Tell(state, DcmFrmDataStruct::DcmJobInfo::kInterestState); },
                               [&](const char* what) {
                                   UDcmAppLog::GetInstance()->Output(
                                       1, "DcmAssociationJob %llu could not tell its end: %s", number, what);
                               });
}

bool DcmAssociationJob::Acceptable(T_ASC_Association* association)
{
    char calling[64] = {0}, called[64] = {0}, context[128] = {0};
    ASC_getAPTitles(association->params, calling, sizeof calling, called, sizeof called, nullptr, 0);
    ASC_getApplicationContextName(association->params, context, sizeof context);
    if (Trimmed(called) != Trimmed(m_Config.strAETitle.c_str()))
        return Refuse(association, ASC_REASON_SU_CALLEDAETITLENOTRECOGNIZED, "called AE title not ours");
    if (std::string(context) != UID_StandardApplicationContext)
        return Refuse(association, ASC_REASON_SU_APPCONTEXTNAMENOTSUPPORTED, "application context not supported");
    return true;
}

bool DcmAssociationJob::Refuse(T_ASC_Association* association, int reason, const char* why)
{
    UDcmAppLog::GetInstance()->Output(1, "UNetMonitorThread refused an association from %s: %s",
                                      association->params->DULparams.callingPresentationAddress, why);
    T_ASC_RejectParameters rejection = {ASC_RESULT_REJECTEDPERMANENT, ASC_SOURCE_SERVICEUSER,
                                        static_cast<T_ASC_RejectParametersReason>(reason)};
    ASC_rejectAssociation(association, &rejection);
    m_pSocket->Drop();
    return false;
}

bool DcmAssociationJob::Negotiate(T_ASC_Association* association)
{
    if (UResourceFaults::Fails(kAnswerMemoryPlace))
        throw std::bad_alloc();
    T_ASC_Parameters* params = association->params;
    OFCondition cond = ASC_acceptContextsWithPreferredTransferSyntaxes(params, const_cast<const char**>(kVerification),
                                                                       Count(kVerification),
                                                                       const_cast<const char**>(kNativeSyntaxes),
                                                                       Count(kNativeSyntaxes));
    if (cond.bad())
    {
        Ended("the answer to its request could not be made: " + std::string(cond.text()));
        return false;
    }
    // Objects are taken only in the syntaxes the reader decodes now, native
    // first: a peer that offers its object both ways then need not convert
    // it, and one that offers only another syntax is refused here rather
    // than acknowledged and never filed.
    std::string withheld;
    const std::vector<const char*> storage = DcmStoreCheck::AcceptedUIDs(&withheld);
    if (!withheld.empty())
        UDcmAppLog::GetInstance()->Output(1, "DcmAssociationJob %llu takes no %s",
                                          static_cast<unsigned long long>(m_ID.GetValue()), withheld.c_str());
    cond = ASC_acceptContextsWithPreferredTransferSyntaxes(params, dcmAllStorageSOPClassUIDs,
                                                           numberOfDcmAllStorageSOPClassUIDs,
                                                           const_cast<const char**>(storage.data()),
                                                           static_cast<int>(storage.size()));
    if (cond.bad())
    {
        Ended("the answer to its request could not be made: " + std::string(cond.text()));
        return false;
    }
    ASC_setAPTitles(params, nullptr, nullptr, m_Config.strAETitle.c_str());
    cond = ASC_acknowledgeAssociation(association);
    if (cond.bad())
    {
        Ended("the answer to its request could not be sent", cond);
        // Part of the answer may have gone: a refusal after it would be read
        // as the rest of it, so the connection is closed instead.
        const DcmConnectionNote* note = m_pSocket->Note();
        if (note != nullptr && note->failure.Failed())
        {
            m_pSocket->Interrupt();
            m_pSocket->Close();
        }
        return false;
    }
    m_pSocket->Acknowledged();
    return true;
}

int DcmAssociationJob::Serve(T_ASC_Association* association)
{
    const int timeout = m_Config.nTimeout;
    while (!m_bStopping)
    {
        T_DIMSE_Message message;
        std::memset(&message, 0, sizeof message);
        T_ASC_PresentationContextID presentationID = 0;
        OFCondition cond = DIMSE_receiveCommand(association, DIMSE_NONBLOCKING, timeout, &presentationID, &message,
                                                nullptr);
        // A read the machine refused reads to the network layer as the
        // peer's abort: the connection's note tells them apart.
        const DcmConnectionNote* note = m_pSocket->Note();
        if (note != nullptr && note->failure.Failed())
        {
            Ended("a command could not be read", cond);
            break;
        }
        if (cond == DUL_PEERREQUESTEDRELEASE)
        {
            // Released: what it sent was answered, whether or not the
            // answer to the release itself goes. Where it did not go, the
            // connection is cut at once: the peer, waiting for it, would
            // never close it, and the network layer waits for that close.
            cond = ASC_acknowledgeRelease(association);
            if (cond.bad())
            {
                Ended("the answer to its release could not be sent", cond);
                m_pSocket->Interrupt();
                m_pSocket->Close();
                return DcmFrmDataStruct::DcmJobInfo::kStateFinished;
            }
            m_pSocket->Drop();
            // The wait for the peer's close, which the machine may refuse
            // too, after all was done.
            if (note != nullptr && note->failure.Failed())
                Ended("the wait for its close failed: " + note->failure.Words());
            return DcmFrmDataStruct::DcmJobInfo::kStateFinished;
        }
        if (cond == DUL_PEERABORTEDASSOCIATION)
        {
            Ended("the peer aborted it");
            m_pSocket->Drop();
            return DcmFrmDataStruct::DcmJobInfo::kStateFailed;
        }
        if (cond.bad())
        {
            Ended("a command could not be read", cond);
            break;
        }
        switch (message.CommandField)
        {
        case DIMSE_C_ECHO_RQ:
            cond = DIMSE_sendEchoResponse(association, presentationID, &message.msg.CEchoRQ, STATUS_Success, nullptr);
            if (cond.bad())
                Ended("the answer to its echo could not be sent", cond);
            break;
        case DIMSE_C_STORE_RQ:
            cond = Store(association, presentationID, message.msg.CStoreRQ);
            break;
        default:
            cond = DIMSE_BADCOMMANDTYPE;
            Ended("it sent a command that is not served (" + std::to_string(message.CommandField) + ")");
            break;
        }
        if (cond.bad())
            break;
    }
    // A message that did not go whole leaves the peer waiting for its rest,
    // which would never close the connection that the network layer's abort
    // waits to see closed: it is cut at once.
    const DcmConnectionNote* note = m_pSocket->Note();
    if (note != nullptr && note->failure.Failed() && std::strcmp(note->failure.call, "send") == 0)
        m_pSocket->Interrupt();
    m_pSocket->Close();
    return DcmFrmDataStruct::DcmJobInfo::kStateFailed;
}

OFCondition DcmAssociationJob::Store(T_ASC_Association* association, unsigned char presentationID,
                                     T_DIMSE_C_StoreRQ& request)
{
    const int timeout = m_Config.nTimeout;
    DIC_US status = STATUS_Success;
    std::string comment;
    OFCondition cond = EC_Normal;
    T_ASC_PresentationContext context;
    std::memset(&context, 0, sizeof context);
    const bool known = ASC_findAcceptedPresentationContext(association->params, presentationID, &context).good();
    std::shared_ptr<DcmStorageJob> storage = DcmJobRegistry::Instance().RunningStorage();
    std::string partial;
    // The landed file's path, once it is kept.
    std::string landed;
    const std::string uid = request.AffectedSOPInstanceUID;
    errno = 0;
    const int fd = (known && storage && request.DataSetType != DIMSE_DATASET_NULL)
                       ? storage->OpenPartial(partial, &comment)
                       : -1;
    const int openError = errno;
    if (request.DataSetType == DIMSE_DATASET_NULL)
        status = STATUS_STORE_Error_CannotUnderstand;
    else if (fd < 0)
    {
        status = STATUS_STORE_Refused_OutOfResources;
        // The landing file the machine would not make ("Too many open
        // files"): the peer hears why, unless the landing folder's keeper
        // said so already.
        if (comment.empty() && known && storage && openError != 0)
            comment = DcmOutOfResources(std::strerror(openError));
        DIC_UL bytes = 0, pdvs = 0;
        cond = DIMSE_ignoreDataSet(association, DIMSE_NONBLOCKING, timeout, &bytes, &pdvs);
        if (cond.bad())
            Ended("the data set of " + uid + " could not be read", cond);
    }
    else
    {
        DcmLandingStream stream(fd);
        // Memory that cannot be had while the object comes in aborts the
        // association (Run); the partial file goes with it.
        bool received = false;
        try
        {
            bool written = stream.WriteMetaHeader(request.AffectedSOPClassUID, request.AffectedSOPInstanceUID,
                                                  context.acceptedTransferSyntax,
                                                  association->params->DULparams.callingAPTitle);
            T_ASC_PresentationContextID dataID = presentationID;
            cond = DIMSE_receiveDataSetInFile(association, DIMSE_BLOCKING, timeout, &dataID, &stream, nullptr,
                                              nullptr);
            written = stream.Finish() && written;
            if (cond.bad())
                Ended("the data set of " + uid + " could not be read", cond);
            else if (dataID != presentationID)
            {
                cond = DIMSE_BADDATA;
                Ended("the data set of " + uid + " came in another presentation context than its command");
            }
            received = cond.good() && written;
        }
        catch (const std::bad_alloc&)
        {
            ::unlink(partial.c_str());
            throw;
        }
        if (received)
        {
            // Answered stored only when the archive can file it: what it
            // could never file is refused now, with the reason, and nothing
            // of it stays. Without the memory to tell, the peer hears that
            // this side is out of resources, and may send it again.
            try
            {
                const DcmStoreCheck::Verdict verdict =
                    DcmStoreCheck::Check(partial, request.AffectedSOPClassUID, request.AffectedSOPInstanceUID);
                if (!verdict.Fileable())
                {
                    ::unlink(partial.c_str());
                    status = verdict.status;
                    comment = verdict.comment;
                }
                else
                {
                    errno = 0;
                    landed = storage->Land(partial, stream.Fd(), request.AffectedSOPInstanceUID, &comment);
                    if (landed.empty())
                    {
                        status = STATUS_STORE_Refused_OutOfResources;
                        if (comment.empty() && errno != 0)
                            comment = DcmOutOfResources(std::strerror(errno));
                    }
                }
            }
            catch (const std::bad_alloc&)
            {
                ::unlink(partial.c_str());
                status = STATUS_STORE_Refused_OutOfResources;
                comment = kOutOfMemoryComment;
            }
        }
        else
        {
            ::unlink(partial.c_str());
            status = STATUS_STORE_Refused_OutOfResources;
            // The landing file's write the machine refused (a full disk):
            // the peer hears the call and the system's words, and may send
            // the object again.
            if (stream.Failure().Failed())
                comment = DcmOutOfResources(stream.Failure().Words());
            else
                comment = DcmOutOfResources("its file's header could not be made");
        }
    }
    if (cond.bad())
        return cond;
    if (!comment.empty())
        UDcmAppLog::GetInstance()->Output(1, "DcmAssociationJob %llu refused %s: 0x%04X %s",
                                          static_cast<unsigned long long>(m_ID.GetValue()), uid.c_str(), status,
                                          comment.c_str());

    T_DIMSE_C_StoreRSP response;
    std::memset(&response, 0, sizeof response);
    response.MessageIDBeingRespondedTo = request.MessageID;
    OFStandard::strlcpy(response.AffectedSOPClassUID, request.AffectedSOPClassUID,
                        sizeof response.AffectedSOPClassUID);
    OFStandard::strlcpy(response.AffectedSOPInstanceUID, request.AffectedSOPInstanceUID,
                        sizeof response.AffectedSOPInstanceUID);
    response.DataSetType = DIMSE_DATASET_NULL;
    response.opts = O_STORE_AFFECTEDSOPCLASSUID | O_STORE_AFFECTEDSOPINSTANCEUID;
    response.DimseStatus = status;
    DcmDataset detail;
    if (!comment.empty())
        detail.putAndInsertString(DCM_ErrorComment, comment.c_str());
    cond = DIMSE_sendStoreResponse(association, presentationID, &request, &response,
                                   comment.empty() ? nullptr : &detail);
    if (cond.bad())
    {
        Ended("the answer to " + uid + " could not be sent", cond);
        // It landed, is on the device and was announced before its answer:
        // it is filed, though its sender may not have heard so (and may
        // send it again, which files as the same image).
        if (!landed.empty())
            UDcmAppLog::GetInstance()->Output(1,
                                              "DcmAssociationJob %llu kept %s as %s (it is filed), but its "
                                              "sender may not have heard so: %s",
                                              static_cast<unsigned long long>(m_ID.GetValue()), uid.c_str(),
                                              landed.c_str(), m_strEnded.c_str());
    }
    return cond;
}

std::string DcmAssociationJob::Cause(const OFCondition& cond) const
{
    const DcmConnectionNote* note = m_pSocket->Note();
    const std::string words = note != nullptr ? note->Words() : std::string();
    return words.empty() ? std::string(cond.text()) : words;
}

void DcmAssociationJob::Ended(const std::string& why)
{
    // The first says why: what failed after it followed from it.
    if (m_strEnded.empty())
        m_strEnded = why;
}

void DcmAssociationJob::Ended(const std::string& step, const OFCondition& cond)
{
    Ended(step + ": " + Cause(cond));
}
