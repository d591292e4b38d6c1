/*
 * Finishes the inherited release handling, then waits for the answer of a yes/no box; a confirmed
 * answer posts the delete request, and any other answer sends nothing.
 */
#include "UTouchDelMeasResultsButton.h"

#include "NLSTranslate.h"
#include "USelectionPromptManager.h"

namespace
{
// NLSTranslate takes a non-const pointer, hence the cast; the keys are string literals and must
// not be written to.
const char* DelText(const char* key) { return NLSTranslate(const_cast<char*>(key)); }
} // namespace

UTouchDelMeasResultsButton::UTouchDelMeasResultsButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadToolButton(parent, id, x, y, width, height)
{
}

UTouchDelMeasResultsButton::~UTouchDelMeasResultsButton() = default;

void UTouchDelMeasResultsButton::MouseLBUp(UMessage* msg)
{
    UTouchPadToolButton::MouseLBUp(msg);
    if (ZufConfirmBox(DelText("system will delete all measure data, are you want to continue?"), DelText("Confirm"),
                      DelText("Yes#01"), DelText("No#01")))
        PostMessage(ID_MEAS_MANAGER, MSG_DELETE_ALL, 0, 0);
}
