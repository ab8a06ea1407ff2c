// The timeline comes from the network, so anything may arrive in its place. Reading it never
// crashes; every comic it gives has an address the picture loader would take, no address twice,
// and a title that holds no "http" (it stops before the tweet's link).
#include "FuzzSupport.h"
#include "platform/TimelineReader.h"
#include "platform/WebAddressRule.h"

#include <QSet>
#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using ink::fuzz::expect;
    const auto comics = ink::TimelineReader::read(ink::fuzz::inputBytes(data, size));
    if (!comics)
        return 0;
    QSet<QString> seen;
    for (const ink::CommunityComic& comic : *comics) {
        expect(ink::WebAddressRule::allows(QUrl(comic.address)), "every address can be loaded");
        expect(!seen.contains(comic.address), "no address twice");
        seen.insert(comic.address);
        expect(!comic.title.contains(QLatin1String("http")), "a title stops before the first http");
    }
    return 0;
}
