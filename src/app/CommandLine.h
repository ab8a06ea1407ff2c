#pragma once

#include "app/AppOptions.h"

#include <QStringList>

namespace ink {

// Parses the arguments (program name first) into AppOptions. A bad argument is an outcome, not an
// exit, so that the caller decides how to report it.
class CommandLine {
public:
    enum class Outcome { Run, ShowHelp, Fail };

    static CommandLine parse(const QStringList& arguments);

    Outcome outcome() const { return m_outcome; }
    const AppOptions& options() const { return m_options; }
    // The help text for ShowHelp (it names the program once a QCoreApplication exists), the reason
    // for Fail.
    const QString& message() const { return m_message; }

private:
    CommandLine(Outcome outcome, AppOptions options, QString message);

    Outcome m_outcome;
    AppOptions m_options;
    QString m_message;
};

} // namespace ink
