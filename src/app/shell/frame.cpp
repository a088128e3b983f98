#include "app/shell/frame.h"

#include "app/controls/symbols.h"

#include <QVBoxLayout>

namespace app {

Frame::Frame(platform::Machine& machine, FailureHandler onNavigationFailed, QWidget* parent)
    : QWidget(parent), m_machine(machine), m_onNavigationFailed(std::move(onNavigationFailed))
{
    (new QVBoxLayout(this))->setContentsMargins({});
}

void Frame::Navigate(const std::string& pageType, const std::function<std::unique_ptr<Page>()>& create)
{
    if (m_closing || IsChanging())
        return;
    try
    {
        m_change = ChangeTo(create());
    }
    catch (...)
    {
        m_onNavigationFailed(pageType);
    }
}

Task<> Frame::Close()
{
    m_closing = true;
    if (!IsChanging())
        m_change = ChangeTo(nullptr);
    co_await m_change;
}

Task<> Frame::ChangeTo(std::unique_ptr<Page> next)
{
    if (m_page)
    {
        co_await m_page->Leave();
        m_page->hide();
        // One of its own buttons may still be on the call stack.
        std::exchange(m_page, nullptr)->deleteLater();
    }
    if (!m_closing)
        Present(std::move(next));
}

void Frame::Present(std::unique_ptr<Page> page)
{
    m_page = page.release();
    layout()->addWidget(m_page);
    ApplySymbols(*m_page);
    m_page->show();
    // Left to Qt, the focus would land on some field, and an on-screen keyboard would come up.
    m_page->setFocus();
    emit Navigated(m_page);
    m_page->Start([shown = m_page] { return shown->Page_Loaded(); });
}

} // namespace app
