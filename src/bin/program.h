/// The entry that both programs share once they have wired up a machine.
#pragma once

#include "app/shell/app.h"
#include "platform/linux/termination_signals.h"

#include <QApplication>

/// Runs the application until its window is closed or a signal ends it. Either way the servos are switched off first.
inline int Program(platform::Machine& machine)
{
    app::App application(machine);
    const platform::linux::TerminationSignals termination([&] { application.close(); });
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(
        &application, &app::App::Closed, qApp, [] { QApplication::exit(); }, Qt::QueuedConnection);

    application.OnLaunched();
    return QApplication::exec();
}
