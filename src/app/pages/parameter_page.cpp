/*
 * Moves numbers between the settings store and the page's fields, driven by a table of parameters
 * whose keys are also the widgets' names. Loading and the defaults button share one way to show a
 * value, which picks the widget by trying the key against each kind. Saving goes the other way and
 * stops at the first number that is refused. The camera list is filled from the attached cameras
 * and stored by name.
 */
#include "app/pages/parameter_page.h"

#include "platform/camera.h"
#include "platform/number_text.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>

namespace app {

using platform::ToText;

ParameterPage::ParameterPage(Frame& frame, std::span<const Parameter> parameters)
    : SettingsPage(frame), m_parameters(parameters)
{}

void ParameterPage::Connect()
{
    SettingsPage::Connect();
    OnClick(FindName<QAbstractButton>("Defaults"), &ParameterPage::DefaultButton_Click);
}

Task<> ParameterPage::LoadVariablesAsync()
{
    // Setting a switch or list here marks the page as edited; Page_Loaded clears the mark
    // afterwards.
    for (const Parameter& parameter : m_parameters)
        ShowValue(parameter, Settings().Text(parameter.key));
    co_await HandleCameraComboAsync(true);
}

Task<> ParameterPage::SaveVariablesAsync()
{
    ShowStatus("");
    // Stops at the first refused field, so its message and focus stand. Fields before it are
    // already stored, later ones are not.
    const bool valid =
        std::ranges::all_of(m_parameters, [this](const Parameter& parameter) { return StoreValue(parameter); });
    co_await HandleCameraComboAsync(false);
    m_bNeedSaving = !valid;
}

void ParameterPage::DefaultButton_Click()
{
    for (const Parameter& parameter : m_parameters)
        ShowValue(parameter, std::nullopt);
    // Needed because a text box without pointer focus does not mark the page itself.
    m_bNeedSaving = true;
}

Task<> ParameterPage::HandleCameraComboAsync(bool bLoad)
{
    auto* list = FindName<QComboBox>("CameraName");
    if (bLoad)
    {
        const auto cameras = co_await Machine().cameras.List();
        for (const platform::CameraInfo& camera : cameras)
            list->addItem(QString::fromStdString(camera.name));
        const auto stored = Settings().Text("CameraName");
        // A stored camera that is not attached gives -1, so nothing is selected, and saving then
        // leaves its name in the store.
        list->setCurrentIndex(stored ? list->findText(QString::fromStdString(*stored)) : -1);
    }
    else if (list->currentIndex() >= 0)
        Settings().Set("CameraName", list->currentText().toStdString());
}

void ParameterPage::ShowValue(const Parameter& parameter, const std::optional<std::string>& stored)
{
    const std::string text = stored.value_or(ToText(parameter.defaultValue));
    // Used by switches and lists only: with nothing stored, a default of 4 selects index 4, the
    // fifth entry.
    const int whole = platform::ParseNumber<int>(text).value_or(int(parameter.defaultValue));

    if (auto* box = FindName<TextBox>(parameter.key))
        box->SetText(text);
    else if (auto* toggle = FindName<QCheckBox>(parameter.key))
        toggle->setChecked(whole != 0);
    else
        FindName<QComboBox>(parameter.key)->setCurrentIndex(whole);
}

bool ParameterPage::StoreValue(const Parameter& parameter)
{
    if (const auto* toggle = FindName<QCheckBox>(parameter.key))
        Settings().Set(parameter.key, int32_t(toggle->isChecked()));
    else if (const auto* list = FindName<QComboBox>(parameter.key))
        Settings().Set(parameter.key, list->currentIndex());
    else
    {
        const auto inRange = [&](double value) { return value >= parameter.min && value <= parameter.max; };
        const auto hint = " Must be in the range [" + ToText(parameter.min) + ", " + ToText(parameter.max) + "]";
        const auto number = ReadNumber(*FindName<TextBox>(parameter.key), inRange, hint);
        if (!number)
        {
            // Drops the earlier value too, so the next load shows the default.
            Settings().Remove(parameter.key);
            return false;
        }
        Settings().Set(parameter.key, *number);
    }
    return true;
}

} // namespace app
