/*
 * Paints a sticker as a rounded square in its cell, through a function that other widgets can call
 * with their own painter.
 */
#include "app/controls/swatch.h"

#include <QPainter>

#include <algorithm>

namespace app {

void Swatch::SetFill(QColor fill)
{
    m_fill = fill;
    update();
}

void Swatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintSticker(painter, rect(), m_fill);
}

void PaintSticker(QPainter& painter, const QRectF& cell, const QColor& fill)
{
    const double side = std::min(cell.width(), cell.height());
    // A cell of 100 gets a margin of 5 on each side, so stickers in adjoining cells stay 10 apart.
    const double gap = side * 0.05;
    const double radius = side * 0.16;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(cell.adjusted(gap, gap, -gap, -gap), radius, radius);
}

} // namespace app
