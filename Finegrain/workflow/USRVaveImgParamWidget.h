#pragma once

#include <QWidget>

class USRVaveColorBarWidget;
class USRVaveImgParamTextWidget;

// The main window's left column: the colour bars of the tissue and the
// contrast maps and the acquisition parameters of both images, from the
// open exam's map bars and the back end's label table.
class USRVaveImgParamWidget : public QWidget
{
    Q_OBJECT
public:
    explicit USRVaveImgParamWidget(QWidget* parent = nullptr);

protected:
    USRVaveColorBarWidget* m_pTissueBar = nullptr;
    USRVaveColorBarWidget* m_pContrastBar = nullptr;
    USRVaveImgParamTextWidget* m_pContrastText = nullptr;
    USRVaveImgParamTextWidget* m_pTissueText = nullptr;
};
