/*
 * Turns the program's argument words into a RelayOptions or a message saying what is wrong; it
 * prints nothing itself. parse walks the words from left to right, giving each "--" word and the
 * word after it to setOption, and taking the rest as a moderation command and then its argument.
 * Options may come in any order, so checkWhole judges how they fit together only after the last
 * word.
 */
#include "RelayOptions.h"

#include <charconv>
#include <map>
#include <set>
#include <variant>

namespace inkvale::relay {

namespace {

// The whole text must be the number: from_chars skips no blanks and stops at the first character
// that does not fit, so "80x" fails the end test and an empty text gives an error. Both bounds are
// accepted values.
std::optional<std::int64_t> number(const std::string& text, std::int64_t low, std::int64_t high)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Splits at the last colon, since an IPv6 host has colons of its own: "[::1]:8080" gives host
// "::1" and port 8080. The options are touched only once the port has proved good.
bool readListen(const std::string& text, RelayOptions& options)
{
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const auto port = number(text.substr(colon + 1), 0, 65535);
    if (!port)
        return false;
    options.host = text.substr(0, colon);
    if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
        options.host = options.host.substr(1, options.host.size() - 2);
    options.port = std::uint16_t(*port);
    return true;
}

// Sets one valued option; false when its value is not acceptable.
bool setOption(const std::string& name, const std::string& value, RelayOptions& options)
{
    auto& limits = options.limits;
    // The map points into options, so a count that is found is written straight to its field.
    const std::map<std::string, int*> counts = { { "--posts-per-hour", &limits.postsPerInstall.count },
        { "--reports-per-day", &limits.reportsPerInstall.count },
        { "--registrations-per-hour", &limits.registrationsPerAddress.count },
        { "--reports-to-hide", &limits.reportsToHide }, { "--threads", &options.threads } };
    if (const auto found = counts.find(name); found != counts.end()) {
        // A limit may be 0, but there must be at least one thread. The upper bound keeps the cast
        // to int exact.
        const auto count = number(value, name == "--threads" ? 1 : 0, 1000000);
        if (count)
            *found->second = int(*count);
        return count.has_value();
    }
    if (name == "--listen")
        return readListen(value, options);
    if (name == "--data")
        options.dataFolder = value;
    else if (name == "--database")
        options.database = value;
    else if (name == "--trusted-proxy")
        options.trustedProxy = value;
    else
        return false;
    // The field is already set when an empty value is refused here; parse then drops the whole
    // RelayOptions.
    return !value.empty();
}

const std::set<std::string> commands = { "list-reported", "hide", "unhide", "ban" };

std::optional<std::string> checkWhole(const RelayOptions& options)
{
    if (options.database.empty() && options.dataFolder.empty())
        return "give --data DIR (SQLite) or --database postgresql://...";
    if (!options.database.empty() && !options.database.starts_with("postgresql://")
        && !options.database.starts_with("postgres://"))
        return "--database takes a postgresql:// address";
    // Serving and list-reported stand alone; the other commands need a target.
    if (options.command.empty() || options.command == "list-reported")
        return options.argument.empty() ? std::nullopt : std::optional<std::string>("unexpected argument");
    if (options.argument.empty())
        return options.command + " needs an argument";
    return std::nullopt;
}

} // namespace

const char* RelayOptions::usage()
{
    return "usage: inkvale-relay [--listen HOST:PORT] (--data DIR | --database postgresql://...)\n"
           "         [--threads N] [--trusted-proxy ADDRESS] [--posts-per-hour N] [--reports-per-day N]\n"
           "         [--registrations-per-hour N] [--reports-to-hide N]\n"
           "       inkvale-relay (--data DIR | --database URL) list-reported | hide ID | unhide ID | ban "
           "INSTALL\n";
}

std::variant<RelayOptions, std::string> RelayOptions::parse(const std::vector<std::string>& arguments)
{
    RelayOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word.starts_with("--")) {
            // The length is tested first, so an option in last place fails before the word after
            // it is read.
            if (i + 1 == arguments.size() || !setOption(word, arguments[i + 1], options))
                return "bad or missing value for " + word;
            ++i;
        } else if (options.command.empty() && commands.contains(word)) {
            // With "hide 12", "hide" becomes the command and 12 its argument; a third plain word
            // is refused.
            options.command = word;
        } else if (!options.command.empty() && options.argument.empty()) {
            options.argument = word;
        } else {
            return "unexpected argument " + word;
        }
    }
    if (const auto problem = checkWhole(options))
        return *problem;
    return options;
}

} // namespace inkvale::relay
