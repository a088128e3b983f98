/// A one-line text field that knows how it got the focus.
#pragma once

#include <QLineEdit>

namespace app {

class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    /// True while the box has a focus that a finger or the mouse gave it.
    bool HasPointerFocus() const { return m_pointerFocus; }

    std::string Text() const { return text().toStdString(); }
    void SetText(const std::string& content) { setText(QString::fromStdString(content)); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_pointerFocus = false;
};

} // namespace app
