/// The settings of the voice commands and of scrambling.
#pragma once

#include "app/pages/settings_page.h"

#include <memory>

namespace Ui {
class Extras;
}

namespace app {

class Extras : public SettingsPage
{
    Q_OBJECT

public:
    explicit Extras(Frame& frame);
    ~Extras() override;

private:
    Task<> LoadVariablesAsync() override;
    Task<> SaveButton_Click() override;

    /// Stores all seven fields. A bad move count is stored as 0. A stop phrase that sounds like the run phrase, while
    /// the voice commands are on, or a move count above what a scramble takes stops the save before anything is
    /// stored.
    void SaveVariablesAsync();

    /// Enables the fields that belong to each of the two switches.
    void HandleEnableVoiceCommandsToggle();

    std::unique_ptr<Ui::Extras> m_ui;
};

} // namespace app
