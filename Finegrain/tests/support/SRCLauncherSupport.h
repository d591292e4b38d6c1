#pragma once

// A launcher for the super-resolution window in a test: the platform's test
// launcher, and answers to the modal boxes a window opens, with a name typed
// into the program's save dialog and the export dialog's OK.

#include "ProgramLauncherSupport.h"
#include "USRVaveQAResultExportDlg.h"
#include "USRVaveSaveDialog.h"

#include <utility>
#include <vector>

namespace src_launcher_test
{
using program_launcher_test::BoxAnswer;
using program_launcher_test::PumpUntil;
using program_launcher_test::TestLauncher;

// Answers the modal boxes that come, one after the other: a result, -1 for
// Escape, or for the save dialog a name to type before OK; 1 presses the
// export dialog's OK.
class ModalBoxAnswers : public program_launcher_test::ModalBoxAnswers
{
public:
    explicit ModalBoxAnswers(std::vector<BoxAnswer> answers)
        : program_launcher_test::ModalBoxAnswers(std::move(answers), &AnswerProgramBox)
    {
    }

private:
    static bool AnswerProgramBox(QWidget* box, const BoxAnswer& answer)
    {
        if (program_launcher_test::TypeNameAndSave<USRVaveSaveDialog>(box, answer))
            return true;
        auto* exporting = qobject_cast<USRVaveQAResultExportDlg*>(box);
        if (exporting == nullptr || answer.result != 1)
            return false;
        // OK as the user presses it: the dialog's own choices.
        exporting->OnOKButtonClicked();
        return true;
    }
};

} // namespace src_launcher_test
