// The feed's query string comes from anyone, and a cache keys on it. Reading never crashes; what
// it accepts asks for 1 to 40 comics before a positive id, and the canonical query of that page
// reads back as the same page.
#include "FeedCursor.h"
#include "RelayFuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using inkvale::relay::FeedCursor;
    using inkvale::relay::fuzz::expect;
    const auto cursor = FeedCursor::parse(inkvale::relay::fuzz::input(data, size));
    if (!cursor)
        return 0;
    expect(cursor->limit >= 1 && cursor->limit <= 40, "a page holds 1 to 40 comics");
    expect(!cursor->before || *cursor->before > 0, "before is a positive id");
    std::string canonical = "limit=" + std::to_string(cursor->limit);
    if (cursor->before)
        canonical += "&before=" + std::to_string(*cursor->before);
    const auto again = FeedCursor::parse(canonical);
    expect(again && again->limit == cursor->limit && again->before == cursor->before, "the page reads back");
    return 0;
}
