/// Shows one page at a time. Every visit makes a new page, and there is no way back but another visit.
#pragma once

#include "app/sequences/switch_off.h"
#include "app/shell/page.h"
#include "platform/machine.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class Frame : public QWidget
{
    Q_OBJECT

public:
    /// Called with the page's type name while the exception of its constructor is being handled.
    using FailureHandler = std::function<void(const std::string& pageType)>;

    Frame(platform::Machine& machine, FailureHandler onNavigationFailed, QWidget* parent);

    platform::Machine& Machine() const { return m_machine; }

    /// The page on the screen, if any.
    Page* Content() const { return m_page; }

    /// True while the page on the screen is being left.
    bool IsChanging() const { return !m_change.isReady(); }

    /// Leaves the current page, which may take until its arms stand still, and then loads the new one.
    template <typename NewPage>
    void Navigate()
    {
        Navigate(NewPage::staticMetaObject.className(), [this] { return std::make_unique<NewPage>(*this); });
    }

    /// Leaves the current page for good.
    Task<> Close();

    /// The lookup and opening of the servo controller under way, which every page and the closing program join, and
    /// the servos that a main page left on.
    OpeningSlot controllerOpening;

signals:
    /// The page is on the screen and about to load.
    void Navigated(app::Page* page);

private:
    void Navigate(const std::string& pageType, const std::function<std::unique_ptr<Page>()>& create);
    Task<> ChangeTo(std::unique_ptr<Page> next);
    void Present(std::unique_ptr<Page> page);

    platform::Machine& m_machine;
    FailureHandler m_onNavigationFailed;
    Page* m_page = nullptr;
    Task<> m_change;
    bool m_closing = false;
};

} // namespace app
