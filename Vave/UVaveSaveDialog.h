#pragma once

#include "UResultNameDialog.h"

// The contrast program's "Save" dialog: the platform's result-name dialog.
class UVaveSaveDialog : public UResultNameDialog
{
    Q_OBJECT
public:
    explicit UVaveSaveDialog(QWidget* parent);
    ~UVaveSaveDialog() override;
};
