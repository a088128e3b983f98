/// What the settings pages share: marking edits, refusing a bad field, and asking before unsaved edits are lost.
#pragma once

#include "app/controls/text_box.h"
#include "app/shell/page.h"

#include <QLabel>

namespace app {

/// A page whose fields bear the names of their keys, and which has a message line.
class FormPage : public Page
{
    Q_OBJECT

public:
    void ShowStatus(const std::string& text) override;

protected:
    /// `statusName` names the message line in the markup.
    FormPage(Frame& frame, std::string statusName);

    /// Points the user to the field and says what is wrong with it.
    void Refuse(QWidget& field, const std::string& message);

    /// The box's number. If it has none, or none that is `acceptable`, refuses it with "Invalid value in <name>."
    /// followed by `hint`.
    std::optional<double> ReadNumber(TextBox& box, const std::function<bool(double)>& acceptable,
                                     const std::string& hint = "");

    void GoToMainPage();

private:
    std::string m_statusName;
};

class SettingsPage : public FormPage
{
    Q_OBJECT

public:
    bool NeedsSaving() const { return m_bNeedSaving; }

protected:
    explicit SettingsPage(Frame& frame);

    /// To be called once the markup is loaded. Wires up `Back`, `Save` and the marking of edits in all fields.
    void Connect();

    virtual Task<> LoadVariablesAsync() = 0;
    virtual Task<> SaveButton_Click() = 0;

    bool m_bNeedSaving = false;

private:
    Task<> Page_Loaded() override;
    void Content_SelectionChanged(QWidget* sender);
    Task<> BackButton_Click();

    /// Writes the settings once for the whole of SaveButton_Click.
    Task<> Save();
};

} // namespace app
