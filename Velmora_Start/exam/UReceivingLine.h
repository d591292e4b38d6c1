#pragma once

#include "UExamBrowserLine.h"

#include <QPointer>

class UReceivingState;

// The exam browser's line about receiving, above the exam list where the
// user looks for received images: while the launcher cannot hold its
// landing folder and its port it says so for as long as that lasts, naming
// the folder and that another program receives into it (who, as the system
// tells), or the port and that another program listens on it, or why the
// folder or the port cannot be used; once the launcher takes both it says
// that, and since when, and where images sent before went where it knows
// (the program that held the folder, or listened on the port), instead.
// Hidden while the launcher receives as it
// did from its start, or has no folder. Plain text, wrapped to the width it
// is given.
class UReceivingLine : public UExamBrowserLine
{
    Q_OBJECT
public:
    // `state` may be null (no launcher's framework runs): nothing is said.
    UReceivingLine(QWidget* parent, UReceivingState* state);

    // The text for the state now; empty when nothing is to be said.
    static QString TextFor(const UReceivingState& state);

private slots:
    void Follow();

private:
    // After the launcher took its folder and port from another program:
    // where images sent meanwhile went, as a sentence of its own (with a
    // space before it), or nothing where the launcher does not know.
    static QString WhereImagesWent(const UReceivingState& state);

    QPointer<UReceivingState> m_pState;
};
