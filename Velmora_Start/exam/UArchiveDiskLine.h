#pragma once

#include "UExamBrowserLine.h"

#include <QPointer>

class UArchiveDiskState;

// The exam browser's line about the disk of the patient archive, under the
// receiving line above the exam list: while the disk is full it says so,
// naming the archive's folder, and how many received images wait for room;
// once room is made while some still wait, that they are filed now. Hidden
// while the disk has room and nothing waited for it. Plain text, wrapped to
// the width it is given.
class UArchiveDiskLine : public UExamBrowserLine
{
    Q_OBJECT
public:
    // `state` may be null: nothing is said.
    UArchiveDiskLine(QWidget* parent, UArchiveDiskState* state);

    // The text for the state now; empty when nothing is to be said.
    static QString TextFor(const UArchiveDiskState& state);

private slots:
    void Follow();

private:
    QPointer<UArchiveDiskState> m_pState;
};
