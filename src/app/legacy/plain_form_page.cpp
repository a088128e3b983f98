/*
 * Moves numbers between the settings and the text boxes named by a list of keys. Connect hooks up
 * the button and does the first load; a click then runs the same loop to save. Derived pages can
 * change how one field is loaded or saved by overriding LoadField and SaveField.
 */
#include "app/legacy/plain_form_page.h"

#include <cmath>

namespace app {

PlainFormPage::PlainFormPage(Frame& frame, std::vector<std::string> keys)
    : FormPage(frame, "lblStatus"), m_arrNames(std::move(keys))
{}

void PlainFormPage::Connect()
{
    OnClick(FindName<QAbstractButton>("btnSave"), &PlainFormPage::btnSave_Click);
    LoadOrSaveVariables(true);
}

void PlainFormPage::LoadOrSaveVariables(bool bLoad)
{
    ShowStatus("");
    platform::SettingsStore::Batch batch(Settings());
    for (const std::string& key : m_arrNames)
    {
        TextBox& box = *FindName<TextBox>(key);
        if (bLoad)
            LoadField(key, box);
        else if (!SaveField(key, box))
            break;
    }
    // Reached after a refused field too, so the fields before it are still written.
    batch.Commit();
}

void PlainFormPage::LoadField(const std::string& key, TextBox& box)
{
    box.SetText(Settings().Text(key).value_or("No data"));
}

bool PlainFormPage::SaveField(const std::string& key, TextBox& box)
{
    return StoreNumber(key, box, [](double value) { return std::isfinite(value); });
}

bool PlainFormPage::StoreNumber(const std::string& key, TextBox& box, const std::function<bool(double)>& acceptable)
{
    const auto number = ReadNumber(box, acceptable);
    if (number)
        Settings().Set(key, *number);
    return number.has_value();
}

} // namespace app
