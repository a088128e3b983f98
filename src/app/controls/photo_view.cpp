/*
 * Keeps its own copy of the last photo and draws it centred at its own proportions; a null image
 * selects the drawn placeholder instead.
 */
#include "app/controls/photo_view.h"

#include "app/controls/swatch.h"

#include <QPainter>

namespace app {
namespace {

constexpr QSize kPlaceholderSize(640, 480);
constexpr QColor kPlaceholderGround(0x14, 0x18, 0x1f);

/// A blank cube face, where the camera will see the real one.
void PaintPlaceholder(QPainter& painter, const QRectF& area)
{
    painter.fillRect(area, kPlaceholderGround);
    // Three of four pitches are used: at a height of 480 the pitch is 120 and the face 360, with
    // 60 free above and below.
    const double pitch = area.height() / 4;
    for (const double row : {-1.5, -0.5, 0.5})
        for (const double column : {-1.5, -0.5, 0.5})
            PaintSticker(painter, {area.center() + QPointF(column, row) * pitch, QSizeF(pitch, pitch)}, Swatch::kBlank);
}

} // namespace

void PhotoView::ShowPhoto(const platform::Frame& photo)
{
    // The QImage made here only borrows the frame's pixels; copy() detaches it, so the frame may
    // go away before the next paint.
    m_source = QImage(photo.pixels.data(), photo.width, photo.height, QImage::Format_RGB32).copy();
    update();
}

void PhotoView::ShowPlaceholder()
{
    m_source = {};
    update();
}

void PhotoView::paintEvent(QPaintEvent*)
{
    // A 640 by 480 photo in a 400 by 400 widget becomes 400 by 300, with 50 free above and below.
    QRect area({}, (m_source.isNull() ? kPlaceholderSize : m_source.size()).scaled(size(), Qt::KeepAspectRatio));
    area.moveCenter(rect().center());

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_source.isNull())
        PaintPlaceholder(painter, area);
    else
        painter.drawImage(area, m_source);
}

} // namespace app
