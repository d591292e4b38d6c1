/*
 * Passes the parent to the base dialog and adds nothing.
 */
#include "USRVaveSaveDialog.h"

USRVaveSaveDialog::USRVaveSaveDialog(QWidget* parent) : UResultNameDialog(parent) {}

USRVaveSaveDialog::~USRVaveSaveDialog() = default;
