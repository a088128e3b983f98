/// The older recognition settings page: the parameters of the zone and Hough readers.
#pragma once

#include "app/pages/parameter_page.h"

namespace app {

class ConfigurationCenterPage : public ParameterPage
{
    Q_OBJECT

public:
    static constexpr auto& m_arrParams = kStartupParameters;

    explicit ConfigurationCenterPage(Frame& frame);

    /// Stores the start-up default for each of this page's keys that the store lacks.
    static void ValidateConfigParameters(platform::SettingsStore& settings);

private:
    /// The free text `Misc` is loaded and stored along with the camera.
    Task<> HandleCameraComboAsync(bool bLoad) override;
};

} // namespace app
