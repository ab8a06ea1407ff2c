#pragma once

#include "display/Event.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

class QByteArray;
class QIODevice;

namespace ink {

class AppContext;
class Stage;

// How a replay ended: the whole script ran, or it stopped at a line it could not run.
struct ReplayResult {
    int line = 0; // 1-based; 0 when the whole script ran
    QString reason;

    bool ok() const { return line == 0; }
    int exitCode() const { return ok() ? 0 : 2; }
    QString message() const; // "line N: reason"
};

// Runs a replay script against an app context on its hand-run clock, one command a line; blank
// lines and lines starting with '#' are skipped. Coordinates are stage coordinates; a PATH names a
// node as NodePath does; files are written where the path says, relative paths from the current
// folder. After each command the local background work settles (AppContext::settle): it finishes and
// its completions are delivered, so that they land at the same place in every run; work that does
// not settle within settleLimit makes the line one that cannot run. Network requests go on meanwhile
// and never fail a line, so that a script can meet a server that never answers; the settle command
// also waits for them, at most settleLimit, and notes a request still open. The first line that
// cannot run stops the script.
// One line runs at most a day of app time, so that a typo cannot keep a run busy for hours.
class ReplayRunner {
public:
    static constexpr double maxWaitMs = 24 * 60 * 60 * 1000.0;
    static constexpr int maxFrames = 100000;
    static constexpr qsizetype maxLineBytes = 1 << 20;
    static constexpr std::chrono::seconds settleLimit { 10 };

    // Told what a script may want to know but does not stop it, as "line N: what".
    using Note = std::function<void(const QString&)>;

    explicit ReplayRunner(AppContext& context, Note note = {});

    // Runs the lines of a readable device (UTF-8) up to its end. A read error ends the script like
    // its end does: the caller, which knows the device, tells the two apart.
    ReplayResult run(QIODevice& script);
    ReplayResult run(const QString& script);

private:
    using Error = std::optional<QString>; // why a line could not run
    struct Line {
        QString command;
        QStringList args; // the words after the command
        QString rest; // everything after the command and one separating space
    };
    using Handler = Error (ReplayRunner::*)(const Line&);
    static constexpr qsizetype firstLineBytes = 4096;

    // Reads the next line into buffer, growing it as the line needs; the bytes read, or what
    // QIODevice::readLine gives at the end.
    static qint64 readLine(QIODevice& script, QByteArray& buffer);

    Error runLine(const QString& text);
    Error down(const Line& line);
    Error move(const Line& line);
    Error up(const Line& line);
    Error tap(const Line& line);
    Error press(const Line& line);
    Error release(const Line& line);
    Error frames(const Line& line);
    Error wait(const Line& line);
    Error type(const Line& line);
    Error key(const Line& line);
    Error pinch(const Line& line);
    Error answer(const Line& line);
    Error grant(const Line& line);
    Error shot(const Line& line);
    Error dump(const Line& line);
    Error settle(const Line& line);
    Error settled();

    Error atPoint(const Line& line, const std::function<void(const QPointF&)>& action);
    Error atPenPoint(
        const Line& line, const std::function<void(const QPointF&, std::optional<PenInput>)>& action);
    Error atNode(const Line& line, const std::function<void(const QPointF&)>& action);
    Error nodeCentre(const QString& path, QPointF& centre) const;
    Error withYesNo(const Line& line, const std::function<void(bool)>& action);
    Error needFocusedField() const;
    Stage& stage() const;

    AppContext& m_context;
    Note m_note;
    int m_lineNumber = 0;
};

} // namespace ink
