/*
 * Runs the tests in an offscreen Qt application, and lets pooled work end before it goes.
 */
#include <QApplication>
#include <QThreadPool>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    // Qt chooses its platform when the application is made, so this comes first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
