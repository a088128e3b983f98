/*
 * Lays a frame over the whole page and lets a coroutine wait for the answer. Both buttons and
 * Escape raise the same event, and m_accepted tells ShowAsync which way it ended.
 */
#include "app/controls/content_dialog.h"

#include "ui_content_dialog.h"

#include <QKeyEvent>

namespace app {

ContentDialog::ContentDialog(QWidget& page, const Question& question)
    : QFrame(&page), m_ui(std::make_unique<Ui::ContentDialog>())
{
    m_ui->setupUi(this);
    m_ui->title->setText(QString::fromStdString(question.title));
    m_ui->content->setText(QString::fromStdString(question.content));
    m_ui->primaryButton->setText(QString::fromStdString(question.primaryButton));
    m_ui->primaryButton->setHidden(question.primaryButton.empty());
    m_ui->closeButton->setText(QString::fromStdString(question.closeButton));

    connect(m_ui->closeButton, &QPushButton::clicked, this, &ContentDialog::Dismiss);
    connect(m_ui->primaryButton, &QPushButton::clicked, this, [this] {
        // Must be set before the signal, as ShowAsync reads it once the event has woken it.
        m_accepted = true;
        m_answered.Signal();
    });
    setGeometry(page.rect());
    page.installEventFilter(this);
}

ContentDialog::~ContentDialog() = default;

platform::Task<bool> ContentDialog::ShowAsync()
{
    show();
    m_ui->closeButton->setFocus();
    co_await m_answered;
    hide();
    // Deferred deletion leaves the object alive for the read of m_accepted below.
    deleteLater();
    co_return m_accepted;
}

bool ContentDialog::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The page still handles its own events; the filter only follows its size.
    return false;
}

void ContentDialog::keyPressEvent(QKeyEvent* event)
{
    // Other keys end here too, as the base class is not called to pass them on to the page.
    if (event->key() == Qt::Key_Escape)
        Dismiss();
}

bool ContentDialog::focusNextPrevChild(bool)
{
    // Tab in either direction moves between the two buttons, or stays on the close button when the
    // primary one is hidden, so focus never reaches the page beneath.
    const bool toPrimary = m_ui->closeButton->hasFocus() && m_ui->primaryButton->isVisible();
    (toPrimary ? m_ui->primaryButton : m_ui->closeButton)->setFocus();
    return true;
}

} // namespace app
