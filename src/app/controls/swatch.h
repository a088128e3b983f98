/// A rounded patch of one colour.
#pragma once

#include <QColor>
#include <QWidget>

namespace app {

class Swatch : public QWidget
{
    Q_OBJECT

public:
    static constexpr QColor kBlank{0x2c, 0x36, 0x44};

    using QWidget::QWidget;

    QColor Fill() const { return m_fill; }
    void SetFill(QColor fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = kBlank;
};

/// Paints the shape of a sticker into `cell`, leaving a gap to its neighbours.
void PaintSticker(QPainter& painter, const QRectF& cell, const QColor& fill);

} // namespace app
