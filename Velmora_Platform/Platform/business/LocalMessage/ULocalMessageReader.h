#pragma once

#include "VelmoraPlatformExport.h"

#include <QByteArray>
#include <QStringList>

// Turns what one connection delivers into the texts sent over it: each
// text ends with ULocalMessage::Terminator, so texts that arrive in one
// read are each handled, and a text split over reads waits for its end.
//
// A peer that sends more than MaximumTextBytes without an end is not
// sending texts of this protocol: what it sent is dropped, up to and with
// the next end (logged once per such text), so memory stays bounded.
class VELMORA_PLATFORM_EXPORT ULocalMessageReader
{
public:
    static constexpr int MaximumTextBytes = 1 << 20;

    // The texts the bytes complete, in the order sent.
    QStringList Feed(const QByteArray& bytes);
    // Bytes of a text whose end has not arrived yet.
    int PendingBytes() const { return m_Pending.size(); }
    // Texts dropped for their size so far.
    int DroppedTexts() const { return m_nDropped; }

private:
    QByteArray m_Pending;
    bool m_bDropping = false;
    int m_nDropped = 0;
};
