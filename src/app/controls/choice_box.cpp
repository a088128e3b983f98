/*
 * Sets up a combo box whose rows follow the style sheet, and paints its own down symbol over what
 * the base class draws.
 */
#include "app/controls/choice_box.h"

#include "app/controls/symbols.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace app {

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent)
{
    // The default delegate ignores the row height of the style sheet.
    setItemDelegate(new QStyledItemDelegate(this));
    setMaxVisibleItems(6);
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The width follows the minimum length of two characters, not the longest entry.
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(2);
}

void ChoiceBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    const int side = fontMetrics().height();
    QPainter painter(this);
    // With a side of 16 the symbol starts 24 pixels from the right edge, which leaves 8 free
    // beside it.
    SymbolIcon("down").paint(&painter, {width() - side * 3 / 2, (height() - side) / 2, side, side}, Qt::AlignCenter,
                             isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

} // namespace app
