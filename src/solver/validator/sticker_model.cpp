/*
 * Stores the cube as stickers on faces and converts between these, the position string and lists
 * of cubies. Reading and painting both go through one lookup that turns a row and column into a
 * pointer to the sticker's field. A position is painted in the order of `kPositionOrder`, and
 * cubies are read back through the slot tables, whose sticker order the validity rules rely on.
 */
#include "solver/cube_validator.h"
#include "solver/validator/cells.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace solver {
namespace {

using Face = CubeValidator::Face;
using Cube = CubeValidator::Cube;
using Sticker = uint32_t Face::*;

Sticker StickerAt(int32_t row, int32_t column)
{
    constexpr int32_t kSide = 3;
    static constexpr std::array<std::array<Sticker, kSide>, kSide> kStickers{
        {{&Face::m_TopLeft, &Face::m_TopMiddle, &Face::m_TopRight},
         {&Face::m_CenterLeft, &Face::m_CenterMiddle, &Face::m_CenterRight},
         {&Face::m_BottomLeft, &Face::m_BottomMiddle, &Face::m_BottomRight}}};

    const bool onFace = row >= 0 && row < kSide && column >= 0 && column < kSide;
    // A row or column outside 0 to 2 means the bottom right sticker, for reading and writing
    // alike.
    return onFace ? kStickers[row][column] : &Face::m_BottomRight;
}

uint32_t ColorOfLetter(char letter)
{
    if (letter < 'A' || letter > 'Z')
        throw std::out_of_range("The position has a character that is not a capital letter.");
    const size_t face = cells::kFaceLetters.find(letter);
    // 'B' gives 3, its index among the face letters. A capital that names no face, such as 'X',
    // counts as RED.
    return face == std::string_view::npos ? Cube::RED : static_cast<uint32_t>(face);
}

template <size_t Slots, size_t Stickers>
auto ReadSlots(const cells::Faces& faces, const cells::SlotTable<Slots, Stickers>& slots)
{
    std::array<std::array<uint32_t, Stickers>, Slots> cubies{};
    for (size_t slot = 0; slot < Slots; ++slot)
        for (size_t k = 0; k < Stickers; ++k)
            cubies[slot][k] = cells::ColorAt(faces, slots[slot][k]);
    return cubies;
}

} // namespace

uint32_t Face::GetColor(int32_t row, int32_t column) const
{
    return this->*StickerAt(row, column);
}

void Face::SetColor(int32_t row, int32_t column, uint32_t val)
{
    this->*StickerAt(row, column) = val;
}

CubeValidator::EdgeCubies Face::GetEdges() const
{
    return {m_TopMiddle, m_CenterLeft, m_CenterRight, m_BottomMiddle};
}

CubeValidator::CornerCubies Face::GetCorners() const
{
    return {m_TopLeft, m_TopRight, m_BottomLeft, m_BottomRight};
}

Cube::Cube(std::string_view input)
{
    std::vector<uint32_t> colors;
    for (const char letter : input)
        if (letter != ' ')
            colors.push_back(ColorOfLetter(letter));
    // Letters after the first 48 are not painted, though the loop above has already thrown if one
    // of them is not a capital.
    if (colors.size() < kFaceletCount)
        throw std::out_of_range("The position has fewer than 48 letters.");

    for (size_t i = 0; i < kFaceletCount; ++i)
        cells::Paint(m_Faces, cells::kPositionOrder[i], colors[i]);
}

cells::Faces Cube::FacesWithCenters()
{
    cells::Faces faces;
    // The centre of face n gets colour n. Centres need this step because no letter of a position
    // describes them.
    for (uint32_t face = 0; face < faces.size(); ++face)
        faces[face].m_CenterMiddle = face;
    return faces;
}

Cube::Corners Cube::GetCornerCubies() const
{
    return ReadSlots(m_Faces, cells::kCornerSlots);
}

Cube::Edges Cube::GetEdgeCubies() const
{
    return ReadSlots(m_Faces, cells::kEdgeSlots);
}

void Cube::GetCornerCubie(int32_t corner, std::span<uint32_t> outArray) const
{
    // A slot such as -1 or 8 leaves `outArray` untouched, and its size is not even looked at.
    if (!cells::IsCornerSlot(corner))
        return;
    const Corner colors = GetCornerCubies()[corner];
    if (outArray.size() < colors.size())
        throw std::out_of_range("A corner needs room for three colours.");
    std::ranges::copy(colors, outArray.begin());
}

} // namespace solver
