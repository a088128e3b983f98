/*
 * Creates one swatch per sticker, colours them from the letters read, and lays them out as a cross
 * whenever the widget is resized. Readings stay indexed by face and square as photographed; only
 * resizeEvent applies the placement and rotation of each face.
 */
#include "app/controls/cube_net.h"

#include <algorithm>
#include <optional>

namespace app {
namespace {

using vision::kFaceCount;
using vision::kSquareCount;

constexpr int kFaceSide = 3;
constexpr QSize kFacesAcross(4, 3);

/// Where a face lies in the cross, and how often its photo must be turned clockwise to fit there.
struct Placement
{
    QPoint position;
    int quarterTurns;
};

// Indexed by face number, so the rows must keep the order U, R, D, L, B, F.
constexpr std::array<Placement, kFaceCount> kPlacements{{
    {{1, 0}, 1}, // U
    {{2, 1}, 2}, // R
    {{1, 2}, 3}, // D
    {{0, 1}, 0}, // L
    {{3, 1}, 0}, // B
    {{1, 1}, 0}, // F
}};

// Each clockwise turn maps column x, row y to column 2 - y, row x. Square 1, at the top middle (1,
// 0), moves after one turn to (2, 1), the right middle.
QPoint CellInFace(int square, int quarterTurns)
{
    QPoint cell(square % kFaceSide, square / kFaceSide);
    for (int turn = 0; turn < quarterTurns; ++turn)
        cell = {kFaceSide - 1 - cell.y(), cell.x()};
    return cell;
}

std::optional<QColor> BrushOf(char letter)
{
    using namespace QColorConstants::Svg;
    for (const auto& [known, color] :
         {std::pair{'W', white}, {'R', red}, {'O', orange}, {'Y', yellow}, {'G', green}, {'B', blue}})
        if (letter == known)
            return color;
    return std::nullopt;
}

} // namespace

CubeNet::CubeNet(QWidget* parent) : QWidget(parent)
{
    int number = 0;
    for (auto& face : m_stickers)
        for (Swatch*& sticker : face)
        {
            sticker = new Swatch(this);
            sticker->setObjectName(QString::asprintf("sq%02d", number++));
        }
}

void CubeNet::Paint(const vision::CubeColors& allcolors)
{
    for (int face = 0; face < kFaceCount; ++face)
        for (int square = 0; allcolors[face] && square < kSquareCount; ++square)
            if (const auto brush = BrushOf((*allcolors[face])[square]))
                m_stickers[face][square]->SetFill(*brush);
}

void CubeNet::resizeEvent(QResizeEvent*)
{
    // At 400 by 300 the room per face is 100, the gap 5, the pitch 95 / 3 = 31 and the face pitch
    // 98. Rounding down keeps the cross inside the widget.
    const int room = std::min(width() / kFacesAcross.width(), height() / kFacesAcross.height());
    const int faceGap = room / 20;
    const int pitch = (room - faceGap) / kFaceSide;
    const int facePitch = kFaceSide * pitch + faceGap;
    // No gap follows the last face, so one is added back before centring: 400 - 392 + 5 leaves 13,
    // and the cross starts at 6.
    const QSize spare = size() - kFacesAcross * facePitch + QSize(faceGap, faceGap);
    const QPoint origin(spare.width() / 2, spare.height() / 2);

    for (int face = 0; face < kFaceCount; ++face)
        for (int square = 0; square < kSquareCount; ++square)
        {
            const auto [position, quarterTurns] = kPlacements[face];
            const QPoint corner = origin + position * facePitch + CellInFace(square, quarterTurns) * pitch;
            m_stickers[face][square]->setGeometry({corner, QSize(pitch, pitch)});
        }
}

} // namespace app
