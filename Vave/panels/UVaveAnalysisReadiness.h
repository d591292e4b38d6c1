#pragma once

#include <QString>

#include <cstdint>

class QWidget;
class UVaveExamDataMng;

// Whether the open exam can be calculated or saved: only once its frames
// are loaded and its whole-loop curve is calculated (or restored). Before
// that every curve the engine hands out is zeros, and a saved result would
// keep them as if they were measured. Nothing is calculated, saved or
// exported of an exam whose frames the machine kept from being loaded
// (UVaveExamDataMng::GetOpeningFailure): its curves would pass over the
// missing frames as if they were there.
class UVaveAnalysisReadiness
{
public:
    enum class Action
    {
        Calculate,
        Save,
        // Refused only for frames the machine kept from being loaded.
        Export
    };

    // Why the action must wait, or empty when it may go on.
    static QString Refusal(UVaveExamDataMng* exam, Action action);
    // Shows the refusal in a warning box over the parent and logs it; true
    // when the action was refused.
    static bool RefuseIfNotReady(QWidget* parent, UVaveExamDataMng* exam, Action action);
    // What the user is told when the exam could not be opened whole for the
    // machine, in the system's words: at the start (nothing of it is open)
    // or once its frames were to be shown (some never came). Empty without
    // such a failure.
    static QString OpeningFailure(const UVaveExamDataMng* exam);
    // The newest calculation of the exam's studies that the machine kept
    // from reading its frames (UVaveStudy::GetReadFailure), past the one
    // numbered `after`: what the user is told, in the system's words, and
    // its number; empty (number untouched) without one.
    static QString CalculationFailure(const UVaveExamDataMng* exam, uint64_t after, uint64_t& number);
};
