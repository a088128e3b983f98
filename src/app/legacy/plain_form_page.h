/// What the two oldest pages share: text boxes that are loaded once and saved without a question.
#pragma once

#include "app/pages/settings_page.h"

#include <vector>

namespace app {

/// The markup has a box for each key, the button `btnSave` and the message line `lblStatus`.
class PlainFormPage : public FormPage
{
    Q_OBJECT

public:
    /// A save stops at the first bad field and clears nothing. It writes the settings once.
    void LoadOrSaveVariables(bool bLoad);

protected:
    PlainFormPage(Frame& frame, std::vector<std::string> keys);

    /// To be called once the markup is loaded. Fills the boxes too.
    void Connect();

    virtual void LoadField(const std::string& key, TextBox& box);

    /// Stores the box as a double, or refuses it and gives false.
    virtual bool SaveField(const std::string& key, TextBox& box);

    /// Stores the box's number if it is `acceptable`, or refuses it and gives false.
    bool StoreNumber(const std::string& key, TextBox& box, const std::function<bool(double)>& acceptable);

private:
    void btnSave_Click() { LoadOrSaveVariables(false); }

    const std::vector<std::string> m_arrNames;
};

} // namespace app
