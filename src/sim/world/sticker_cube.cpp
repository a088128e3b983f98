/*
 * Holds a cube as one colour letter per sticker and turns it by moving letters between fixed
 * places. Tables built at compile time say where each place lies in space and where a quarter turn
 * about each side takes it, and Turn applies them to one layer or to all three. The other methods
 * build on that: mixing, holding and touring the cube are series of turns, while Position reads
 * the places back as cubie names.
 */
#include "sim/world/sticker_cube.h"

#include "sim/world/random.h"

#include <algorithm>
#include <stdexcept>

namespace sim {
namespace {

constexpr int kFaceCount = 6;
constexpr int kFaceSize = 9;
constexpr int kCenter = 4;
// In the order of Face, as are kSolvedColors and kNormals. Casts and divisions by kFaceSize rely
// on this, so all must change together.
constexpr std::string_view kFaceLetters = "LURDFB";
constexpr std::string_view kSolvedColors = "BRGOWY";
constexpr std::string_view kSolvedPosition = "UF UR UB UL DF DR DB DL FR FL BR BL UFR URB UBL ULF DRF DFL DLB DBR";

/// Far more than a random walk needs to forget where it started.
constexpr int kMixingMoves = 500;

/// x to the right, y upwards, z towards the camera; the unit is one cubie.
struct Vector
{
    int x, y, z;

    constexpr Vector operator+(Vector other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector operator*(int factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr bool operator==(const Vector&) const = default;
};

constexpr int Dot(Vector a, Vector b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vector Cross(Vector a, Vector b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// A quarter turn, clockwise for someone whom `axis` points at.
constexpr Vector Turned(Vector vector, Vector axis)
{
    // The part along the axis stays and the cross product turns the rest, which needs an axis of
    // length 1. About the front, up (0, 1, 0) becomes right (1, 0, 0).
    return axis * Dot(axis, vector) + Cross(vector, axis);
}

constexpr std::array<Vector, kFaceCount> kNormals{
    {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};

struct Place
{
    // A cubie shows up to three stickers, so its position alone does not tell them apart; the
    // normal does.
    Vector cubie;
    Vector normal;

    constexpr bool operator==(const Place&) const = default;
};

/// Where each sticker is: face by face, and within a face in reading order as seen from outside.
constexpr auto kPlaces = [] {
    std::array<Place, StickerCube::kStickerCount> places{};
    for (int i = 0; i < StickerCube::kStickerCount; ++i)
    {
        const Vector normal = kNormals[i / kFaceSize];
        // For the top and bottom, "up" on the page is away from and towards the camera. The first
        // sticker of the left face comes out at cubie (-1, 1, -1), at the back.
        const Vector up = normal.y == 0 ? Vector{0, 1, 0} : Vector{0, 0, -normal.y};
        const int row = i % kFaceSize / 3;
        const int column = i % 3;
        places[i] = {normal + up * (1 - row) + Cross(up, normal) * (column - 1), normal};
    }
    return places;
}();

// The place must be in the table; for any other, the result is one past its last index.
constexpr size_t IndexOf(Place place)
{
    return std::ranges::find(kPlaces, place) - kPlaces.begin();
}

/// For each side, where a quarter turn of the whole cube about it takes each sticker.
constexpr auto kDestinations = [] {
    std::array<std::array<uint8_t, StickerCube::kStickerCount>, kFaceCount> destinations{};
    for (int face = 0; face < kFaceCount; ++face)
        for (int i = 0; i < StickerCube::kStickerCount; ++i)
            destinations[face][i] = static_cast<uint8_t>(
                IndexOf({Turned(kPlaces[i].cubie, kNormals[face]), Turned(kPlaces[i].normal, kNormals[face])}));
    return destinations;
}();

/// Turns the `layers` layers nearest to that side.
void Turn(std::array<char, StickerCube::kStickerCount>& colors, Face face, int layers, int quarterTurns)
{
    const auto side = static_cast<size_t>(face);
    // Brings any count into 0 to 3, so -1 becomes three turns.
    for (int turn = 0; turn < (quarterTurns % 4 + 4) % 4; ++turn)
    {
        // Letters move in cycles, so writing without a copy would overwrite some before they are
        // read.
        const auto before = colors;
        // The product is 1, 0 or -1 from the nearest layer to the farthest: one layer takes those
        // above 0, three take all above -2.
        for (size_t i = 0; i < colors.size(); ++i)
            if (Dot(kPlaces[i].cubie, kNormals[side]) > 1 - layers)
                colors[kDestinations[side][i]] = before[i];
    }
}

Vector NormalOf(char faceLetter)
{
    // An unknown letter is not found, and `at` then throws std::out_of_range.
    return kNormals.at(kFaceLetters.find(faceLetter));
}

} // namespace

StickerCube::StickerCube()
{
    for (size_t i = 0; i < m_colors.size(); ++i)
        m_colors[i] = kSolvedColors[i / kFaceSize];
}

StickerCube StickerCube::Mixed(uint64_t seed)
{
    Random random(seed);
    StickerCube cube;
    for (int move = 0; move < kMixingMoves; ++move)
    {
        const auto face = static_cast<Face>(random.Below(kFaceCount));
        // One to three quarter turns, so no move leaves the cube as it was.
        cube.TurnFace(face, 1 + random.Below(3));
    }
    return cube;
}

StickerCube StickerCube::Held(int holding) const
{
    if (holding < 0 || holding >= kHoldingCount)
        throw std::out_of_range("A cube has no holding " + std::to_string(holding) + ".");

    // Any of the six faces to the front, then any of its four neighbours on top.
    StickerCube cube = *this;
    // Holding 18 means front 4 with 2 turns about the front; holding 0 is the cube as it is.
    const int front = holding / 4;
    if (front < 4)
        cube.TurnWhole(Face::Up, front);
    else
        cube.TurnWhole(front == 4 ? Face::Left : Face::Right);
    cube.TurnWhole(Face::Front, holding % 4);
    return cube;
}

void StickerCube::TurnFace(Face face, int quarterTurns)
{
    Turn(m_colors, face, 1, quarterTurns);
}

void StickerCube::TurnWhole(Face face, int quarterTurns)
{
    Turn(m_colors, face, 3, quarterTurns);
}

void StickerCube::Apply(std::string_view moves)
{
    // Moves take effect one by one, so those before a bad move stay applied. A lone last letter is
    // no move and throws.
    for (size_t i = 0; i < moves.size(); i += 2)
    {
        const std::string_view move = moves.substr(i, 2);
        const size_t face = kFaceLetters.find(move.front());
        if (move == "T0")
            TurnWhole(Face::Down);
        else if (face != std::string_view::npos && move.back() >= '0' && move.back() <= '9')
            TurnFace(static_cast<Face>(face), move.back() - '0');
        else
            throw std::invalid_argument("Not a move: " + std::string(move));
    }
}

void StickerCube::FlipFrontTopEdge()
{
    // Adding the normals of its sides gives a cubie's position, here (0, 1, 1). No series of face
    // turns can flip a single edge like this.
    const Vector edge = NormalOf('F') + NormalOf('U');
    std::swap(m_colors[IndexOf({edge, NormalOf('F')})], m_colors[IndexOf({edge, NormalOf('U')})]);
}

bool StickerCube::IsSolved() const
{
    // Position names sides by their centres, so a solved cube counts however it is held.
    return Position() == kSolvedPosition;
}

std::string StickerCube::Front() const
{
    return {&m_colors[static_cast<size_t>(Face::Front) * kFaceSize], kFaceSize};
}

std::array<std::string, 6> StickerCube::Tour()
{
    std::array<std::string, 6> faces{Front()};
    for (int stop = 1; stop < kFaceCount; ++stop)
    {
        // Shows front, top, back, bottom, left and right in turn, and leaves the cube in its last
        // attitude.
        TurnWhole(stop < 4 ? Face::Left : Face::Down, stop == 5 ? 2 : 1);
        faces[stop] = Front();
    }
    return faces;
}

std::string StickerCube::Position() const
{
    std::string centers;
    for (int face = 0; face < kFaceCount; ++face)
        centers += m_colors[face * kFaceSize + kCenter];

    // A cubie's name tells where it is, and in which order its stickers are listed.
    std::string position(kSolvedPosition);
    for (size_t start = 0; start < position.size();)
    {
        const std::string_view name = kSolvedPosition.substr(start, kSolvedPosition.find(' ', start) - start);
        Vector cubie{};
        for (const char letter : name)
            cubie = cubie + NormalOf(letter);
        // Each sticker is written as the side whose centre shares its colour. After a clockwise
        // quarter turn of the top of a solved cube, place UF reads "UR".
        for (const char letter : name)
            position[start++] = kFaceLetters[centers.find(m_colors[IndexOf({cubie, NormalOf(letter)})])];
        ++start;
    }
    return position;
}

} // namespace sim
