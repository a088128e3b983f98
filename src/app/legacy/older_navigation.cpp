// The ways to the older pages.

#include "app/legacy/calibration_page.h"
#include "app/legacy/configuration_center_page.h"
#include "app/legacy/test_page.h"
#include "app/pages/main_page.h"
#include "app/shell/frame.h"

namespace app {

// The template argument of Navigate alone decides which page opens.
void OlderCommands::ConfigurationCenter_Click()
{
    m_page.RootFrame().Navigate<ConfigurationCenterPage>();
}

// Leads to TestPage, which the method's name does not tell.
void OlderCommands::ConfigPage_Click()
{
    m_page.RootFrame().Navigate<TestPage>();
}

// Leads to the older page for pins and pulse widths.
void OlderCommands::HyperlinkButton_Click()
{
    m_page.RootFrame().Navigate<CalibrationPage>();
}

} // namespace app
