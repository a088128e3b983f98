#include "app/controls/text_box.h"

#include <QFocusEvent>

namespace app {

void TextBox::mousePressEvent(QMouseEvent* event)
{
    m_pointerFocus = true;
    QLineEdit::mousePressEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    // A pop-up or another window, an on-screen keyboard for one, only borrows the focus.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        m_pointerFocus = false;
    QLineEdit::focusOutEvent(event);
}

} // namespace app
