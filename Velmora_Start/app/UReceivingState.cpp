#include "UReceivingState.h"

UReceivingState::UReceivingState(QObject* parent) : QObject(parent) {}

void UReceivingState::Set(State state, const QString& folder, const QString& why)
{
    if (state == m_eState && folder == m_strFolder && why == m_strWhy)
        return;
    if (state == State::kReceiving && (m_eState == State::kHeldElsewhere || m_eState == State::kUnusable))
        m_TakenLater = QDateTime::currentDateTime();
    m_eState = state;
    m_strFolder = folder;
    m_strWhy = why;
    emit changed();
}
