#pragma once

#include "ZuzudadoDOParamImgType.h"

#include <QFrame>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class UGraphicsRoiScene;
class UVaveParamImgItem;
class UViewMenu;

// The parametric images of the global region, one tile per shown
// parameter, on pages of four (two by two) or of one with arrows between
// them. The shown parameters (the process-wide display list, changed only
// here) come from a parameter group of the settings file or from the
// "Param setting" menu. The region scene is laid over every tile. Exports
// the shown images as value tables and JPEG pictures.
class UVaveParamImageView : public QFrame
{
    Q_OBJECT

public:
    explicit UVaveParamImageView(QWidget* parent);
    ~UVaveParamImageView() override;

    // The first call reads the current group and shows it; later calls
    // only refresh the images.
    void LoadParamGroup();
    void UpdateParamImages();
    void SetRoiScene(UGraphicsRoiScene* scene, const QRectF& roiRect);
    void ClearRoiScene();
    void ShowRoiViews();
    void SetRoiCursor(bool drawing);
    // One "<name>.csv" per shown type under folder/ParamImageData/Data:
    // h lines of w values, each followed by a comma, CR LF line ends,
    // written afresh. False when a file was not written.
    bool ExportParamImageData(const QString& folder);
    // One "<name>.jpg" per shown type under folder/ParamImageData/Image.
    // False when a picture was not written.
    bool ExportParamImages(const QString& folder);

    // The twelve parametric image names in display order.
    static const QStringList& ImageNames();

    QFrame* m_pFrame = nullptr;
    QStackedWidget* m_pStackedWidget = nullptr;
    QVector<QWidget*> m_vecPages;
    UGraphicsRoiScene* m_pRoiScene = nullptr; // not owned
    QPushButton* m_pLeftButton = nullptr;
    QPushButton* m_pRightButton = nullptr;
    QPushButton* m_pSwitchButton = nullptr;
    QPushButton* m_pZoomButton = nullptr;
    QPushButton* m_pSettingButton = nullptr;
    QLabel* m_pPageLabel = nullptr;
    UViewMenu* m_pMenu = nullptr;
    QVector<QCheckBox*> m_vecParamCheckBoxes;
    QVector<bool> m_vecParamShown;
    int m_nPageCount = 3;
    int m_nItemsPerPage = 4;
    bool m_bGroupLoaded = false;
    QString m_strGroupName;
    QVector<UVaveParamImgItem*> m_vecItems;

signals:
    void resizeClicked();
    void sigDeleteLocalRoiTrigered(QAction* action);
    void sigUpdateSheetTitle(QVector<ZuzudadoDOParamImgType> types);

public slots:
    void slotPageChange();
    void slotSwitchClicked();
    void slotOnEllipseROITrigered();
    void slotOnRectROITrigered();
    void slotOnTraceROITrigered();
    void onMenuParaStateChanged(int state);
    void slotSettingClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildMenu();
    void RecountPages();
    void ShowPageLabel(int index);
    // Flags and shown list from a group's names, unknown names skipped.
    void ShowNames(const QStringList& names);
    QVector<ZuzudadoDOParamImgType> ShownTypes() const;
    void SetShownTypes(const QVector<int>& types);
    QWidget* NewPage();
    QString RoundButtonStyle(const QString& image, const QString& disabled, bool background) const;

    QString m_strImageFolder;
};
