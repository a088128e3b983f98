/// The cube unfolded into a cross: stickers that touch on the cube touch here.
#pragma once

#include "app/controls/swatch.h"
#include "vision/readings.h"

#include <QWidget>

#include <array>

namespace app {

/// Square s of face f is the child named "sq" and the two digits of 9 f + s.
class CubeNet : public QWidget
{
    Q_OBJECT

public:
    explicit CubeNet(QWidget* parent = nullptr);

    /// A face that was not read, and a letter that is no colour, leave their stickers as they are.
    void Paint(const vision::CubeColors& allcolors);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<std::array<Swatch*, vision::kSquareCount>, vision::kFaceCount> m_stickers{};
};

} // namespace app
