/// A question laid over a page, which takes no other input until it is answered.
#pragma once

#include "platform/task.h"

#include <QFrame>

#include <memory>
#include <string>

namespace Ui {
class ContentDialog;
}

namespace app {

struct Question
{
    std::string title;
    std::string content;
    std::string primaryButton; ///< Empty when there is nothing to choose.
    std::string closeButton;
};

class ContentDialog : public QFrame
{
    Q_OBJECT

public:
    ContentDialog(QWidget& page, const Question& question);
    ~ContentDialog() override;

    /// True for the primary button. The dialog deletes itself afterwards.
    platform::Task<bool> ShowAsync();

    /// Ends the dialog as its close button does.
    void Dismiss() { m_answered.Signal(); }

protected:
    bool eventFilter(QObject* page, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    std::unique_ptr<Ui::ContentDialog> m_ui;
    platform::Event m_answered;
    bool m_accepted = false;
};

} // namespace app
