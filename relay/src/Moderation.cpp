/*
 * Runs one moderation command against the store, writing results to one stream and complaints to
 * the other. run() picks the helper, and the helper's return value becomes the exit status.
 * Arguments are checked for form before the store is asked to change anything.
 */
#include "Moderation.h"

#include "Decimal.h"
#include "SignatureHeaders.h"

namespace inkvale::relay {

namespace {

int listReported(Store& store, std::ostream& out)
{
    out << "id\treports\thidden\ttitle\n";
    for (const auto& entry : store.reported())
        out << entry.comic.id << '\t' << entry.reports << '\t' << (entry.hidden ? "yes" : "no") << '\t'
            << entry.comic.title << '\n';
    return 0;
}

int setHidden(Store& store, const std::string& argument, bool hidden, std::ostream& out, std::ostream& err)
{
    // Zero, signs, leading zeros and an empty argument all count as malformed, giving status 2
    // rather than 1.
    const auto id = Decimal::positive(argument, INT64_MAX);
    if (!id) {
        err << "not a comic id: " << argument << '\n';
        return 2;
    }
    if (!store.setHidden(*id, hidden)) {
        err << "no comic " << *id << '\n';
        return 1;
    }
    out << "comic " << *id << (hidden ? " hidden\n" : " shown again\n");
    return 0;
}

int ban(Store& store, const std::string& install, std::ostream& out, std::ostream& err)
{
    if (!SignatureHeaders::isInstallId(install)) {
        err << "not an install id: " << install << '\n';
        return 2;
    }
    if (!store.ban(install)) {
        err << "no install " << install << '\n';
        return 1;
    }
    out << "install " << install << " banned\n";
    return 0;
}

} // namespace

int Moderation::run(Store& store, const std::string& command, const std::string& argument, std::ostream& out,
    std::ostream& err)
{
    if (command == "list-reported")
        return listReported(store, out);
    if (command == "hide" || command == "unhide")
        return setHidden(store, argument, command == "hide", out, err);
    // No further comparison is made: any other command reaches ban(), which reads the argument as
    // an install id.
    return ban(store, argument, out, err);
}

} // namespace inkvale::relay
