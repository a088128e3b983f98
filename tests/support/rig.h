/// The real application on the simulated robot, worked with a finger.
#pragma once

#include "app/pages/main_page.h"
#include "app/shell/app.h"
#include "sim/robot.h"

#include <optional>
#include <string>
#include <vector>

namespace support {

/// Input goes to the window as the window system would send it, so what is hidden, covered or disabled gets none.
/// Every operation throws std::logic_error when it cannot be done or never ends.
class Rig
{
public:
    /// What to use in place of the simulated device or the store. It must last until Close.
    struct Parts
    {
        platform::SettingsStore* settings;
        platform::SerialBus* serial;
        platform::Speech* speech;
    };

    /// The robot is calibrated, and holds the mixed cube of that seed.
    explicit Rig(uint64_t seed = 1);
    ~Rig();

    /// Starts the application. No time passes, so the main page is still loading.
    void Start(Parts parts = {});
    void Launch(Parts parts = {});
    void Close();

    app::App& App() { return *m_app; }
    /// Whether the program is running: until Close.
    bool Running() const { return m_app.has_value(); }
    app::Page& Page() const { return *m_app->RootFrame().Content(); }
    app::MainPage& Main() const { return dynamic_cast<app::MainPage&>(Page()); }
    std::string PageType() const { return Page().metaObject()->className(); }

    template <typename Control = QWidget>
    Control& Find(const std::string& name) const
    {
        if (auto* control = Page().FindName<Control>(name))
            return *control;
        throw std::logic_error(PageType() + " has no such control: " + name);
    }

    /// The text of a label, a text box or a button.
    std::string Text(const std::string& name) const { return Find(name).property("text").toString().toStdString(); }
    std::string Status() const { return Main().Status(); }

    /// The names of the enabled buttons, each followed by a blank.
    std::string EnabledButtons() const;
    bool AllButtonsEnabled() const;

    /// The title and the content of the dialog on the screen, a line each; empty when there is none.
    std::string Dialog() const;

    // No time passes during these.
    void Press(const std::string& name);
    void Lift(const std::string& name);
    void Tap(const std::string& name);
    void TypeKeys(const std::string& text);
    void Type(const std::string& name, const std::string& text);
    void Choose(const std::string& name, int index);

    void WaitUntil(const std::function<bool()>& done);

    /// Lets time pass until the page has nothing left to do, or waits for an answer.
    void Settle();

    /// Taps, then settles.
    void Use(const std::string& name);

    /// Visits another page and comes back, which loads a new main page.
    void Reload();

    platform::VirtualClock clock;
    sim::Robot robot;
    platform::SettingsStore settings;

    /// All that any main page's status line has shown.
    std::vector<std::string> statuses;

private:
    QPoint CenterOf(const std::string& name) const;

    std::optional<platform::Machine> m_machine;
    std::optional<app::App> m_app;
};

} // namespace support
