/*
 * Counts a page's running sequences so that leaving can wait for the last. Start passes each to
 * Supervise, which shows a failure as status text; Leave first bars new sequences, then dismisses
 * the dialogs that running ones may be awaiting.
 */
#include "app/shell/page.h"

#include "app/shell/frame.h"

namespace app {

Page::Page(Frame& frame) : m_frame(frame) {}

platform::Machine& Page::Machine() const
{
    return m_frame.Machine();
}

void Page::Start(std::function<Task<>()> sequence)
{
    if (!m_leaving)
        Supervise(std::move(sequence));
}

Task<> Page::Supervise(std::function<Task<>()> sequence)
{
    // `sequence` lives in this coroutine's frame, so a lambda's captures last until its task ends.
    ++m_runningSequences;
    const auto failure = co_await platform::FailureOf(sequence());
    if (failure)
        ShowStatus(failure->Message());
    // Only Leave awaits this event, so it is signalled only then.
    if (--m_runningSequences == 0 && m_leaving)
        m_lastSequenceEnded.Signal();
}

Task<bool> Page::Ask(Question question)
{
    if (m_leaving)
        co_return false;
    auto* dialog = new ContentDialog(*this, question);
    co_return co_await dialog->ShowAsync();
}

Task<> Page::Leave()
{
    m_leaving = true;
    Page_Leaving();
    for (auto* dialog : findChildren<ContentDialog*>())
        dialog->Dismiss();
    if (IsWorking())
        co_await m_lastSequenceEnded;
    co_await Page_Unloaded();
}

} // namespace app
