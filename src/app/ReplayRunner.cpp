/*
 * Plays a script of one command per line against the app's stage and clock, and stops at the first
 * line that fails. run reads a line, runLine splits it and looks up its handler, and the handler
 * checks its arguments before it acts. After a line that worked, settled waits for local
 * background work, so that the next line finds its outcome in place. An Error is an optional text:
 * empty means success, and run adds the line number to a reason. Commands that aim at a spot share
 * atPoint, atPenPoint and atNode, which turn words into a stage position and hand it to an action.
 */
#include "app/ReplayRunner.h"

#include "app/AppContext.h"
#include "app/NodePath.h"
#include "app/StageView.h"

#include <QBuffer>
#include <QImageWriter>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>
#include <map>

namespace ink {

namespace {

std::optional<double> parseReal(const QString& word)
{
    bool ok = false;
    const double value = word.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// NUL and the other control characters escaped, so that a hostile script cannot garble a terminal;
// the backslash and the quote too, so that the text in quotes reads back as the token.
QString escaped(QChar c)
{
    if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
        return QStringLiteral("\\") + c;
    // Tested before the range below, which would also match NUL and write it as \x00.
    if (c == QChar::Null)
        return QStringLiteral("\\0");
    // Two hex digits, filled with a zero: a tab becomes \x09 and an escape character \x1b.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    return c;
}

// A token from the script as an error line shows it: in quotes, escaped, cut to its first 80
// characters.
QString quoted(const QString& token)
{
    constexpr qsizetype shown = 80;
    qsizetype length = std::min(token.size(), shown);
    // The size test comes first, as it guarantees that token[length] exists. With a surrogate pair
    // at indexes 79 and 80, the cut falls back from 80 to 79 characters.
    if (length < token.size() && token[length].isLowSurrogate())
        --length; // never half a character
    QString text = QStringLiteral("\"");
    for (const QChar c : QStringView(token).first(length))
        text += escaped(c);
    text += QLatin1Char('"');
    // The dots stand outside the quotes, so they cannot be taken for part of the token.
    if (length < token.size())
        text += QStringLiteral("...");
    return text;
}

QString badNumber(const QString& word)
{
    return QStringLiteral("bad number %1").arg(quoted(word));
}

QString usage(const QString& command, const char* arguments)
{
    return QStringLiteral("%1 takes %2").arg(command, QLatin1String(arguments));
}

// Writes through a temporary file, so that a failed write leaves any older file as it was.
std::optional<QString> writeFile(const QString& path, const std::function<bool(QSaveFile&)>& write)
{
    QSaveFile file(path);
    // The commit, which puts the temporary file in place of the old one, comes last. If opening or
    // writing fails it is skipped, and the destructor of QSaveFile discards what was written.
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(quoted(path), file.errorString());
    return std::nullopt;
}

} // namespace

QString ReplayResult::message() const
{
    // The reason goes in last, so a percent sign from the script inside it is not taken for a
    // place marker.
    return QStringLiteral("line %1: %2").arg(line).arg(reason);
}

ReplayRunner::ReplayRunner(AppContext& context, Note note)
    : m_context(context)
    , m_note(std::move(note))
{
}

Stage& ReplayRunner::stage() const
{
    return m_context.stage();
}

ReplayResult ReplayRunner::run(const QString& script)
{
    // The text is wrapped as a device, so both forms of run share one reader with the same line
    // cap and line endings.
    QBuffer buffer;
    buffer.setData(script.toUtf8());
    buffer.open(QIODevice::ReadOnly);
    return run(buffer);
}

// Reads line by line, so that a script from a pipe runs as it comes; a read blocks until the next
// line or the end. A line is capped, so that endless bytes without a line break cannot fill memory.
ReplayResult ReplayRunner::run(QIODevice& script)
{
    // One buffer serves every line, as readLine(n) would allocate n bytes for each; it grows to the
    // longest line and its line break only for a line that needs it.
    QByteArray buffer(firstLineBytes, Qt::Uninitialized);
    // Blank lines and comments are counted too, so the number matches what a text editor shows.
    for (int number = 1;; ++number) {
        const qint64 read = readLine(script, buffer);
        // The end of the script and a read error both stop here with an empty result; the caller
        // tells them apart by asking the device.
        if (read <= 0)
            return {};
        // readLine returns at most maxLineBytes + 1 bytes, so a line that ends in a break is
        // within the cap, and the size is tested just for one without. The last line of a script
        // may lack its break.
        QByteArrayView bytes(buffer.constData(), read);
        if (bytes.endsWith('\n'))
            bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
        else if (bytes.size() > maxLineBytes)
            return { number, QStringLiteral("longer than %1 bytes").arg(maxLineBytes) };
        // Set before the line runs, because settle puts it into its note.
        m_lineNumber = number;
        // A line that failed is not settled: its own reason is the one reported.
        Error error = runLine(QString::fromUtf8(bytes));
        if (!error)
            error = settled();
        if (error)
            return { number, *error };
    }
}

// readLine(data, n) reads at most n - 1 bytes and a NUL; a read that fills the buffer without a line
// break goes on into a larger one, up to room for the longest line and its line break.
qint64 ReplayRunner::readLine(QIODevice& script, QByteArray& buffer)
{
    qint64 read = 0;
    for (;;) {
        // Continues on top of the NUL the last read left. A buffer of 8 bytes takes 7 of a line;
        // grown to 16, the next read starts at index 7 and has room for 8 more.
        const qint64 more = script.readLine(buffer.data() + read, buffer.size() - read);
        // If the input ends after part of a line, that part is returned as a line, and the next
        // call reports the end.
        if (more <= 0)
            return read > 0 ? read : more;
        read += more;
        const bool full = read == buffer.size() - 1 && buffer[read - 1] != '\n';
        // At the largest size the piece is returned without its break, which run then reports as
        // too long.
        if (!full || buffer.size() == maxLineBytes + 2)
            return read;
        // Doubling is capped at exactly the size tested above, so the loop ends. The larger buffer
        // is kept for the lines that follow.
        buffer.resize(std::min(buffer.size() * 2, maxLineBytes + 2));
    }
}

ReplayRunner::Error ReplayRunner::runLine(const QString& text)
{
    static const std::map<QString, Handler> handlers {
        { QStringLiteral("down"), &ReplayRunner::down },
        { QStringLiteral("move"), &ReplayRunner::move },
        { QStringLiteral("up"), &ReplayRunner::up },
        { QStringLiteral("tap"), &ReplayRunner::tap },
        { QStringLiteral("press"), &ReplayRunner::press },
        { QStringLiteral("release"), &ReplayRunner::release },
        { QStringLiteral("frames"), &ReplayRunner::frames },
        { QStringLiteral("wait"), &ReplayRunner::wait },
        { QStringLiteral("type"), &ReplayRunner::type },
        { QStringLiteral("key"), &ReplayRunner::key },
        { QStringLiteral("pinch"), &ReplayRunner::pinch },
        { QStringLiteral("answer"), &ReplayRunner::answer },
        { QStringLiteral("grant"), &ReplayRunner::grant },
        { QStringLiteral("shot"), &ReplayRunner::shot },
        { QStringLiteral("dump"), &ReplayRunner::dump },
        { QStringLiteral("settle"), &ReplayRunner::settle },
    };
    static const QRegularExpression spaces(QStringLiteral("\\s+"));

    const QString trimmed = text.trimmed();
    // A blank line or a comment is a success, not an error, and run settles after it as after a
    // command.
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
        return std::nullopt;
    Line line;
    line.args = trimmed.split(spaces);
    // The trimmed text is not empty here, so the split gives at least one word to take.
    line.command = line.args.takeFirst();
    // Counted in the untrimmed text and past exactly one separator, so further spaces belong to
    // the rest: "type  hi " leaves " hi ". Just white space can stand before the command, so
    // indexOf finds the command itself. For a bare command the start lies beyond the end, and mid
    // gives an empty string.
    const qsizetype start = text.indexOf(line.command) + line.command.size() + 1;
    line.rest = text.mid(start);

    const auto handler = handlers.find(line.command);
    if (handler == handlers.end())
        return QStringLiteral("unknown command %1").arg(quoted(line.command));
    return (this->*handler->second)(line);
}

ReplayRunner::Error ReplayRunner::atPoint(const Line& line, const std::function<void(const QPointF&)>& action)
{
    if (line.args.size() != 2)
        return usage(line.command, "X Y");
    const auto x = parseReal(line.args[0]);
    if (!x)
        return badNumber(line.args[0]);
    const auto y = parseReal(line.args[1]);
    if (!y)
        return badNumber(line.args[1]);
    // Reached when both words are numbers, so a bad Y leaves the stage as it was.
    action({ *x, *y });
    return std::nullopt;
}

// X Y and, from a pen, its pressure from 0 to 1. A move must be of the press's kind.
ReplayRunner::Error ReplayRunner::atPenPoint(
    const Line& line, const std::function<void(const QPointF&, std::optional<PenInput>)>& action)
{
    if (line.args.size() != 2 && line.args.size() != 3)
        return usage(line.command, "X Y [PRESSURE]");
    // Stays empty when two words are given, which makes the input a mouse's.
    std::optional<PenInput> pen;
    if (line.args.size() == 3) {
        const auto pressure = parseReal(line.args[2]);
        if (!pressure || *pressure < 0 || *pressure > 1)
            return QStringLiteral("bad pressure %1 (0 to 1)").arg(quoted(line.args[2]));
        // The second value is the eraser flag, so a script's pen draws with its tip.
        pen = PenInput { *pressure, false };
    }
    // Checked while something is pressed; otherwise a move of either kind may pass. After "down 10
    // 10 0.5", the line "move 20 20" fails as a mouse move, while "move 20 20 0.7" goes on with
    // the stroke.
    if (line.command == QLatin1String("move") && stage().isPointerDown()
        && pen.has_value() != stage().pointerPen().has_value())
        return pen ? QStringLiteral("a pen's move while the mouse is pressed")
                   : QStringLiteral("a mouse move while the pen is pressed");
    // atPoint insists on two words, so the pressure is cut off here and reaches the action through
    // the capture. The references hold, as atPoint calls the action before it returns.
    return atPoint(Line { line.command, line.args.first(2), line.rest },
        [&action, &pen](const QPointF& at) { action(at, pen); });
}

// Writes centre on success alone, so a caller's default survives a failure.
ReplayRunner::Error ReplayRunner::nodeCentre(const QString& path, QPointF& centre) const
{
    const NodePath nodePath(path);
    if (!nodePath.isValid())
        return QStringLiteral("bad path %1: empty name").arg(quoted(path));
    // What the dump shows counts too: art drawn into a picture is listed there as its child.
    const NodePtr node = nodePath.findIn(stage());
    // The nodes are searched first and the dump's listing just when no node matches. Both give
    // bounds in stage coordinates.
    const std::optional<QRectF> shown
        = node ? node->bounds(nullptr) : nodePath.boundsIn(stage(), m_context.treeDump());
    if (!shown)
        return QStringLiteral("no visible node matches %1").arg(quoted(path));
    const QRectF bounds = *shown;
    // Comes from the node search, which accepts a visible node with empty bounds; the listing's
    // search passes over those. Such a node has no spot to press, so the line fails.
    if (bounds.isEmpty())
        return QStringLiteral("%1 shows nothing").arg(quoted(path));
    // Bounds at 10, 20 that are 30 wide and 40 high give the point 25, 40.
    centre = bounds.center();
    return std::nullopt;
}

ReplayRunner::Error ReplayRunner::atNode(const Line& line, const std::function<void(const QPointF&)>& action)
{
    if (line.args.size() != 1)
        return usage(line.command, "PATH");
    QPointF centre;
    if (Error error = nodeCentre(line.args[0], centre))
        return error;
    action(centre);
    return std::nullopt;
}

ReplayRunner::Error ReplayRunner::down(const Line& line)
{
    return atPenPoint(
        line, [this](const QPointF& at, std::optional<PenInput> pen) { stage().pointerDown(at, pen); });
}

ReplayRunner::Error ReplayRunner::move(const Line& line)
{
    return atPenPoint(
        line, [this](const QPointF& at, std::optional<PenInput> pen) { stage().pointerMove(at, pen); });
}

ReplayRunner::Error ReplayRunner::up(const Line& line)
{
    // Takes no pressure: a third word is a usage error, also after a pen's down.
    return atPoint(line, [this](const QPointF& at) { stage().pointerUp(at); });
}

ReplayRunner::Error ReplayRunner::tap(const Line& line)
{
    return atNode(line, [this](const QPointF& at) {
        // Both calls use the point found before the press, even if the press moves or hides the
        // node. They belong to one line, so no settling comes between them.
        stage().pointerDown(at);
        stage().pointerUp(at);
    });
}

ReplayRunner::Error ReplayRunner::press(const Line& line)
{
    return atNode(line, [this](const QPointF& at) { stage().pointerDown(at); });
}

ReplayRunner::Error ReplayRunner::release(const Line& line)
{
    // The path is looked up afresh, so release may name another node than press did, which ends a
    // drag there.
    return atNode(line, [this](const QPointF& at) { stage().pointerUp(at); });
}

ReplayRunner::Error ReplayRunner::frames(const Line& line)
{
    if (line.args.size() != 1)
        return usage(line.command, "a count of frames");
    bool ok = false;
    // Fails on a fraction and on a number too large for 64 bits, and both are reported as a bad
    // number.
    const qlonglong count = line.args[0].toLongLong(&ok);
    if (!ok || count < 0)
        return badNumber(line.args[0]);
    // Compared as 64 bits, before the cast to int: 4294967297 cast first would wrap round to 1.
    if (count > maxFrames)
        return QStringLiteral("frames %1 is more than %2 frames").arg(quoted(line.args[0])).arg(maxFrames);
    m_context.clock().runFrames(int(count));
    return std::nullopt;
}

ReplayRunner::Error ReplayRunner::wait(const Line& line)
{
    if (line.args.size() != 1)
        return usage(line.command, "MS");
    // Read as a real number, so a wait may hold a fraction of a millisecond, as in "wait 16.5".
    const auto ms = parseReal(line.args[0]);
    if (!ms || *ms < 0)
        return badNumber(line.args[0]);
    if (*ms > maxWaitMs)
        return QStringLiteral("wait %1 is more than 24 hours (%2 ms)")
            .arg(quoted(line.args[0]))
            .arg(maxWaitMs, 0, 'f', 0);
    m_context.clock().advance(*ms);
    return std::nullopt;
}

ReplayRunner::Error ReplayRunner::needFocusedField() const
{
    // Lets a line that edits text fail with a reason when there is no field to receive it.
    if (!m_context.focusedField())
        return QStringLiteral("no text field on the stage has the focus");
    return std::nullopt;
}

ReplayRunner::Error ReplayRunner::type(const Line& line)
{
    if (line.rest.isEmpty())
        return usage(line.command, "the text to type");
    if (Error error = needFocusedField())
        return error;
    // Uses the rest of the line, not the words, so runs of spaces and spaces at the end are typed
    // as written.
    stage().typeText(line.rest);
    return std::nullopt;
}

// A key as the keyboard gives it, after any of Ctrl+, Shift+ and Alt+. Backspace and Return only
// edit text, so they need a focused field; the other keys go to it or, without one, to the stage.
ReplayRunner::Error ReplayRunner::key(const Line& line)
{
    static const std::map<QString, int> named { { QStringLiteral("Backspace"), Qt::Key_Backspace },
        { QStringLiteral("Return"), Qt::Key_Return }, { QStringLiteral("Escape"), Qt::Key_Escape },
        { QStringLiteral("Delete"), Qt::Key_Delete }, { QStringLiteral("Left"), Qt::Key_Left },
        { QStringLiteral("Right"), Qt::Key_Right }, { QStringLiteral("Home"), Qt::Key_Home },
        { QStringLiteral("End"), Qt::Key_End } };
    static const std::map<QString, Qt::KeyboardModifier> modifierNames { { QStringLiteral("Ctrl"),
                                                                             Qt::ControlModifier },
        { QStringLiteral("Shift"), Qt::ShiftModifier }, { QStringLiteral("Alt"), Qt::AltModifier } };
    const char* const keys
        = "a letter, a digit, Backspace, Return, Escape, Delete, Left, Right, Home or End, "
          "after Ctrl+, Shift+ or Alt+";
    if (line.args.size() != 1)
        return usage(line.command, keys);
    // "Ctrl+Shift+z" gives Ctrl, Shift and z, and the last part is the key. "Ctrl+" leaves an
    // empty name, which ends as an unknown key.
    QStringList parts = line.args[0].split(QLatin1Char('+'));
    const QString name = parts.takeLast();
    Qt::KeyboardModifiers modifiers;
    for (const QString& part : parts) {
        const auto modifier = modifierNames.find(part);
        if (modifier == modifierNames.end())
            return QStringLiteral("unknown key %1 (%2)").arg(quoted(line.args[0]), QLatin1String(keys));
        // Flags are combined, so their order and a repeated modifier make no difference.
        modifiers |= modifier->second;
    }
    int code = 0;
    // Names are case sensitive, but a single letter is not: "a" and "A" both give 0x41, and Shift
    // has to be written out. The limit of 0x80 keeps out letters such as é, which isLetterOrNumber
    // accepts.
    if (const auto found = named.find(name); found != named.end())
        code = found->second;
    else if (name.size() == 1 && name.at(0).isLetterOrNumber() && name.at(0).unicode() < 0x80)
        code = name.at(0).toUpper().unicode(); // Qt's letter and digit keys are their ASCII codes
    else
        return QStringLiteral("unknown key %1 (%2)").arg(quoted(line.args[0]), QLatin1String(keys));
    // With a modifier the two keys may be a shortcut, so they go to the stage without this check.
    if (modifiers == Qt::NoModifier && (code == Qt::Key_Backspace || code == Qt::Key_Return)) {
        if (Error error = needFocusedField())
            return error;
    }
    // Passes no text along, unlike a key press in the window; the type command is the one that
    // enters text.
    stage().keyDown(code, modifiers);
    return std::nullopt;
}

ReplayRunner::Error ReplayRunner::pinch(const Line& line)
{
    if (line.args.size() != 2 && line.args.size() != 3)
        return usage(line.command, "SX SY [PATH]");
    double factors[2];
    for (int i = 0; i < 2; ++i) {
        const auto factor = parseReal(line.args[i]);
        // A factor multiplies the size, so 1 changes nothing, and zero or less is refused.
        if (!factor || *factor <= 0)
            return QStringLiteral("bad scale factor %1").arg(quoted(line.args[i]));
        factors[i] = *factor;
    }
    // The middle of the stage unless a path is given; nodeCentre then replaces it.
    QPointF centre(stage().stageWidth() / 2, stage().stageHeight() / 2);
    if (line.args.size() == 3) {
        if (Error error = nodeCentre(line.args[2], centre))
            return error;
    }
    stage().zoomGesture(factors[0], factors[1], centre);
    return std::nullopt;
}

ReplayRunner::Error ReplayRunner::withYesNo(const Line& line, const std::function<void(bool)>& action)
{
    // A wrong count of words becomes an empty word, which fails the same test as a wrong word.
    const QString word = line.args.size() == 1 ? line.args[0] : QString();
    if (word != QLatin1String("yes") && word != QLatin1String("no"))
        return usage(line.command, "yes or no");
    action(word == QLatin1String("yes"));
    return std::nullopt;
}

ReplayRunner::Error ReplayRunner::answer(const Line& line)
{
    return withYesNo(line, [this](bool yes) {
        // An alert on show takes the answer at once; without one the answer is queued for a later
        // alert. A script can therefore answer before or after the alert appears.
        if (!m_context.answerShownAlert(yes))
            m_context.answers().queueAlertAnswer(yes);
    });
}

ReplayRunner::Error ReplayRunner::grant(const Line& line)
{
    // Goes straight to the queue, so the line has to stand before the one that makes the app ask.
    return withYesNo(line, [this](bool granted) { m_context.answers().queuePermissionAnswer(granted); });
}

ReplayRunner::Error ReplayRunner::shot(const Line& line)
{
    // Taken from the rest of the line, so a path may contain spaces, though not at its ends.
    const QString path = line.rest.trimmed();
    if (path.isEmpty())
        return usage(line.command, "FILE");
    // Drawn before the file is opened, so the write callback just encodes a finished picture.
    const QImage image = StageView::snapshot(stage());
    return writeFile(path, [&image](QSaveFile& file) {
        // The format is named here, so the result is PNG whatever the file's extension says.
        QImageWriter writer(&file, "png");
        return writer.write(image);
    });
}

ReplayRunner::Error ReplayRunner::dump(const Line& line)
{
    const QString path = line.rest.trimmed();
    if (path.isEmpty())
        return usage(line.command, "FILE");
    const QByteArray json = QJsonDocument(m_context.treeDump().dump(stage())).toJson(QJsonDocument::Indented);
    // A short write counts as a failure, so a cut-off dump is not committed.
    return writeFile(path, [&json](QSaveFile& file) { return file.write(json) == json.size(); });
}

ReplayRunner::Error ReplayRunner::settled()
{
    // GoOn leaves network requests running without waiting for them. Local work that outlasts the
    // limit makes the line fail.
    if (!m_context.settle(settleLimit, AppContext::Requests::GoOn))
        return QStringLiteral("background work did not settle within %1 s").arg(settleLimit.count());
    return std::nullopt;
}

// Every line settles its local work after it runs; this line also waits for the network, so that
// what follows can rely on the answers that came.
ReplayRunner::Error ReplayRunner::settle(const Line& line)
{
    if (!line.args.isEmpty())
        return usage(line.command, "no arguments");
    // A request still open after the limit earns a note, not an error, as a slow network should
    // not stop the script. The wait comes first in the condition, so it happens even with no
    // m_note set.
    if (!m_context.settle(settleLimit) && m_context.requestsInFlight() > 0 && m_note)
        m_note(QStringLiteral("line %1: a network request is still open after %2 s")
                   .arg(m_lineNumber)
                   .arg(settleLimit.count()));
    // Local work is judged separately here, so if the first wait ran out, this line can take up to
    // twice the limit.
    return settled();
}

} // namespace ink
