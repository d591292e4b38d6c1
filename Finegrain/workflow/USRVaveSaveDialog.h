#pragma once

#include "UResultNameDialog.h"

// The "Save" dialog of a first save: the platform's result-name dialog.
class USRVaveSaveDialog : public UResultNameDialog
{
    Q_OBJECT
public:
    explicit USRVaveSaveDialog(QWidget* parent);
    ~USRVaveSaveDialog() override;
};
