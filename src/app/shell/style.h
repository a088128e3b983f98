/// The look of the window: one style sheet, written for the robot's screen and enlarged for bigger ones.
#pragma once

#include <QSize>
#include <QString>

namespace app {

constexpr const char* kProductName = "Cube Robot";
constexpr QSize kDesignSize(800, 480);

/// How much larger everything can be in a window of this size. Moves in steps, so that resizing seldom restyles.
double ScaleFor(QSize window);

QString StyleSheet(double scale);

} // namespace app
