#include "app/pages/main_page.h"

#include "app/pages/calibration_center_page.h"
#include "app/pages/configuration_center_page_ver2.h"
#include "app/pages/extras.h"
#include "app/sequences/motion_limits.h"
#include "app/sequences/switch_off.h"
#include "app/shell/frame.h"
#include "app/shell/style.h"
#include "platform/version.h"
#include "ui_main_page.h"

#include <algorithm>
#include <utility>

namespace app {

using platform::FailureOf;

MainPage::MainPage(Frame& frame) : Page(frame), OlderCommands(this), m_ui(std::make_unique<Ui::MainPage>())
{
    m_ui->setupUi(this);
    m_ui->txtPageTitle->setText(QString::fromStdString(kProductName + ("\r\nVersion " + platform::Version())));
    m_ui->ImageBorder->hide();

    // Any tap forgets a shut-down that a long press asked for; the release that ends the long press is no tap.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            if (button != m_ui->SwitchOffButton || !m_longPressExpired)
                ForgetShutDown();
        });
    OnClick(m_ui->OpenButton, &MainPage::OpenPosition_Click);
    OnClick(m_ui->RunButton, &MainPage::Run2_Click);
    OnClick(m_ui->StopButton, &MainPage::Stop_Click);
    OnClick(m_ui->SwitchOffButton, &MainPage::SwitchOff_Click);
    OnClick(m_ui->CameraButton, &MainPage::Snapshot_Click);
    OnClick(m_ui->CalibrationButton, &MainPage::CalibrationCenter_Click);
    OnClick(m_ui->ConfigurationButton, &MainPage::ConfigurationCenter2_Click);
    OnClick(m_ui->ExtrasButton, &MainPage::Extras_Click);

    // A button that is disabled while it is held reports a release too.
    connect(m_ui->SwitchOffButton, &QAbstractButton::pressed, this, &MainPage::PointerPressed_Handler);
    connect(m_ui->SwitchOffButton, &QAbstractButton::released, this, &MainPage::PointerReleased_Handler);
}

MainPage::~MainPage() = default;

Task<> MainPage::Page_Loaded()
{
    ShowPlaceholders();
    if (!CalibrationCenterPage::ValidateServoParameters(Settings()))
        m_cannotMove = "Servo calibration data is incomplete.\r\nPlease proceed to the Calibration Center.";
    // The arms keep what they read now, so nothing that a run or a button does later can bring such a value in.
    else if (const auto outOfRange = CalibrationOutOfRange(Settings()))
        m_cannotMove = *outOfRange + "\r\nPlease proceed to the Calibration Center.";
    else
    {
        m_connecting = true;
        const auto failure = co_await FailureOf(ConnectRobot());
        m_connecting = false;
        if (m_pageLeaving)
            co_return;
        if (failure)
            m_cannotMove = "Error: " + failure->Message();
    }
    ShowReadiness();
    if (m_cannotMove)
        co_return;
    const auto failure = co_await FailureOf(PrepareControls());
    if (failure)
        ShowStatus("Error: " + failure->Message());
}

Task<> MainPage::ConnectRobot()
{
    WriteMissingDefaults(Settings(), kStartupParameters);
    const auto opening = ControllerOpening::Join(Machine(), RootFrame().controllerOpening);
    // Leaving the page ends the wait; the opening runs on unseen, and a link that it opens then is closed again.
    if (!co_await AwaitOpening(opening, m_loadingWake))
        co_return;
    _maestro = opening->Link();
    _maestro->CreateArms(Settings());
}

Task<> MainPage::PrepareControls()
{
    // The button works from now on, and the recogniser takes a while to start.
    if (Settings().Get<int32_t>("ScramblingEnabled") == 1)
        m_ui->RunButton->setText("SCRAMBLE");
    co_await StartVoiceCommands();
}

void MainPage::ShowReadiness()
{
    if (!SwitchingOff())
        ShowStatus(m_cannotMove ? WhyNotReady() : "Ready");
}

std::string MainPage::WhyNotReady() const
{
    return m_servosOff ? kServosOff + ("\r\n" + *m_cannotMove) : *m_cannotMove;
}

bool MainPage::MayMove()
{
    if (m_cannotMove && !SwitchingOff())
        ShowStatus(WhyNotReady());
    return _maestro && !m_cannotMove && !SwitchingOff();
}

void MainPage::CloseLink()
{
    m_servosOff = false;
    if (!m_cannotMove)
        m_cannotMove = "Error: " + std::string(actuation::ServoLink::kClosed);
    if (_maestro)
        _maestro->Dispose();
}

void MainPage::LeaveServosOn(const std::vector<uint8_t>& channels)
{
    ServosLeftOn& left = *RootFrame().controllerOpening.servosLeftOn;
    if (!left)
        left.emplace();
    for (const uint8_t channel : channels)
        if (std::find(left->begin(), left->end(), channel) == left->end())
            left->push_back(channel);
}

void MainPage::Page_Leaving()
{
    m_pageLeaving = true;
    m_leftAt = Machine().clock.Now();
    Stop_Click();
    m_longPressTimer.reset();
    if (m_loadingWake)
        m_loadingWake->Signal();
    // An owed switch-off goes on, for a bounded time.
    m_leavingBound = Machine().clock.After(kLeavingBound, [this] {
        m_leavingBoundPassed = true;
        if (m_carrierWake)
            m_carrierWake->Signal();
    });
}

Task<> MainPage::Page_Unloaded()
{
    m_leavingBound.reset();
    // Leaving waits for the controller within one bound in all: what it cannot do then is left to the next link.
    const auto left = [this] {
        return std::max(platform::Milliseconds{}, m_leftAt + kLeavingBound - Machine().clock.Now());
    };
    // An opening that loading began is seen to its end within what is left of the bound.
    if (const auto opening = RootFrame().controllerOpening.underWay.lock(); opening && !opening->Ended())
    {
        std::shared_ptr<actuation::Maestro> link;
        try
        {
            link = co_await ControllerOpening::Await(opening, Machine().clock, left());
        }
        catch (...)
        {}
        // It is the page's link now, which leaving switches off below as for a page that had connected.
        if (link && link != _maestro)
        {
            link->CreateArms(Settings());
            _maestro = link;
        }
        // One that still hangs owes the switch-off that leaving makes.
        if (!opening->Ended())
            LeaveServosOn({});
    }
    if (_maestro)
    {
        const auto failure = co_await FailureOf(_maestro->SwitchOff());
        const std::vector<uint8_t> targeted = _maestro->TargetedChannels();
        _maestro->Dispose();

        // A link does not recover from a pulled cable or a lost reply, though the controller may answer again.
        bool switchedOff = !failure;
        if (!switchedOff)
            switchedOff = co_await SwitchOffOverNewLink(Machine(), RootFrame().controllerOpening, targeted, left());
        if (!switchedOff)
            LeaveServosOn(targeted);
    }
    m_speechRecognizer.reset();
}

actuation::Maestro& MainPage::Arms() const
{
    if (!_maestro)
        throw std::runtime_error("The servo controller is not connected.");
    return *_maestro;
}

std::string MainPage::Status() const
{
    return m_ui->txtMessage->text().toStdString();
}

void MainPage::ShowStatus(const std::string& text)
{
    m_ui->txtMessage->setText(QString::fromStdString(text));
    emit StatusChanged(m_ui->txtMessage->text());
}

void MainPage::ShowPlaceholders()
{
    m_ui->Image1->ShowPlaceholder();
    m_ui->Image2->ShowPlaceholder();
}

void MainPage::ShowPhotoArea()
{
    m_ui->CubeColorsBorder->hide();
    m_ui->ImageBorder->show();
}

void MainPage::ShowPhoto(int PhotoID, const platform::Frame& photo)
{
    (PhotoID % 2 == 0 ? m_ui->Image1 : m_ui->Image2)->ShowPhoto(photo);
}

void MainPage::DisplayColors(const vision::CubeColors& allcolors)
{
    m_ui->ImageBorder->hide();
    m_ui->CubeColorsBorder->show();
    m_ui->cubeNet->Paint(allcolors);
}

void MainPage::EnableOrDisableButtons(bool bEnable, bool bOpenButton, bool bRunButton, bool bStopButton,
                                      bool bOffButton, bool bCameraButton, bool bTopButtons)
{
    for (const auto& [selected, button] : {std::pair<bool, QWidget*>{bOpenButton, m_ui->OpenButton},
                                           {bRunButton, m_ui->RunButton},
                                           {bStopButton, m_ui->StopButton},
                                           {bOffButton, m_ui->SwitchOffButton},
                                           {bCameraButton, m_ui->CameraButton},
                                           {bTopButtons, m_ui->ExtrasButton},
                                           {bTopButtons, m_ui->ConfigurationButton},
                                           {bTopButtons, m_ui->CalibrationButton}})
        if (selected)
            button->setEnabled(bEnable);
}

void MainPage::CalibrationCenter_Click()
{
    RootFrame().Navigate<CalibrationCenterPage>();
}

void MainPage::ConfigurationCenter2_Click()
{
    RootFrame().Navigate<ConfigurationCenterPage_Ver2>();
}

void MainPage::Extras_Click()
{
    RootFrame().Navigate<Extras>();
}

} // namespace app
