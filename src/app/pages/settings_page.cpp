/*
 * Takes a settings page from loading through editing to saving or leaving. One flag carries the
 * state: edits set it, loading clears it, the derived page's save updates it, and going back asks
 * the user while it is set. A save gathers the derived page's writes in a batch and commits them
 * together. The form base beneath supplies the message line and the reading of numbers.
 */
#include "app/pages/settings_page.h"

#include "app/pages/main_page.h"
#include "app/shell/frame.h"
#include "platform/number_text.h"

#include <QCheckBox>
#include <QComboBox>

namespace app {

FormPage::FormPage(Frame& frame, std::string statusName) : Page(frame), m_statusName(std::move(statusName)) {}

void FormPage::ShowStatus(const std::string& text)
{
    FindName<QLabel>(m_statusName)->setText(QString::fromStdString(text));
}

void FormPage::Refuse(QWidget& field, const std::string& message)
{
    field.setFocus();
    ShowStatus(message);
}

std::optional<double> FormPage::ReadNumber(TextBox& box, const std::function<bool(double)>& acceptable,
                                           const std::string& hint)
{
    const auto number = platform::ParseNumber<double>(box.Text());
    if (number && acceptable(*number))
        return number;
    Refuse(box, "Invalid value in " + box.objectName().toStdString() + "." + hint);
    return std::nullopt;
}

void FormPage::GoToMainPage()
{
    RootFrame().Navigate<MainPage>();
}

SettingsPage::SettingsPage(Frame& frame) : FormPage(frame, "txtStatus") {}

void SettingsPage::Connect()
{
    OnClick(FindName<QAbstractButton>("Back"), &SettingsPage::BackButton_Click);
    OnClick(FindName<QAbstractButton>("Save"), &SettingsPage::Save);

    // The fields are looked up once, so one added later would not mark the page as edited.
    for (auto* box : findChildren<TextBox*>())
        connect(box, &TextBox::textEdited, this, [this, box] { Content_SelectionChanged(box); });
    for (auto* list : findChildren<QComboBox*>())
        connect(list, &QComboBox::currentIndexChanged, this, [this, list] { Content_SelectionChanged(list); });
    for (auto* toggle : findChildren<QCheckBox*>())
        connect(toggle, &QCheckBox::toggled, this, [this, toggle] { Content_SelectionChanged(toggle); });
}

Task<> SettingsPage::Page_Loaded()
{
    // The failure is held back so that the mark is cleared even when loading breaks off halfway,
    // and is then passed on.
    const auto failure = co_await platform::FailureOf(LoadVariablesAsync());
    m_bNeedSaving = false;
    if (failure)
        failure->Rethrow();
}

void SettingsPage::Content_SelectionChanged(QWidget* sender)
{
    // For a list or switch the cast gives null, so its every change counts; a text box counts only
    // while it has pointer focus.
    const auto* box = qobject_cast<TextBox*>(sender);
    if (!box || box->HasPointerFocus())
        m_bNeedSaving = true;
}

Task<> SettingsPage::Save()
{
    platform::SettingsStore::Batch batch(Settings());
    // A refused field does not throw, so the values stored beside it are still committed.
    co_await SaveButton_Click();
    try
    {
        batch.Commit();
    }
    catch (...)
    {
        // Nothing has been kept, so the edits are still to be saved.
        m_bNeedSaving = true;
        throw;
    }
}

Task<> SettingsPage::BackButton_Click()
{
    if (m_bNeedSaving)
    {
        const Question question{"Changes Not Saved", "Are you sure you want to leave without saving your changes?",
                                "Yes", "Cancel"};
        const bool leave = co_await Ask(question);
        if (!leave)
            co_return;
    }
    GoToMainPage();
}

} // namespace app
