#pragma once

// A launcher for the contrast program's windows in a test: the platform's
// test launcher, and answers to the modal boxes a window opens, with a name
// typed into the program's save dialog.

#include "ProgramLauncherSupport.h"
#include "UVaveSaveDialog.h"

#include <utility>
#include <vector>

namespace vave_launcher_test
{
using program_launcher_test::BoxAnswer;
using program_launcher_test::PumpUntil;
using program_launcher_test::TestLauncher;

// Answers the modal boxes that come, one after the other: a result, -1 for
// Escape, or for the save dialog a name to type before OK.
class ModalBoxAnswers : public program_launcher_test::ModalBoxAnswers
{
public:
    explicit ModalBoxAnswers(std::vector<BoxAnswer> answers)
        : program_launcher_test::ModalBoxAnswers(std::move(answers),
                                                 &program_launcher_test::TypeNameAndSave<UVaveSaveDialog>)
    {
    }
};

} // namespace vave_launcher_test
