/*
 * Turns a symbol's name into a QIcon that is drawn as vector strokes each time it is painted. A
 * lookup finds the drawing in a static table, an icon engine keeps a reference to it, and painting
 * builds one path from its polylines and arcs and scales it to the requested box. ApplySymbols
 * does this for a whole widget tree, so it has to run once the buttons exist and carry their
 * "symbol" property.
 */
#include "app/controls/symbols.h"

#include <QAbstractButton>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QVariant>

#include <map>
#include <vector>

namespace app {
namespace {

/// Symbols are drawn on a square of this side.
constexpr double kGrid = 24;
constexpr double kLineWidth = 2;
constexpr QColor kDisabledInk(0x5b, 0x66, 0x76);

/// Part of a circle; degrees count anticlockwise from three o'clock.
struct Arc
{
    QPointF center;
    double radius;
    double start = 0;
    // A negative sweep runs clockwise. The arc of "reset" starts at 160 and sweeps -310, so it
    // ends at -150, which is 210, and leaves a gap of 50 degrees.
    double sweep = 360;
};

// The table fills this aggregate by position, so reordering the members would change what its
// braces mean.
struct Symbol
{
    std::vector<QList<QPointF>> lines;
    std::vector<Arc> arcs;
    bool filled = false;
};

const Symbol& FindSymbol(std::string_view name)
{
    // Built on the first call and never changed afterwards, so the returned reference stays valid
    // for the icon engines that hold it.
    static const std::map<std::string_view, Symbol> symbols{
        {"play", {{{{7, 4}, {20, 12}, {7, 20}, {7, 4}}}, {}, true}},
        {"stop", {{{{5, 5}, {19, 5}, {19, 19}, {5, 19}, {5, 5}}}, {}, true}},
        {"back", {{{{14, 5}, {7, 12}, {14, 19}}}}},
        {"down", {{{{5, 9}, {12, 16}, {19, 9}}}}},
        {"check", {{{{3, 13}, {8, 18}, {19, 6}}}}},
        {"reset", {{{{3, 4}, {3.5, 9.5}, {9, 9}}}, {{{11, 12}, 8, 160, -310}}}},
        {"power", {{{{12, 3}, {12, 12}}}, {{{12, 13}, 8, 125, 290}}}},
        {"open",
         {{{{9, 5}, {12, 2}, {15, 5}},
           {{19, 9}, {22, 12}, {19, 15}},
           {{9, 19}, {12, 22}, {15, 19}},
           {{5, 9}, {2, 12}, {5, 15}},
           {{9, 9}, {15, 9}, {15, 15}, {9, 15}, {9, 9}}}}},
        {"camera",
         {{{{2, 7}, {7, 7}, {9, 4}, {15, 4}, {17, 7}, {22, 7}, {22, 20}, {2, 20}, {2, 7}}}, {{{12, 13}, 3.5}}}},
        {"target",
         {{{{12, 2}, {12, 8}}, {{12, 16}, {12, 22}}, {{2, 12}, {8, 12}}, {{16, 12}, {22, 12}}}, {{{12, 12}, 7.5}}}},
        {"sliders",
         {{{{3, 7}, {12, 7}}, {{18, 7}, {21, 7}}, {{3, 17}, {6, 17}}, {{12, 17}, {21, 17}}},
          {{{15, 7}, 3}, {{9, 17}, 3}}}},
        {"microphone",
         {{{{9, 5}, {9, 11}}, {{15, 5}, {15, 11}}, {{12, 18}, {12, 22}}},
          {{{12, 5}, 3, 0, 180}, {{12, 11}, 3, 180, 180}, {{12, 11}, 7, 180, 180}}}},
    };
    return symbols.at(name);
}

QPainterPath Outline(const Symbol& symbol)
{
    QPainterPath path;
    for (const auto& line : symbol.lines)
        path.addPolygon(line);
    for (const Arc& arc : symbol.arcs)
    {
        const QPointF reach(arc.radius, arc.radius);
        const QRectF box(arc.center - reach, arc.center + reach);
        // Without this move, arcTo would join the arc to the end of the previous shape with a
        // straight line.
        path.arcMoveTo(box, arc.start);
        path.arcTo(box, arc.start, arc.sweep);
    }
    return path;
}

class SymbolEngine final : public QIconEngine
{
public:
    explicit SymbolEngine(const Symbol& symbol) : m_symbol(symbol) {}

    // The copy refers to the same table entry; whoever asked for the clone owns it.
    QIconEngine* clone() const override { return new SymbolEngine(m_symbol); }

    void paint(QPainter* painter, const QRect& box, QIcon::Mode mode, QIcon::State) override
    {
        const QColor ink = mode == QIcon::Disabled ? kDisabledInk : Qt::white;
        const double scale = box.height() / kGrid;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Moving before scaling keeps the offset of the box in the caller's units.
        painter->translate(box.topLeft());
        painter->scale(scale, scale);
        painter->setPen(QPen(ink, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // An open line such as "check" needs NoBrush, because drawPath would otherwise fill it as
        // if its ends were joined.
        painter->setBrush(m_symbol.filled ? QBrush(ink) : Qt::NoBrush);
        painter->drawPath(Outline(m_symbol));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        // A new pixmap has undefined content, so it is cleared before anything is drawn on it.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

private:
    const Symbol& m_symbol;
};

} // namespace

QIcon SymbolIcon(std::string_view name)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new SymbolEngine(FindSymbol(name)));
}

void ApplySymbols(QWidget& root)
{
    // The search covers all descendants. Buttons without the property keep their icon, and an
    // unknown name throws, which leaves the remaining buttons as they were.
    for (auto* button : root.findChildren<QAbstractButton*>())
        if (const QVariant name = button->property("symbol"); name.isValid())
            button->setIcon(SymbolIcon(name.toString().toStdString()));
}

} // namespace app
