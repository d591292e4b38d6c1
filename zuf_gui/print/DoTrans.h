#pragma once

#include "UString.h"
#include "UStringArray.h"
#include "ZufGuiExport.h"

// What one slide export is asked to do: the picture files, one slide each
// in this order, and the path of the presentation to write.
struct UPPTExportRequest
{
    UStringArray pictures;
    UString presentationPath;
};

// Builds and saves the presentation through the slide program's
// automation, on the calling thread, with every picture's top-left corner
// at (left, top) points of its slide. 0 when the presentation was saved;
// -2 when nothing could start (no pictures, no slide program, no new
// presentation); -3 when a slide could not be added; -1 when a slide had
// no way to take a picture or the presentation could not be saved.
extern "C" ZUF_GUI_EXPORT int DoTrans(const UPPTExportRequest* request, int top, int left);
