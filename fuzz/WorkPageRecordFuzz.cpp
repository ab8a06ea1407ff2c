// The working page's record "page.json" is read at every start, and a crash, a full disk or another
// program can leave anything in it. A record is taken whole or refused: three strips, each with as
// many panels as its layout, every picture named as its place says, colours within 24 bits, finite
// positions. What is taken is written back to a record that reads as the same.
#include "FuzzSupport.h"
#include "workpage/WorkPageRecord.h"

#include <cmath>

namespace {

using ink::WorkPageRecord;
using ink::fuzz::expect;

void checkTaken(const WorkPageRecord& record)
{
    expect(record.strips.size() == 3, "three strips");
    for (std::size_t s = 0; s < record.strips.size(); ++s) {
        const WorkPageRecord::Strip& strip = record.strips[s];
        expect(strip.layout == 1 || strip.layout == 2, "layout 1 or 2");
        expect(int(strip.panels.size()) == strip.layout, "as many panels as the layout");
        for (std::size_t p = 0; p < strip.panels.size(); ++p) {
            const WorkPageRecord::Panel& panel = strip.panels[p];
            expect(panel.picture == WorkPageRecord::pictureName(s, p), "the picture named by its place");
            expect(panel.sha256.size() == 32, "a whole hash");
            expect(!panel.size.isEmpty() && panel.size.width() <= WorkPageRecord::maxPictureSide
                    && panel.size.height() <= WorkPageRecord::maxPictureSide,
                "a picture size within bounds");
            for (const WorkPageRecord::Caption& caption : panel.captions) {
                expect(caption.color >= 0 && caption.color <= 0xFFFFFF, "a 24-bit colour");
                expect(std::isfinite(caption.x) && std::isfinite(caption.y) && caption.boxWidth > 0,
                    "a finite place and a box");
            }
        }
    }
    expect(record.galleryIndex >= 0 && record.editIs >= 0, "indexes not below 0");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ink::Result<WorkPageRecord> record = WorkPageRecord::parse(ink::fuzz::inputBytes(data, size));
    if (!record)
        return 0;
    checkTaken(*record);
    const ink::Result<WorkPageRecord> again = WorkPageRecord::parse(record->toBytes());
    expect(again.ok() && *again == *record, "a record taken reads back as the same");
    return 0;
}
