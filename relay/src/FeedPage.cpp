/*
 * Builds the complete HTML page as one string: the fixed head, a figure for each comic shown, then
 * the links to other pages. Titles go through escape() on their way in; the other inserted values
 * are numbers.
 */
#include "FeedPage.h"

namespace inkvale::relay {

namespace {

constexpr std::string_view head = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Inkvale community comics</title>
<style>
body { margin: 0; font-family: sans-serif; background: #f4f1ea; color: #222; }
header { padding: 12px 16px; background: #2b2d42; color: #fff; }
h1 { margin: 0; font-size: 1.3em; }
main { display: flex; flex-wrap: wrap; gap: 16px; justify-content: center; padding: 16px; }
figure { margin: 0; width: min(300px, 100%); background: #fff; border-radius: 6px;
  box-shadow: 0 1px 3px rgba(0,0,0,.2); overflow: hidden; }
figure img { display: block; width: 100%; height: auto; aspect-ratio: 600 / 880; }
figcaption { padding: 8px 10px; font-size: 1.05em; text-align: start; unicode-bidi: plaintext;
  min-height: 1.3em; overflow-wrap: anywhere; }
nav { display: flex; justify-content: space-between; padding: 0 16px 24px; }
nav a { padding: 10px 16px; background: #2b2d42; color: #fff; border-radius: 6px; text-decoration: none; }
p.empty { padding: 32px; text-align: center; width: 100%; }
</style>
</head>
<body>
<header><h1>Inkvale community comics</h1></header>
<main>
)";

} // namespace

// Escapes quotes as well, so the result fits in element text and in quoted attributes. Working
// character by character in one pass keeps the '&' of a new entity from being escaped again: "a<b"
// becomes "a&lt;b".
std::string FeedPage::escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string FeedPage::render(const std::vector<ComicEntry>& comics, bool isNewest)
{
    std::string html(head);
    // The caller's extra entry is not drawn; it only reveals that older comics exist. With 13
    // entries, 12 are shown and the "Older" link appears.
    const std::size_t shown = std::min<std::size_t>(comics.size(), comicsPerPage);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string id = std::to_string(comics[i].id);
        html += "<figure><img src=\"/v1/pictures/" + id + ".png\" alt=\"comic " + id
            + "\" width=\"600\" height=\"880\" loading=\"lazy\"><figcaption dir=\"auto\">"
            + escape(comics[i].title) + "</figcaption></figure>\n";
    }
    if (shown == 0)
        html += "<p class=\"empty\">No comics yet.</p>\n";
    html += "</main>\n<nav>";
    // The empty span holds the left place, so that space-between still pushes "Older" to the
    // right.
    html += isNewest ? "<span></span>" : "<a href=\"/\">Newest</a>";
    // Uses the id of the last comic shown, not of the extra one: "before" excludes its own id, so
    // the next page starts with the extra entry.
    if (comics.size() > shown)
        html += "<a href=\"/?before=" + std::to_string(comics[shown - 1].id) + "\">Older</a>";
    html += "</nav>\n</body>\n</html>\n";
    return html;
}

} // namespace inkvale::relay
