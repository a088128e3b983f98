/// The oldest settings page: detector parameters and six reference colours.
#pragma once

#include "app/legacy/plain_form_page.h"

namespace app {

class ConfigPage : public PlainFormPage
{
    Q_OBJECT

public:
    explicit ConfigPage(Frame& frame);

private:
    void HomePage_Click() { GoToMainPage(); }
    void btnSetDefaults_Click() {}
    void LoadField(const std::string& key, TextBox& box) override;
    bool SaveField(const std::string& key, TextBox& box) override;
};

} // namespace app
