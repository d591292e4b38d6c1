/*
 * Cuts the byte stream of one connection into texts at each terminator. The unfinished tail stays
 * in m_Pending between calls, and m_bDropping carries the skipping of an oversized text across
 * them.
 */
#include "ULocalMessageReader.h"

#include "ULocalMessage.h"
#include "UStrLogItem.h"
#include "USysLog.h"

QStringList ULocalMessageReader::Feed(const QByteArray& bytes)
{
    QStringList texts;
    int start = 0;
    while (start < bytes.size())
    {
        const int end = bytes.indexOf(ULocalMessage::Terminator, start);
        const int stop = end < 0 ? bytes.size() : end;
        if (!m_bDropping)
        {
            // Tested before the append, so m_Pending stays within the limit: with 1048570 bytes
            // pending, 6 more fit and a 7th drops the text.
            if (m_Pending.size() + (stop - start) > MaximumTextBytes)
            {
                m_bDropping = true;
                m_Pending.clear();
                ++m_nDropped;
                USysLog::Instance()->Warn(ULocalMessage::LoggerName,
                                          UStrLogItem("A local message longer than %d bytes is dropped",
                                                      MaximumTextBytes));
            }
            else
            {
                m_Pending.append(bytes.constData() + start, stop - start);
            }
        }
        if (end < 0)
            break;
        if (m_bDropping)
            m_bDropping = false;
        else
            texts << ULocalMessage::Decode(m_Pending);
        m_Pending.clear();
        start = end + 1;
    }
    return texts;
}
