/*
 * Starts the application on a simulated robot and works its window with taps and keys. Input is
 * sent at once, while WaitUntil and Settle let the virtual clock run until a condition holds.
 * Close has to finish before the robot goes, so the destructor calls it first and then lets the
 * remaining work run out.
 */
#include "support/rig.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <algorithm>

namespace support {

Rig::Rig(uint64_t seed) : robot(clock, seed)
{
    sim::Robot::Calibrate(settings);
}

Rig::~Rig()
{
    Close();
    // An opening that a closed program left hanging still holds itself: it ends, sends what stops it owes and closes
    // its link while the robot is here.
    [[maybe_unused]] const bool ended =
        clock.RunUntil([this] { return !robot.serial.Busy() && !robot.serial.IsOpen(); });
    // Commands that were under way on a link closed meanwhile fail within the link's timeout.
    clock.Advance(std::chrono::minutes(1));
}

void Rig::Start(Parts parts)
{
    // A part left null falls back to the rig's own store or simulated device.
    m_machine.emplace(platform::Machine{clock, parts.settings ? *parts.settings : settings,
                                        parts.serial ? *parts.serial : robot.serial, robot.cameras, robot.pictures,
                                        parts.speech ? *parts.speech : robot.speech, robot.power});
    m_app.emplace(*m_machine);
    // Connected before the launch, so that the first main page is caught too. Each main page
    // navigated to is joined to the same list, which thus spans reloads.
    QObject::connect(&m_app->RootFrame(), &app::Frame::Navigated, [this](app::Page* page) {
        if (auto* main = qobject_cast<app::MainPage*>(page))
            QObject::connect(main, &app::MainPage::StatusChanged,
                             [this](const QString& text) { statuses.push_back(text.toStdString()); });
    });
    m_app->OnLaunched();
    if (!QTest::qWaitForWindowActive(&*m_app))
        throw std::logic_error("The window did not come up.");
}

void Rig::Launch(Parts parts)
{
    Start(parts);
    Settle();
}

void Rig::Close()
{
    if (!m_app)
        return;
    m_app->close();
    // Closing may need time on the clock, so the application is destroyed once it reports that it
    // has closed.
    WaitUntil([this] { return m_app->IsClosed(); });
    m_app.reset();
}

std::string Rig::EnabledButtons() const
{
    QStringList names;
    for (const auto* button : Page().findChildren<QAbstractButton*>())
        if (button->isEnabled())
            names << button->objectName() + ' ';
    // Sorted, so that the result does not depend on the order in which the page made its buttons.
    names.sort();
    return names.join("").toStdString();
}

bool Rig::AllButtonsEnabled() const
{
    // Also true for a page without buttons.
    return std::ranges::all_of(Page().findChildren<QAbstractButton*>(), &QWidget::isEnabled);
}

std::string Rig::Dialog() const
{
    // A hidden dialog is found as well, so its visibility decides.
    const auto* dialog = Page().findChild<app::ContentDialog*>();
    return dialog && dialog->isVisible() ? Text("title") + "\n" + Text("content") : "";
}

QPoint Rig::CenterOf(const std::string& name) const
{
    // Events still waiting may move the control, so they are handled before its place is taken.
    QCoreApplication::processEvents();
    const QWidget& control = Find(name);
    return control.mapTo(&*m_app, control.rect().center());
}

void Rig::Press(const std::string& name)
{
    QTest::mousePress(m_app->windowHandle(), Qt::LeftButton, {}, CenterOf(name));
}

void Rig::Lift(const std::string& name)
{
    QTest::mouseRelease(m_app->windowHandle(), Qt::LeftButton, {}, CenterOf(name));
}

void Rig::Tap(const std::string& name)
{
    Press(name);
    // The control is looked up again, so a tap throws if the press made it go away.
    Lift(name);
}

void Rig::TypeKeys(const std::string& text)
{
    // The old text is selected and deleted first, so an empty text just clears the field that has
    // the focus.
    QTest::keyClick(m_app->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_app->windowHandle(), Qt::Key_Backspace);
    for (const char key : text)
        QTest::keyClick(m_app->windowHandle(), key);
}

void Rig::Type(const std::string& name, const std::string& text)
{
    Tap(name);
    TypeKeys(text);
}

void Rig::Choose(const std::string& name, int index)
{
    Tap(name);
    QAbstractItemView* list = Find<QComboBox>(name).view();
    if (!list->isVisible())
        throw std::logic_error("The list did not open: " + name);

    // A list ignores a tap that comes as quickly as this one would.
    QTest::keyClick(list, Qt::Key_Home);
    // Home leads to row 0, so index 2 takes two steps down and index 0 none.
    for (int row = 0; row < index; ++row)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // The list opened in a window of its own, so the main window is made active again for later
    // input.
    m_app->activateWindow();
}

void Rig::WaitUntil(const std::function<bool()>& done)
{
    if (!clock.RunUntil(done))
        throw std::logic_error("The application hangs.");
}

void Rig::Settle()
{
    // A page that shows a dialog still counts as working, since it waits for the answer; without
    // the second condition this would end as a hang. The frame is asked first, so the page is
    // looked at only when no change is under way.
    WaitUntil([this] { return !m_app->RootFrame().IsChanging() && (!Page().IsWorking() || !Dialog().empty()); });
}

void Rig::Use(const std::string& name)
{
    Tap(name);
    Settle();
}

void Rig::Reload()
{
    Use("ExtrasButton");
    Use("Back");
}

} // namespace support
