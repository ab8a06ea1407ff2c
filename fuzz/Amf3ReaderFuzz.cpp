// Amf3Reader::decode reads the data file of every comic in the gallery, which a crash or a full
// disk can leave damaged. Whatever it accepts stays within the limits and survives our writer:
// the bytes written for it read back to an equal value at the same cost, and writing that value
// again gives the same bytes.
#include "FuzzSupport.h"
#include "platform/Amf3Reader.h"
#include "platform/Amf3Writer.h"

namespace {

using ink::Amf3Reader;
using ink::fuzz::expect;

// Tighter than the defaults so that each input is quick, and every limit can be reached.
const Amf3Reader::Limits limits {
    .maxInputBytes = 64 * 1024,
    .maxDepth = 32,
    .maxValues = 20000,
    .maxStringBytes = 16 * 1024,
    .maxTotalStringBytes = 256 * 1024,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ink::Result<ink::Amf3Value> value = Amf3Reader::decode(ink::fuzz::inputBytes(data, size), limits);
    if (!value)
        return 0;
    const ink::Result<QByteArray> bytes = ink::Amf3Writer::encode(*value);
    expect(bytes.ok(), "a decoded value can be written");

    // Our writer spells out what references shared, so only the input size may grow.
    Amf3Reader::Limits sameCost = limits;
    sameCost.maxInputBytes = Amf3Reader::Limits {}.maxInputBytes;
    const ink::Result<ink::Amf3Value> again = Amf3Reader::decode(*bytes, sameCost);
    expect(again.ok(), "what our writer wrote reads back within the same limits");
    expect(*again == *value, "what our writer wrote reads back to an equal value");
    const ink::Result<QByteArray> rewritten = ink::Amf3Writer::encode(*again);
    expect(rewritten.ok() && *rewritten == *bytes, "writing the value again gives the same bytes");
    return 0;
}
