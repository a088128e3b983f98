/// A drop-down list with rows tall enough for a finger.
#pragma once

#include <QComboBox>

namespace app {

class ChoiceBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ChoiceBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace app
