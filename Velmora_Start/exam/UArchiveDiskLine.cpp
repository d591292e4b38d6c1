/*
 * Turns the disk state into the one sentence shown above the exam list. Each change of the state
 * runs Follow, which builds the text anew with TextFor and passes it to the base class, so no text
 * is kept here.
 */
#include "UArchiveDiskLine.h"

#include "UArchiveDiskState.h"

UArchiveDiskLine::UArchiveDiskLine(QWidget* parent, UArchiveDiskState* state)
    : UExamBrowserLine(parent, "ArchiveDiskLine"), m_pState(state)
{
    if (state != nullptr)
        connect(state, &UArchiveDiskState::changed, this, &UArchiveDiskLine::Follow);
    // The state took its first look in its own constructor, before this line could connect, so the
    // text is fetched once here.
    Follow();
}

QString UArchiveDiskLine::TextFor(const UArchiveDiskState& state)
{
    const QString folder = state.Folder();
    const int waiting = state.Waiting();
    switch (state.Now())
    {
    case UArchiveDiskState::State::kFull:
        if (waiting == 1)
            return tr("The disk of the patient archive (%1) is full: 1 received image waits for room, and is filed "
                      "once room is made.")
                .arg(folder);
        if (waiting > 1)
            return tr("The disk of the patient archive (%1) is full: %2 received images wait for room, and are "
                      "filed once room is made.")
                .arg(folder)
                .arg(waiting);
        // Reached when none waits and also when the count is -1, so a failed count never shows as
        // a number.
        return tr("The disk of the patient archive (%1) is full: images received or imported now cannot be filed "
                  "until room is made.")
            .arg(folder);
    case UArchiveDiskState::State::kRoomMade:
        if (waiting == 1)
            return tr("Room was made on the disk of the patient archive (%1): the received image that waited is "
                      "filed now.")
                .arg(folder);
        return tr("Room was made on the disk of the patient archive (%1): the %2 received images that wait are filed "
                  "now.")
            .arg(folder)
            .arg(waiting);
    case UArchiveDiskState::State::kRoom:
        break;
    }
    return QString();
}

void UArchiveDiskLine::Follow()
{
    // The QPointer turns null once the state is destroyed, and the text is then empty.
    const QString text = m_pState != nullptr ? TextFor(*m_pState) : QString();
    Say(text, m_pState != nullptr && m_pState->Now() == UArchiveDiskState::State::kFull);
}
