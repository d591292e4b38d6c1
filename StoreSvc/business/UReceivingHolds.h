#pragma once

#include <memory>
#include <string>

class ULandingFolderHold;
class UNetMonitorThread;

// What a program must hold to receive over the network, all or none: the
// hold of its landing folder (ULandingFolderHold), the hold of the received
// folder that serves it (UReceivedFolder, held the same way), and its port
// listened on. Either without the other keeps another program from receiving: a
// folder held by a program that cannot listen makes the one that listens on
// the port refuse every object (its folder is another program's), and a
// port listened on without the folder answers no object stored. The storage
// service's start takes them so, and the launcher at its start and at each
// try after.
//
// Taken in an order that takes nothing another program needs, even for a
// moment: a folder (the landing folder or the received folder) that the
// system's table of locks says is held is not touched, nor is the port;
// else the port is listened on, and only then are the folders taken (made
// when missing), and let go of with the port when either cannot be had. So
// a landing folder removed, or made again, under a program that runs and
// listens is not taken by this one: its received folder is still held, and
// the other takes the landing folder again on its clock, as its own.
// Nothing in the folders is read or changed but the received folder's note
// of the landing folder it serves.
class UReceivingHolds
{
public:
    enum class Outcome
    {
        kHeld,
        // Another service or launcher that runs holds the folder, or its
        // received folder.
        kFolderHeldElsewhere,
        // The folder cannot be made, opened or locked.
        kFolderUnusable,
        // Another program holds the port (it listens on it, or has it
        // bound).
        kPortHeldElsewhere,
        // The port cannot be listened on for another reason (one only the
        // super-user may open, a machine short of resources).
        kPortUnusable,
    };

    UReceivingHolds();
    ~UReceivingHolds();
    UReceivingHolds(const UReceivingHolds&) = delete;
    UReceivingHolds& operator=(const UReceivingHolds&) = delete;

    // Holds `folder` (none when "") with its received folder `received`
    // (UReceivedFolder; none when ""), and listens on the port the DICOM
    // library's configuration names now (UDicomConfigure), or holds none of
    // them; what an earlier Take held is let go of first. `logged`: a port
    // not listened on is said in the DICOM library's log too.
    Outcome Take(const std::string& folder, const std::string& received, bool logged = true);

    // Why the last Take held neither, in words for the log: who holds the
    // folder or what the system answered, or the port and the system's
    // answer ("does not listen on port 104: ...").
    const std::string& Why() const { return m_strWhy; }
    // Who holds the folder, as the system's table of locks tells ("process
    // 1234, Velmora_Start"), after kFolderHeldElsewhere; "" when it does not
    // tell.
    const std::string& Holder() const { return m_strHolder; }
    // The port of the last Take.
    int Port() const { return m_nPort; }
    // The system's answer for a port not listened on ("TCP Initialization
    // Error: Address already in use").
    const std::string& PortAnswer() const { return m_strPortAnswer; }

    // Once each, after a Take that held: null when there is none (no
    // folder is held when none was named).
    std::unique_ptr<ULandingFolderHold> TakeHold();
    std::unique_ptr<ULandingFolderHold> TakeReceivedHold();
    std::unique_ptr<UNetMonitorThread> TakeListening();

private:
    std::unique_ptr<ULandingFolderHold> m_pHold;
    std::unique_ptr<ULandingFolderHold> m_pReceivedHold;
    std::unique_ptr<UNetMonitorThread> m_pListening;
    std::string m_strWhy;
    std::string m_strHolder;
    std::string m_strPortAnswer;
    int m_nPort = 0;
};
