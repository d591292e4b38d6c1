/*
 * Passes the parent on to the result-name dialog and adds nothing.
 */
#include "UVaveSaveDialog.h"

UVaveSaveDialog::UVaveSaveDialog(QWidget* parent) : UResultNameDialog(parent) {}

UVaveSaveDialog::~UVaveSaveDialog() = default;
