/// Shows a photo as large as it fits, or the placeholder picture.
#pragma once

#include "platform/camera.h"

#include <QImage>
#include <QWidget>

namespace app {

class PhotoView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// Null while the placeholder is shown.
    const QImage& Source() const { return m_source; }

    void ShowPhoto(const platform::Frame& photo);
    void ShowPlaceholder();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_source;
};

} // namespace app
