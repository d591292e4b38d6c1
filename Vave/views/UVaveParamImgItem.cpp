/*
 * Shows one parametric image as a tile: a title, the picture below it, and a colour bar with its
 * maximum and minimum at the picture's right. SetParamImage fills these from the caller's pixels
 * and colours, while the picture's size and the scale's limits are asked of the global study. The
 * tile paints the bar itself and places it anew on each paint, because it follows the region the
 * picture covers. A press on the bar opens the scale dialog for the type, which is recovered from
 * the title text. A region scene can be laid over the picture through a child view.
 */
#include "UVaveParamImgItem.h"

#include "UGraphicsRoiScene.h"
#include "UImageView.h"
#include "URoiView.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveParamScale.h"
#include "UWidgetStyleTool.h"
#include "ZuzudadoDOParamImgType.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <QVBoxLayout>

namespace
{
const char* const kScaleLabelStyle = "QLabel { color : white; font-family : Roboto; font-size : 15px; }";
constexpr int kBarWidth = 15;
constexpr int kLabelWidth = 50;
constexpr int kLabelHeight = 15;

// Sized in pixels, as the labels' style sheet is, so that a text width measured with this font can
// be compared with the label width.
QFont RobotoPixels(int pixels)
{
    QFont font("Roboto");
    font.setPixelSize(pixels);
    return font;
}

UVaveGlobalROIStudy* GlobalStudy()
{
    return UVaveExamDataMng::GetInstance()->GetGlobalStudy();
}

// A type's scale as the study keeps it.
struct ImageScaleInEffect
{
    ImageScaleInEffect(UVaveGlobalROIStudy* study, int type)
    {
        study->GetParamImageScaleEx(automatic, computedMin, computedMax, minimum, maximum, type);
    }
    bool automatic = true;
    double computedMin = 0;
    double computedMax = 0;
    double minimum = 0;
    double maximum = 0;
};
} // namespace

UVaveParamImgItem::UVaveParamImgItem(QWidget* parent) : QFrame(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setTextFormat(Qt::PlainText);
    m_pTitleLabel->setFixedHeight(25);
    m_pTitleLabel->setStyleSheet(
        QString("font-family: %1; font-size: 16px; color: white;").arg(UWidgetStyleTool::StandardFontFamily()));
    QPalette palette = m_pTitleLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_pTitleLabel->setPalette(palette);
    // Tool tip events go to the label, not to the tile, so the tile has to filter them to show a
    // translated text.
    m_pTitleLabel->installEventFilter(this);
    layout->addWidget(m_pTitleLabel);

    auto* imageFrame = new QFrame(this);
    auto* imageLayout = new QHBoxLayout(imageFrame);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    m_pImageView = new UImageView(imageFrame);
    // The bar is the tile's own painting at the picture's right edge, inside
    // the view's area: the view must let it through.
    m_pImageView->setStyleSheet("background: transparent; border: none;");
    imageLayout->addWidget(m_pImageView);
    // The bar and labels start at the picture's right edge, so this strip gives them room when the
    // picture fills the view's width.
    imageLayout->addSpacing(65);
    layout->addWidget(imageFrame);

    // These two are in no layout; PlaceLabels positions them. Created after the image frame, they
    // are stacked above it.
    m_pMaxLabel = new QLabel(this);
    m_pMinLabel = new QLabel(this);
    for (QLabel* label : {m_pMaxLabel, m_pMinLabel})
    {
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(kScaleLabelStyle);
    }
}

UVaveParamImgItem::~UVaveParamImgItem() = default;

void UVaveParamImgItem::SetParamImage(int type, const QRgb* pixels, int /*pixelCount*/, const QRgb* colors,
                                      int colorCount)
{
    SetTitle(type);
    // Must come before the bar, which is placed by the region of the picture set here.
    SetImage(pixels);
    SetColorBar(type, colors, colorCount);
}

void UVaveParamImgItem::SetTitle(int type)
{
    // The first name in key order that names the type.
    QString name;
    for (auto it = VaveParamTypeByAbbr12.cbegin(); it != VaveParamTypeByAbbr12.cend(); ++it)
        if (it.value() == type)
        {
            name = it.key();
            break;
        }
    if (name.isEmpty())
    {
        m_pTitleLabel->clear();
        return;
    }
    // TitleName cuts this text at the first bracket to get the key back for a press on the bar, so
    // a key must hold no '(' and a unit label has to begin with one.
    m_pTitleLabel->setText(name + VaveParamUnitLabels.value(name));
    m_pTitleLabel->setToolTip(VaveParamNames.value(type));
}

// Copies the study's image with every pixel made opaque: 0x00102030 becomes 0xFF102030. Without an
// image the result is empty.
std::vector<QRgb> UVaveParamImgItem::StudyPixels(UVaveGlobalROIStudy* study, int type)
{
    int32_t count = 0;
    const int32_t* argb = study->GetParamImage(type, count);
    if (argb == nullptr || count <= 0)
        return {};
    std::vector<QRgb> pixels(static_cast<size_t>(count));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000U | uint32_t(argb[i]);
    return pixels;
}

QString UVaveParamImgItem::TitleName() const
{
    const QString title = m_pTitleLabel->text();
    const int bracket = title.indexOf('(');
    return bracket < 0 ? title : title.left(bracket);
}

// The size comes from the study's region, not from the caller: pixels must hold at least width
// times height values, row after row without padding. With a width of 4, the pixel at x 1, y 2 is
// number 9. Without a study or region the picture is empty.
void UVaveParamImgItem::SetImage(const QRgb* pixels)
{
    int w = 0;
    int h = 0;
    if (UVaveGlobalROIStudy* study = GlobalStudy())
    {
        QRect rect;
        QPolygon polygon;
        int32_t shape = 0;
        // A trace region takes precedence; the rectangle is asked for only when there is none.
        if (study->GetTraceRoi(rect, polygon) || study->GetRectRoi(rect, shape))
        {
            w = rect.width();
            h = rect.height();
        }
    }
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h && pixels != nullptr; ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xFF000000U | pixels[size_t(x) + size_t(y) * size_t(w)];
    }
    m_pImageView->updateImage(QPixmap::fromImage(image));
}

QRect UVaveParamImgItem::ImageRegion() const
{
    return m_pImageView->getImgRegion().toRect();
}

// Runs the colours from last at the top to first at the bottom: with three colours, the positions
// 0, 0.5 and 1 take colours 2, 1 and 0. The end points are tile coordinates, so the gradient must
// be rebuilt whenever the bar moves.
void UVaveParamImgItem::BuildGradient()
{
    if (m_nColorCount <= 1 || m_pColors == nullptr)
        return;
    m_gradient = QLinearGradient(m_rcColorBar.topLeft(), m_rcColorBar.bottomLeft());
    const float step = 1.0F / float(m_nColorCount - 1);
    for (int i = 0; i < m_nColorCount; ++i)
        m_gradient.setColorAt(double(float(i) * step), QColor(m_pColors[m_nColorCount - 1 - i] | 0xFF000000U));
}

void UVaveParamImgItem::PlaceLabels(int left)
{
    const int viewHeight = m_pImageView->height();
    const int top = m_pTitleLabel->height();
    m_pMaxLabel->setGeometry(left + 16, top, kLabelWidth, kLabelHeight);
    // Puts the label's lower edge at the bar's end: with a view height of 300 and a title of 25,
    // the bar spans 25 to 225 and the label 210 to 225. The division comes first, as in the bar's
    // own height, so both round alike.
    m_pMinLabel->setGeometry(left + 16, viewHeight / 3 * 2 + top - kLabelHeight, kLabelWidth, kLabelHeight);
}

void UVaveParamImgItem::SetColorBar(int type, const QRgb* colors, int colorCount)
{
    // Only the pointer is kept, and each paint reads the colours again, so the array must outlive
    // its use by this tile.
    m_pColors = colors;
    m_nColorCount = colorCount;
    const QRect region = ImageRegion();
    const int left = m_pImageView->width() / 2 + region.width() / 2;
    m_rcColorBar = QRect(left, m_pTitleLabel->height(), kBarWidth, m_pImageView->height() / 3 * 2);
    BuildGradient();

    m_nExponent = 0;
    UVaveGlobalROIStudy* study = GlobalStudy();
    if (study == nullptr)
        return;
    const ImageScaleInEffect scale(study, type);
    const double minimum = scale.minimum;
    double maximum = scale.maximum;

    // Decimals go first; then the value is divided by ten, alternating
    // between one decimal and none, until its text fits.
    const QFontMetrics metrics(RobotoPixels(15));
    int decimals = 2;
    QString text = QString::number(maximum, 'f', decimals);
    // If only five digits and a point fit, 123456.78 becomes 123456.8, then 123457, then 12345.7
    // with exponent 1, then 12346, and ends as 1234.6 with exponent 2.
    while (metrics.horizontalAdvance(text) > kLabelWidth)
    {
        if (decimals >= 1)
        {
            --decimals;
            text = QString::number(maximum, 'f', decimals);
            continue;
        }
        // Reached only without decimals, so the text is a whole number that parses as an integer;
        // the division goes on from this rounded value.
        maximum = double(text.toLongLong()) / 10;
        decimals = 1;
        text = QString::number(maximum, 'f', decimals);
        ++m_nExponent;
    }
    // The minimum is divided by the same power of ten, as one exponent stands for both labels:
    // with exponent 2, a minimum of 500 shows as 5.00.
    double divisor = 1;
    for (int i = 0; i < m_nExponent; ++i)
        divisor *= 10;
    m_pMaxLabel->setText(text);
    m_pMinLabel->setText(QString::number(minimum / divisor, 'f', 2));
    PlaceLabels(left);
}

// Called from each paint, so the bar follows a resized or refitted picture without a separate
// notice. Giving a label the geometry it already has triggers no further paint, so this does not
// loop.
void UVaveParamImgItem::UpdateColorBarGeometry()
{
    const QRect region = ImageRegion();
    m_rcColorBar =
        QRect(region.x() + region.width(), m_pTitleLabel->height(), kBarWidth, m_pImageView->height() / 3 * 2);
    BuildGradient();
    PlaceLabels(m_pImageView->width() / 2 + region.width() / 2);
}

void UVaveParamImgItem::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    UpdateColorBarGeometry();
    QPainter painter(this);
    painter.setBrush(m_gradient);
    painter.drawRect(m_rcColorBar);
    if (m_nExponent <= 0)
        return;
    const int left = m_pImageView->width() / 2 + ImageRegion().width() / 2;
    const int top = m_pTitleLabel->height();
    painter.setPen(Qt::white);
    painter.setFont(RobotoPixels(12));
    painter.drawText(QPoint(left + 5, top - 5), "x10");
    const QFont small = RobotoPixels(9);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    // An exponent of 1 is shown as plain "x10"; from 2 on the number is added, raised and in the
    // smaller font.
    if (m_nExponent > 1)
        painter.drawText(QPoint(left + 10 + metrics.horizontalAdvance("x10"), top - 5 - metrics.height() / 2),
                         QString::number(m_nExponent));
}

void UVaveParamImgItem::mousePressEvent(QMouseEvent* event)
{
    if (!m_rcColorBar.contains(event->pos()))
        return;
    const auto found = VaveParamTypeByAbbr12.constFind(TitleName());
    UVaveGlobalROIStudy* study = GlobalStudy();
    if (found == VaveParamTypeByAbbr12.cend() || study == nullptr)
        return;
    // Read from the study at the moment of the press, so the dialog opens with the limits then in
    // effect.
    const ImageScaleInEffect scale(study, found.value());
    UVaveParamScale dialog(scale.automatic, scale.computedMin, scale.computedMax, scale.minimum, scale.maximum, this,
                           nullptr);
    dialog.move(window()->mapFromGlobal(mapToGlobal(event->pos())));
    dialog.exec();
}

void UVaveParamImgItem::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
}

bool UVaveParamImgItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pTitleLabel && event->type() == QEvent::ToolTip)
    {
        const QByteArray source = m_pTitleLabel->toolTip().toUtf8();
        QToolTip::showText(QCursor::pos(), QCoreApplication::translate("UVaveParamImgItem", source.constData()));
        // Stops the event here, otherwise the label would show its own untranslated tool tip.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// A second call is ignored while a scene is attached, even for another scene or size;
// DetachRoiScene has to come first.
void UVaveParamImgItem::AttachRoiScene(UGraphicsRoiScene* scene, const QRectF& roiRect)
{
    if (m_pRoiView != nullptr)
        return;
    // The view takes the region's size before fitting, and the overlay below gets the same size at
    // the origin, so both cover the same area.
    m_pImageView->setSceneRect(0, 0, roiRect.width(), roiRect.height());
    m_pImageView->fitImage();
    m_pRoiView = new URoiView(nullptr);
    m_pRoiView->setMouseTracking(true);
    m_pRoiView->setScene(scene);
    m_pImageView->addSubView(m_pRoiView, QPointF(0, 0), QSizeF(roiRect.width(), roiRect.height()));
}

void UVaveParamImgItem::DetachRoiScene()
{
    if (m_pRoiView != nullptr)
    {
        // Only the overlay view is deleted; the scene lives on and can be shown by other tiles.
        // Clearing the pointer lets AttachRoiScene work again.
        m_pRoiView->setScene(nullptr);
        delete m_pRoiView;
        m_pRoiView = nullptr;
    }
    m_pImageView->reset();
}

void UVaveParamImgItem::ShowRoiView()
{
    if (m_pRoiView != nullptr)
        m_pRoiView->show();
}
