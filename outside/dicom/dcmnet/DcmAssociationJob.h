#pragma once

#include "DcmJob.h"

#include <atomic>
#include <memory>
#include <thread>

class DcmAcceptedSocket;
class OFCondition;
struct T_ASC_Association;
struct T_DIMSE_C_StoreRQ;

// Job kind 21: one association on an accepted socket, on a thread of its own.
// It accepts Verification, and every storage SOP class in the transfer
// syntaxes the platform's reader handles (little-endian native, RLE, JPEG
// baseline, extended and lossless, JPEG 2000). Each C-STORE data set goes
// straight into a new file of the running storage provider, as it arrives;
// the file is complete, closed and found fileable (DcmStoreCheck) before the
// success response. A landing file the machine would not make, write, sync
// or move is answered 0xA700 with the call and the system's words as its
// error comment ("Out of resources: write: No space left on device"), an
// object the archive could not file with the check's status and error
// comment; neither is announced nor kept.
//
// Its thread first reads the association request (the monitor hands the
// connection over unread), then answers it. It tells its state (interest 1):
// running when its thread starts, then finished (2) after a release, or
// failed (3) after an abort, a refusal or a broken connection. A peer
// silent for the configured Timeout, before its request, between messages
// or inside one, is given up.
//
// An association that cannot get its thread is refused, transiently and
// unread, and Start is false; so is one whose thread finds no memory for
// its thread-local data, or whose request the network layer finds no
// memory to read or answer (refused at once, never left to the peer's
// timeout). One that runs out of memory on its thread once accepted is
// aborted. An object whose check or landing finds no memory is answered
// 0xA700 (out of resources) and not kept, as a failed write is.
//
// The socket's reads, writes and waits are the job's own (DcmPeerConnection):
// one the machine refuses is never taken for the peer's doing. A request
// that could not be read for it is refused transiently; only one read whole
// that names another AE title or application context is refused for that.
// The line that ends an association other than by its release names the
// step, and the call and the system's words where a call failed; one whose
// object was kept before its answer failed to go says it is filed.
class DcmAssociationJob : public DcmJob
{
public:
    // The place its thread starts at (UThreadStarts).
    static constexpr const char* kThreadPlace = "association";
    // For tests (UResourceFaults): the answer to a request read finds no
    // memory (std::bad_alloc is thrown as it is made).
    static constexpr const char* kAnswerMemoryPlace = "association answer memory";

    DcmAssociationJob(const DcmFrmDataStruct::DcmID& id, const DcmFrmDataStruct::DcmLocalConfig& config,
                      std::shared_ptr<DcmNotifyList> notifies, std::unique_ptr<DcmAcceptedSocket> socket);
    ~DcmAssociationJob() override;

    bool Start() override;
    void End() override;

private:
    void Run();
    // False, the association refused and freed, when its called AE title is
    // not ours or it names another application context.
    bool Acceptable(T_ASC_Association* association);
    bool Refuse(T_ASC_Association* association, int reason, const char* why);
    bool Negotiate(T_ASC_Association* association);
    // The job's final state.
    int Serve(T_ASC_Association* association);
    OFCondition Store(T_ASC_Association* association, unsigned char presentationID, T_DIMSE_C_StoreRQ& request);
    // Why a step of the network failed: the connection's failed call and
    // the system's words, the peer's close or silence, else the network
    // layer's condition.
    std::string Cause(const OFCondition& cond) const;
    // Says why the association ends (the first reason given counts).
    void Ended(const std::string& why);
    void Ended(const std::string& step, const OFCondition& cond);

    std::unique_ptr<DcmAcceptedSocket> m_pSocket;
    std::thread m_Thread;
    std::atomic<bool> m_bStopping{false};
    // Why it ended, for its last line; empty after a release.
    std::string m_strEnded;
};
