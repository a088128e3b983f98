/*
 * Loads and saves a form of detector parameters, in which keys containing "Color" hold hexadecimal
 * colours and the others are left to the base class. A valid colour also tints the swatch that
 * belongs to its field, and saving reaches that swatch by loading the field again.
 */
#include "app/legacy/config_page.h"

#include "ui_config_page.h"

#include <QRegularExpression>

namespace app {
namespace {

bool IsColorKey(const std::string& key)
{
    return key.find("Color") != std::string::npos;
}

/// A hexadecimal 32-bit number whose first six digits are RRGGBB.
std::optional<QColor> ParseColor(const QString& text)
{
    // Seven or eight digits are accepted as well, but the ones after the sixth are ignored:
    // "FF8000AA" gives #FF8000.
    if (!QRegularExpression("^[0-9A-Fa-f]{6,8}$").match(text).hasMatch())
        return std::nullopt;
    return QColor('#' + text.first(6));
}

} // namespace

ConfigPage::ConfigPage(Frame& frame)
    : PlainFormPage(frame,
                    {"Brightness", "Gauss", "GaussSize", "AdaptiveThreshold", "AdaptiveDistance", "LuminanceAdjustment",
                     "SmallAreaThreshold", "HoughMapThreshold", "HoughAngleDeviationFromHorizOrVertical", "ColorWhite",
                     "ColorYellow", "ColorOrange", "ColorBlue", "ColorGreen", "ColorRed"})
{
    Ui::ConfigPage ui;
    ui.setupUi(this);
    OnClick(ui.homeLink, &ConfigPage::HomePage_Click);
    OnClick(ui.btnSetDefaults, &ConfigPage::btnSetDefaults_Click);
    Connect();
}

void ConfigPage::LoadField(const std::string& key, TextBox& box)
{
    PlainFormPage::LoadField(key, box);
    // Text that is no colour leaves the swatch as it was. The widget's name is derived from the
    // key, as in "rectColorRed".
    if (const auto color = ParseColor(box.text()); color && IsColorKey(key))
        FindName<Swatch>("rect" + key)->SetFill(*color);
}

bool ConfigPage::SaveField(const std::string& key, TextBox& box)
{
    if (!IsColorKey(key))
        return PlainFormPage::SaveField(key, box);

    // The stored form is trimmed and in capitals, so " ff8000 " becomes "FF8000".
    const QString text = box.text().trimmed().toUpper();
    if (!ParseColor(text))
    {
        Refuse(box, "Invalid Hex value in " + key + ".");
        return false;
    }
    // Stored before the field is loaded again, and only after the check above has passed.
    Settings().Set(key, text.toStdString());
    LoadField(key, box);
    return true;
}

} // namespace app
