/*
 * Turns the receiving state into one translated message. The constructor and the state's changed
 * signal both lead to Follow, which has TextFor build the text from the state's current values and
 * hands it to Say. Nothing is remembered between calls, so each change rebuilds the whole text.
 */
#include "UReceivingLine.h"

#include "UReceivingState.h"

UReceivingLine::UReceivingLine(QWidget* parent, UReceivingState* state)
    : UExamBrowserLine(parent, "ReceivingLine"), m_pState(state)
{
    if (state != nullptr)
        connect(state, &UReceivingState::changed, this, &UReceivingLine::Follow);
    // The signal only reports later changes, so the text for the state at construction is set
    // here.
    Follow();
}

QString UReceivingLine::TextFor(const UReceivingState& state)
{
    const QString folder = state.Folder();
    const QString port = QString::number(state.Port());
    switch (state.Now())
    {
    case UReceivingState::State::kHeldElsewhere:
        // Both arguments go in with one arg call, so a "%2" inside the reason or the folder name
        // is not taken for a placeholder. The reason brings its own space and brackets: "another
        // program (name) receives", or "another program receives" when it is empty.
        return tr("This launcher receives no images over the network: another program%1 receives into its landing "
                  "folder %2. Images sent to this computer go to that program; this launcher takes the folder as "
                  "soon as it is free.")
            .arg(state.Why().isEmpty() ? QString() : " (" + state.Why() + ")", folder);
    case UReceivingState::State::kUnusable:
        return tr("This launcher receives no images over the network: its landing folder %1 cannot be used (%2). It "
                  "tries again every few seconds.")
            .arg(folder, state.Why());
    case UReceivingState::State::kPortHeldElsewhere:
        return tr("This launcher receives no images over the network: another program listens on its port %1 and "
                  "receives the images sent to this computer on it. This launcher takes the port, and its landing "
                  "folder %2 with it, as soon as the port is free.")
            .arg(port, folder);
    case UReceivingState::State::kPortUnusable:
        return tr("This launcher receives no images over the network: it cannot listen on its port %1 (%2), and so "
                  "does not take its landing folder %3. It tries again every few seconds.")
            .arg(port, state.Why(), folder);
    case UReceivingState::State::kReceiving:
        // A null time means the launcher did not take its folder and port late, so there is
        // nothing to report.
        if (state.TakenLater().isNull())
            return QString();
        return tr("This launcher receives images over the network since %1: its landing folder %2 and its port %3 "
                  "are its own now.")
                   .arg(state.TakenLater().toString("HH:mm:ss"), folder, port) +
               WhereImagesWent(state);
    // An empty text like the one for undisturbed receiving; Follow still tells the two apart
    // through the flag it gives Say.
    case UReceivingState::State::kNoFolder:
        break;
    }
    return QString();
}

QString UReceivingLine::WhereImagesWent(const UReceivingState& state)
{
    // Said only where the launcher knows: a program that held the folder
    // held the port with it and received what was sent, and filed it into
    // the archive the list shows; a program on the port received it, and
    // where it keeps it is its own. A folder or port that could not be used
    // says nothing of where images went.
    switch (state.HeldBefore())
    {
    case UReceivingState::State::kHeldElsewhere:
        if (state.HolderBefore().isEmpty())
            return " " + tr("Images sent before went to the program that held the folder; the exam list shows those "
                            "it filed into the patient archive.");
        return " " + tr("Images sent before went to the program that held the folder (%1); the exam list shows "
                        "those it filed into the patient archive.")
                         .arg(state.HolderBefore());
    case UReceivingState::State::kPortHeldElsewhere:
        return " " + tr("Images sent before went to the program that listened on port %1.").arg(state.PortBefore());
    default:
        return QString();
    }
}

void UReceivingLine::Follow()
{
    // The QPointer turns null when the state is destroyed, so a null state and a deleted one both
    // give an empty text.
    const QString text = m_pState != nullptr ? TextFor(*m_pState) : QString();
    // The flag is false only while the launcher receives; with no state at all it is true, beside
    // an empty text.
    Say(text, !(m_pState != nullptr && m_pState->Now() == UReceivingState::State::kReceiving));
}
