/*
 * Defines the texts that the header only declares; changing one changes the name that a template
 * file has to contain.
 */
#include "UTemplateFileConstants.h"

const char* const UTemplateFileConstants::N_ROOT = "Template";
const char* const UTemplateFileConstants::N_RECTTANGLES = "Rectangles";
const char* const UTemplateFileConstants::N_RECT = "Rect";
const char* const UTemplateFileConstants::A_NAME = "name";
const char* const UTemplateFileConstants::A_POSITION = "position";
const char* const UTemplateFileConstants::A_STANDARDSEAT = "standardseat";
