/// The page with the RUN button. It holds the link to the servo controller for as long as it is shown.
#pragma once

#include "actuation/maestro.h"
#include "app/legacy/older_commands.h"
#include "app/sequences/switch_off.h"
#include "app/shell/page.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/speech.h"
#include "vision/readings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class MainPage;
}

namespace app {

class RunReport;

/// What the owner asked for with "Servos off" or a long press, while it stands.
struct SwitchOffRequest
{
    /// Counts the taps that joined it: one that comes while a link sends the stops is carried out again.
    int asked = 1;
    bool shutDown = false;
    /// The first opening that began after it: one that began before and found no controller does not end it.
    int firstOpening = 0;
    /// When it was last asked for: past kLinkOpening without a link the page says that it is still trying.
    platform::Milliseconds lastAsked{};
    platform::Timer stillTrying;
    /// Why the last opening of its own failed, said with that.
    std::string lastFailure;
};

/// Each group of operations is defined in the file named above it.
class MainPage : public Page, public OlderCommands
{
    Q_OBJECT

public:
    explicit MainPage(Frame& frame);
    ~MainPage() override;

    /// Null until loading has connected. It stays set after a failure has disposed of the link.
    std::shared_ptr<actuation::Maestro> _maestro;

    /// The warm-up before each photo. Every run sets it afresh.
    platform::Milliseconds m_nVideoDuration{1000};

    // pages/main_page.cpp
    actuation::Maestro& Arms() const;
    std::string Status() const;
    void ShowStatus(const std::string& text) override;
    void ShowPlaceholders();
    void ShowPhotoArea();
    void ShowPhoto(int PhotoID, const platform::Frame& photo);
    void DisplayColors(const vision::CubeColors& allcolors);
    void EnableOrDisableButtons(bool bEnable, bool bOpenButton, bool bRunButton, bool bStopButton, bool bOffButton,
                                bool bCameraButton, bool bTopButtons);
    void SetBusy() { EnableOrDisableButtons(false, true, true, false, true, true, true); }
    void SetAllButtons(bool enabled) { EnableOrDisableButtons(enabled, true, true, true, true, true, true); }
    void CalibrationCenter_Click();
    void ConfigurationCenter2_Click();
    void Extras_Click();

    // sequences/run.cpp
    Task<> Run2_Click();

    // sequences/scramble.cpp
    Task<> Scramble_Click();

    // sequences/run_errors.cpp
    /// Does nothing and gives false for `ERROR_SUCCESS`. Otherwise shows the error, releases the cube, closes the
    /// report, if there is one, and enables the buttons. It never fails.
    Task<bool> ProcessError(vision::PelkosCubeErrors error, RunReport* report,
                            std::optional<vision::ParameterMap> trainingParams = {}, std::string StackTrace = {});
    Task<> ProcessFailure(platform::Failure failure, RunReport* report);

    // sequences/camera_capture.cpp
    Task<std::string> ObtainDeviceIDAsync();
    Task<std::unique_ptr<platform::Camera>> OpenCamera();
    /// Gives nothing once Stop has been pressed.
    Task<std::optional<vision::PhotoBuffer>> TakePhoto(platform::Camera& mediaCapture, int PhotoID, bool bSavePhoto);
    /// Reduces the two HD sizes to ones that the vision reads, and turns the picture upside down if asked.
    static platform::Frame ResizeAndRotateBitmap180(platform::Frame bmp, bool Rotate);
    Task<> Snapshot_Click();

    // sequences/manual_controls.cpp
    /// Shown from a tap on "Servos off" until the pulses have stopped: taps on the other buttons are ignored meanwhile.
    static constexpr const char* kSwitchingOff = "Switching the servos off...";
    /// Shown after a switch-off that worked, on a page that cannot move or still connects: "Ready" says it otherwise.
    static constexpr const char* kServosOff = "The servos are off.";
    void Stop_Click();
    Task<> OpenPosition_Click();
    Task<> SwitchOff_Click();

    /// From a tap on "Servos off", or the end of a long press, until every channel is off or the request has ended
    /// otherwise. Nothing may start a motion meanwhile: the pulses would stop under it.
    bool SwitchingOff() const { return m_switchOff.has_value(); }

    /// Whether a tap may start a motion now. A page that cannot move the arms at all says again why not; while it
    /// connects, or while the servos are being switched off, the tap is ignored.
    bool MayMove();

    /// After a failure that leaves the link unfit: closes it, and the page moves nothing until it is loaded again.
    void CloseLink();

    /// Marks, while it lives, a sequence that moves the arms outside a run: Open, the test photo, an older command.
    /// Switching the servos off ends such sequences first, so that none of them powers a servo again.
    class ManualMotion
    {
    public:
        explicit ManualMotion(MainPage& page);
        ~ManualMotion();
        ManualMotion(const ManualMotion&) = delete;
        ManualMotion& operator=(const ManualMotion&) = delete;

        /// Whether switching off has begun since. The arms' motions end through the stop flag; a sequence that sends
        /// targets of its own asks this before each.
        bool Ended() const { return m_page.m_switchOffs != m_switchOffsBefore; }

    private:
        MainPage& m_page;
        const int m_switchOffsBefore;
    };

signals:
    void StatusChanged(const QString& text);

private:
    // pages/main_page.cpp
    Task<> Page_Loaded() override;
    Task<> ConnectRobot();
    Task<> PrepareControls();
    /// "Ready", or why the page cannot move. Not while the servos are being switched off: that ends by saying it.
    void ShowReadiness();
    /// Why the page cannot move, after saying that the servos are off if the last switch-off worked.
    std::string WhyNotReady() const;
    /// Hands a switch-off that this page no longer carries out to the next link that opens, `channels` besides every
    /// channel of the controller.
    void LeaveServosOn(const std::vector<uint8_t>& channels);
    void Page_Leaving() override;
    Task<> Page_Unloaded() override;

    // sequences/manual_controls.cpp
    /// Asks for every channel to be switched off, or joins the request that stands, and starts carrying it out.
    void AskToSwitchOff(bool shutDown);
    /// Carries out the request that stands over the first link that opens: the page's own, or one of its own. It
    /// ends when every channel is off, when no controller is attached, when a link of its own fails, or, once the
    /// page is being left, past kLeavingBound. Then it says how it went, and shuts down if that is still asked.
    Task<> CarryOutSwitchOff();
    /// The link to switch off over next: the page's own, or the first to open. None where it is to look again, or the
    /// wait was cut short, and actuation::NoController when a lookup that began after the request found none.
    struct NextLinkOrFailure
    {
        std::shared_ptr<actuation::Maestro> link;
        std::optional<platform::Failure> failure;
    };
    Task<NextLinkOrFailure> NextLink();
    /// Switches every channel off over the page's link, ending the manual motions first. False if the link fails,
    /// which is then closed.
    Task<bool> SwitchOffOverPagesLink();
    /// Waits until `opening` has ended or the carrier is woken. Gives whether it has ended.
    Task<bool> AwaitOpening(std::shared_ptr<ControllerOpening> opening, std::optional<platform::Event>& wake);
    /// Forgets a long press's shut-down: the owner has tapped something, or leaves the page.
    void ForgetShutDown();
    void SayStillTrying();
    void PointerPressed_Handler();
    void PointerReleased_Handler();
    Task<> timerCallback();

    // sequences/voice_commands.cpp
    Task<> StartVoiceCommands();
    Task<> Listen();
    void VoiceRecognition_ResultGenerated(const platform::SpeechResult& result);
    Task<> PrickUpEar();
    void GrowEar(int steps);
    void ShowVoiceProblem(const std::string& reason);

    std::unique_ptr<Ui::MainPage> m_ui;

    platform::Timer m_longPressTimer;
    bool m_longPressExpired = false;

    /// Why the page cannot move the arms: its settings were refused, loading failed, or its link has been closed.
    std::optional<std::string> m_cannotMove;

    /// Whether the last switch-off worked. A page that cannot move keeps them off; one that closes its link after a
    /// failure may not have.
    bool m_servosOff = false;

    /// While loading opens the link, which is the page's own.
    bool m_connecting = false;

    std::optional<SwitchOffRequest> m_switchOff;

    /// The carrier's wait, which a retry, or leaving the page, cuts short; and loading's, which leaving ends.
    std::optional<platform::Event> m_carrierWake;
    std::optional<platform::Event> m_loadingWake;
    platform::Timer m_carrierRetry;
    platform::Timer m_leavingBound;
    bool m_waitingForLink = false;
    bool m_pageLeaving = false;
    platform::Milliseconds m_leftAt{};
    bool m_leavingBoundPassed = false;

    int m_manualMotions = 0;
    int m_switchOffs = 0;
    std::vector<platform::Event> m_manualMotionsEnded;

    std::unique_ptr<platform::SpeechRecognizer> m_speechRecognizer;
    std::string m_runCommand;
    std::string m_stopCommand;
    int32_t m_speechThreshold = 1;
    int m_earGrowth = 0;
};

} // namespace app
