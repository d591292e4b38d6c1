/*
 * Gives the static print settings their single storage, shared by the whole process.
 */
#include "UIFPrintPara.h"

ImagePrintPara UIFPrintPara::s_Param;
bool UIFPrintPara::s_bPrintSaveInkMode = false;
bool UIFPrintPara::s_bPrintTextEnhancementMode = false;
