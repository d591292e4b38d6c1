/*
 * Holds the current receiving state, announces real changes only, and remembers the last wait that
 * ended in receiving.
 */
#include "UReceivingState.h"

UReceivingState::UReceivingState(QObject* parent) : QObject(parent) {}

bool UReceivingState::Waiting() const
{
    return m_eState != State::kNoFolder && m_eState != State::kReceiving;
}

void UReceivingState::Set(State state, const QString& folder, const QString& why, int port)
{
    if (state == m_eState && folder == m_strFolder && why == m_strWhy && port == m_nPort)
        return;
    // Must run before the members are overwritten, as it saves their old values. Going from
    // kNoFolder to kReceiving records no wait.
    if (state == State::kReceiving && Waiting())
    {
        m_TakenLater = QDateTime::currentDateTime();
        m_eHeldBefore = m_eState;
        m_strHolderBefore = m_eState == State::kHeldElsewhere ? m_strWhy : QString();
        m_nPortBefore = m_nPort;
    }
    m_eState = state;
    m_strFolder = folder;
    m_strWhy = why;
    m_nPort = port;
    emit changed();
}
