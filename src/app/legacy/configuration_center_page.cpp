/*
 * Edits the start-up parameters through the shared parameter page and adds one free text to them.
 */
#include "app/legacy/configuration_center_page.h"

#include "ui_configuration_center_page.h"

namespace app {

ConfigurationCenterPage::ConfigurationCenterPage(Frame& frame) : ParameterPage(frame, m_arrParams)
{
    Ui::ConfigurationCenterPage().setupUi(this);
    Connect();
}

void ConfigurationCenterPage::ValidateConfigParameters(platform::SettingsStore& settings)
{
    WriteMissingDefaults(settings, m_arrParams);
}

// Loading shows a missing "Misc" as an empty box; saving stores the text even if it is empty, and
// the key exists from then on.
Task<> ConfigurationCenterPage::HandleCameraComboAsync(bool bLoad)
{
    auto* box = FindName<TextBox>("Misc");
    if (bLoad)
        box->SetText(Settings().Text("Misc").value_or(""));
    else
        Settings().Set("Misc", box->Text());
    co_await ParameterPage::HandleCameraComboAsync(bLoad);
}

} // namespace app
