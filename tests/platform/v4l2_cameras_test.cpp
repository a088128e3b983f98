/*
 * A scripted video driver sits below the V4L2 cameras, and the tests check how they are listed,
 * opened and captured from. A test sets fields of a fake device, and the scene number that it
 * chose comes back as the first byte of a picture, which tells when the picture was taken.
 * Warm-ups and time limits run on the virtual clock.
 */
#include "platform/fake_video_driver.h"
#include "platform/linux/v4l2_cameras.h"
#include "support/await.h"

#include <gmock/gmock.h>

namespace platform::linux {
namespace {

using namespace std::chrono_literals;
using support::Await;
using support::FailureMessage;
using testing::ElementsAre;
using testing::FieldsAre;
using enum FrameFault;

class VideoCameras : public testing::Test
{
protected:
    VideoCameras() { webcam.name = "Webcam"; }

    std::unique_ptr<Camera> Open(const std::string& id = "") { return Await(clock, cameras.Open(id)); }
    int SceneSeenBy(Camera& camera) { return Await(clock, camera.Capture(0ms)).pixels.at(0); }

    VirtualClock clock;
    std::shared_ptr<FakeVideoDriver> driver = std::make_shared<FakeVideoDriver>();
    // Refers to an element inside the driver, so it must be declared after the driver.
    FakeVideoDevice& webcam = driver->devices["video4"];
    V4l2Cameras cameras{clock, driver};
};

TEST_F(VideoCameras, AreTheCaptureNodesInTheOrderOfTheirNumbers)
{
    // Each of the first four nodes is left out for a different reason: it gives only metadata,
    // converts memory to memory, has no input, or cannot be opened.
    driver->devices["video0"].abilities = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;
    driver->devices["video1"].abilities |= V4L2_CAP_VIDEO_M2M;
    driver->devices["video2"].hasInput = false;
    driver->devices["video3"].openError = EACCES;
    // Sorted as text, "video10" would come before "video4"; the order expected is that of the
    // numbers.
    FakeVideoDevice& other = driver->devices["video10"];
    other.name = "Other";
    other.scene = 10;
    webcam.scene = 4;

    EXPECT_THAT(Await(clock, cameras.List()),
                ElementsAre(FieldsAre("video4", "Webcam"), FieldsAre("video10", "Other")));
    // An empty name opens the first camera of the list. The camera is a temporary, so it is closed
    // again at the end of the line.
    EXPECT_EQ(SceneSeenBy(*Open()), 4);
    EXPECT_EQ(SceneSeenBy(*Open("video10")), 10);
    EXPECT_FALSE(webcam.open || other.open);
}

TEST_F(VideoCameras, SayWhyNoneCanBeOpened)
{
    // Each fault set from here on strikes an earlier step than the one before, which is why the
    // older ones can stay in place.
    webcam.pixelFormat = V4L2_PIX_FMT_H264;
    EXPECT_EQ(FailureMessage(clock, cameras.Open("")), "The camera offers no usable picture format.");
    webcam.formatError = EBUSY;
    EXPECT_EQ(FailureMessage(clock, cameras.Open("")), "Cannot set up the camera: Device or resource busy");
    EXPECT_FALSE(webcam.open);
    webcam.openError = EACCES;
    EXPECT_EQ(FailureMessage(clock, cameras.Open("")), "video4: Permission denied");
    // Destroys the device that webcam refers to, so webcam must not be used after this.
    driver->devices.clear();
    EXPECT_EQ(FailureMessage(clock, cameras.Open("")), "No camera was found.");

    EXPECT_EQ(FailureMessage(clock, V4l2Cameras(clock).Open("/no/video0")),
              "Cannot open the camera /no/video0: No such file or directory");
}

TEST_F(VideoCameras, AskFor640By480AndGiveOpaquePixelsInTheSizeTheyGet)
{
    webcam.scene = 9;
    const Frame frame = Await(clock, Open()->Capture(0ms));

    // The driver is asked for 640 by 480 but settles on 4 by 2, and the frame must follow what it
    // settled on.
    EXPECT_EQ(std::pair(webcam.asked.width, webcam.asked.height), std::pair(640u, 480u));
    EXPECT_EQ(std::pair(frame.width, frame.height), std::pair(4, 2));
    // Each pixel is red, green, blue and alpha: the scene, the column, the row and 255. The third
    // is 9, 2, 0, 255, and the second row starts with 9, 0, 1, 255.
    EXPECT_THAT(frame.pixels, testing::ElementsAreArray({9, 0, 0, 255, 9, 1, 0, 255, 9, 2, 0, 255, 9, 3, 0, 255,
                                                         9, 0, 1, 255, 9, 1, 1, 255, 9, 2, 1, 255, 9, 3, 1, 255}));
}

TEST_F(VideoCameras, NeverGiveAFrameFromBeforeTheCallNorADamagedOne)
{
    const auto camera = Open();
    for (const FrameFault fault : {None, Flagged, Short, Undecodable})
    {
        // A new scene before each capture exposes a frame that was kept from the previous one.
        const int scene = ++webcam.scene;
        webcam.faults.assign(10, fault);
        EXPECT_EQ(SceneSeenBy(*camera), scene);
        EXPECT_FALSE(webcam.streaming);
    }
}

TEST_F(VideoCameras, StreamThroughTheWarmUpAndGiveItsLastFrame)
{
    const auto camera = Open();
    Task<Frame> capture = camera->Capture(1000ms);
    const auto streamAWhile = [&] {
        // Advancing by nothing lets frames through while the time stands still. The check of
        // isReady ends the loop if the capture finishes and no more frames come.
        for (const int enough = webcam.frames + 10; webcam.frames < enough && !capture.isReady();)
            clock.Advance(0ms);
    };

    streamAWhile();
    clock.Advance(999ms);
    // Changed 1 ms before the end of the warm-up, so only a late frame can show 7.
    webcam.scene = 7;
    streamAWhile();
    EXPECT_FALSE(capture.isReady());

    EXPECT_EQ(Await(clock, std::move(capture)).pixels.at(0), 7);
    EXPECT_EQ(clock.Now(), 1000ms);
}

TEST_F(VideoCameras, SayWhyACaptureFailedAndCanTryAgain)
{
    const auto camera = Open();
    for (auto [fault, message] : {std::pair{Silence, "The camera did not deliver a picture in time."},
                                  {Unplugged, "Cannot take a picture: No such device"},
                                  {Flagged, "The camera delivers only damaged pictures."}})
    {
        // Enough faults to last through the whole 500 ms, so that no good frame rescues the
        // capture.
        webcam.faults.assign(1000, fault);
        EXPECT_EQ(FailureMessage(clock, camera->Capture(500ms)), message);

        webcam.faults.clear();
        const int scene = ++webcam.scene;
        // The same camera object must work again without being reopened.
        EXPECT_EQ(SceneSeenBy(*camera), scene);
    }
}

} // namespace
} // namespace platform::linux
