/// An on/off switch that can be hit anywhere on its row.
#pragma once

#include <QCheckBox>

namespace app {

class ToggleSwitch : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF TrackSize() const;
};

} // namespace app
