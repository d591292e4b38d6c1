#pragma once

#include <QString>

class QWidget;
class UVaveExamDataMng;

// Whether the open exam can be calculated or saved: only once its frames
// are loaded and its whole-loop curve is calculated (or restored). Before
// that every curve the engine hands out is zeros, and a saved result would
// keep them as if they were measured.
class UVaveAnalysisReadiness
{
public:
    enum class Action
    {
        Calculate,
        Save
    };

    // Why the action must wait, or empty when it may go on.
    static QString Refusal(UVaveExamDataMng* exam, Action action);
    // Shows the refusal in a warning box over the parent and logs it; true
    // when the action was refused.
    static bool RefuseIfNotReady(QWidget* parent, UVaveExamDataMng* exam, Action action);
};
