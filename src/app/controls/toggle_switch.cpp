/*
 * Paints a check box as a sliding switch whose proportions follow the font. The size hint and the
 * painting use the same track size and caption indent, so the two must change together.
 */
#include "app/controls/toggle_switch.h"

#include <QPainter>

namespace app {
namespace {

constexpr QColor kOnTrack(0x2f, 0x7d, 0xf6);
constexpr QColor kOffTrack(0x46, 0x52, 0x63);

/// The caption starts at this multiple of the track's width.
constexpr double kCaptionIndent = 1.2;

} // namespace

QSizeF ToggleSwitch::TrackSize() const
{
    // A font height of 20 gives a track of 52 by 29.
    return QSizeF(2.6, 1.45) * fontMetrics().height();
}

QSize ToggleSwitch::sizeHint() const
{
    const QSizeF track = TrackSize();
    return {qCeil(track.width() * kCaptionIndent) + fontMetrics().horizontalAdvance(text()), qCeil(track.height())};
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    const QRectF track({0, (height() - TrackSize().height()) / 2}, TrackSize());
    const double radius = track.height() / 2;
    // The knob's centre lies one radius in from the end: on a 52 by 29 track at x = 14.5 when off
    // and 37.5 when on.
    const QPointF knob(isChecked() ? track.right() - radius : track.left() + radius, track.center().y());

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The caption is drawn first because text needs the pen, which the shapes then turn off.
    painter.drawText(QRectF(rect()).adjusted(track.width() * kCaptionIndent, 0, 0, 0), Qt::AlignVCenter, text());
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? kOnTrack : kOffTrack);
    painter.drawRoundedRect(track, radius, radius);
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob, radius * 0.76, radius * 0.76);
}

} // namespace app
