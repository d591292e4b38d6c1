#pragma once

// Symbols of the GUI toolkit are hidden unless marked with ZUF_GUI_EXPORT;
// the libraries and programs above use only marked classes.
#define ZUF_GUI_EXPORT __attribute__((visibility("default")))
