#pragma once

#include "ZufGuiExport.h"

class UStringArray;

// Writes a slide presentation with one picture per slide through the slide
// program's automation. top and left place the top-left corner of every
// picture on its slide, in points; each picture keeps its own size.
class ZUF_GUI_EXPORT UImageToPPT
{
public:
    // One slide per picture, in list order. True only when the
    // presentation was saved.
    static bool GeneratePPT(const UStringArray& pictures, const char* presentationPath, int top, int left);
    // The pictures of the folder (given with a trailing separator; not its
    // sub-folders) whose extension equals extension regardless of case, in
    // the order the folder search gives them.
    static bool GeneratePPT(const char* folder, const char* presentationPath, const char* extension, int top,
                            int left);

    // The folder's pictures the second form takes.
    static void CollectPictures(const char* folder, const char* extension, UStringArray& pictures);
};
