/// What all pages share: they start sequences, and they outlive every one of them.
#pragma once

#include "app/controls/content_dialog.h"
#include "platform/failure.h"
#include "platform/machine.h"
#include "platform/settings_store.h"
#include "platform/task.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>

namespace app {

using platform::Task;

class Frame;

class Page : public QWidget
{
    Q_OBJECT

public:
    /// Runs a sequence that may use the page to its end. A failure that it lets out goes to the status line.
    /// Does nothing once the page is being left.
    void Start(std::function<Task<>()> sequence);

    /// True while a started sequence has not ended.
    bool IsWorking() const { return m_runningSequences > 0; }

    /// True for the primary button. Leaving the page answers no.
    Task<bool> Ask(Question question);

    virtual void ShowStatus(const std::string& text) = 0;

    platform::Machine& Machine() const;
    platform::SettingsStore& Settings() const { return Machine().settings; }

    /// The control of that name in the markup; null when it is of another kind.
    template <typename Control>
    Control* FindName(std::string_view name) const
    {
        return findChild<Control*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }

    Frame& RootFrame() const { return m_frame; }

protected:
    explicit Page(Frame& frame);

    /// Starts `handler`, a member function that may be a coroutine, at each click.
    template <typename Derived, typename Result>
    void OnClick(QAbstractButton* button, Result (Derived::*handler)())
    {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { Start([this, handler] { return Call(static_cast<Derived&>(*this), handler); }); });
    }

    /// The page has been shown.
    virtual Task<> Page_Loaded() { co_return; }

    /// The page is about to be left: its running sequences should come to an end soon.
    virtual void Page_Leaving() {}

    /// All its sequences have ended. The next page is not loaded before this one is through.
    virtual Task<> Page_Unloaded() { co_return; }

private:
    friend class Frame;

    template <typename Derived, typename Result>
    static Task<> Call(Derived& page, Result (Derived::*handler)())
    {
        if constexpr (std::is_void_v<Result>)
            (page.*handler)();
        else
            co_await (page.*handler)();
        co_return;
    }

    Task<> Supervise(std::function<Task<>()> sequence);
    Task<> Leave();

    Frame& m_frame;
    int m_runningSequences = 0;
    bool m_leaving = false;
    platform::Event m_lastSequenceEnded;
};

} // namespace app
