// The relay's feed comes from the network, so anything may arrive in its place. Reading it never
// crashes, and every comic it gives has an address the picture loader would take.
#include "FuzzSupport.h"
#include "platform/RelayFeedReader.h"
#include "platform/WebAddressRule.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using ink::fuzz::expect;
    static const QUrl relay(QStringLiteral("https://relay.example/base/"));
    const auto comics = ink::RelayFeedReader::read(ink::fuzz::inputBytes(data, size), relay);
    if (!comics)
        return 0;
    for (const ink::CommunityComic& comic : *comics)
        expect(ink::WebAddressRule::allows(QUrl(comic.address)), "every address can be loaded");
    return 0;
}
