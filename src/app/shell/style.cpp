/*
 * Picks a scale for the window and rewrites the pixel lengths of the style sheet resource to
 * match.
 */
#include "app/shell/style.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

// Resources in a static library must be asked for, and the macro does not work inside a namespace.
static void LinkResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace app {

double ScaleFor(QSize window)
{
    constexpr double kStep = 0.125;
    const double room =
        std::min(double(window.width()) / kDesignSize.width(), double(window.height()) / kDesignSize.height());
    // Rounds down to a step, so the design still fits: 1280 by 800 has room for 1.6, which becomes
    // 1.5. Smaller windows stay at 1.
    return std::max(1.0, std::floor(room / kStep) * kStep);
}

QString StyleSheet(double scale)
{
    LinkResources();
    QFile file(":/style.qss");
    file.open(QIODevice::ReadOnly);
    const QString sheet = QString::fromUtf8(file.readAll());

    QString scaled;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& length : QRegularExpression(R"(\d+(?=px))").globalMatch(sheet))
    {
        scaled += sheet.sliced(copied, length.capturedStart() - copied);
        // The lookahead leaves "px" out of the match, so it is copied with the text that follows.
        // Fractions are cut off: 15px at 1.125 becomes 16px.
        scaled += QString::number(int(length.captured().toInt() * scale));
        copied = length.capturedEnd();
    }
    return scaled + sheet.sliced(copied);
}

} // namespace app
