/// A settings page that edits a table of parameters and the choice of camera.
#pragma once

#include "app/pages/parameter_table.h"
#include "app/pages/settings_page.h"

namespace app {

/// The markup has a text box, switch or list for each parameter, the list `CameraName` and the button `Defaults`.
class ParameterPage : public SettingsPage
{
    Q_OBJECT

protected:
    ParameterPage(Frame& frame, std::span<const Parameter> parameters);

    /// To be called once the markup is loaded.
    void Connect();

    /// Fills the camera list, or stores the choice.
    virtual Task<> HandleCameraComboAsync(bool bLoad);

private:
    Task<> LoadVariablesAsync() override;
    Task<> SaveButton_Click() override { return SaveVariablesAsync(); }
    Task<> SaveVariablesAsync();
    void DefaultButton_Click();

    void ShowValue(const Parameter& parameter, const std::optional<std::string>& stored);
    bool StoreValue(const Parameter& parameter);

    std::span<const Parameter> m_parameters;
};

} // namespace app
