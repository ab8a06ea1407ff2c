#include "store/ComicData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace ink {
namespace {

// A comic whose one panel holds a caption of each colour value, in order.
Amf3Value comicWithCaptionColours(const std::vector<double>& colours)
{
    Amf3Value::Array captions;
    for (const double colour : colours) {
        captions.push_back(Amf3Value::number(10));
        captions.push_back(Amf3Value::number(20));
        captions.push_back(Amf3Value::number(colour));
        captions.push_back(Amf3Value::string(QStringLiteral("نص")));
    }
    return Amf3Value::object({ { QStringLiteral("stripA_panel1"), Amf3Value::boolean(true) },
        { QStringLiteral("stripA_panel1_texts"), Amf3Value::array(std::move(captions)) } });
}

// Any number is a colour: its whole part's low 24 bits, as a 32-bit colour value shows it; a value
// that is no number at all is black. The comic opens whatever its captions hold.
TEST(ComicDataTest, ACaptionColourOutsideTwentyFourBitsIsReadAsItsLowBits)
{
    const std::pair<double, std::uint32_t> cases[] {
        { 0x112233, 0x112233 },
        { 0xFFFFFF, 0xFFFFFF },
        { -1, 0xFFFFFF },
        { 0x1ED1C24, 0xED1C24 },
        { -0x1000001, 0xFFFFFF },
        { 12.9, 12 },
        { 4294967295.0, 0xFFFFFF },
        { 1e300, std::uint32_t(std::fmod(1e300, 0x1000000)) },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { -std::numeric_limits<double>::infinity(), 0 },
    };
    std::vector<double> colours;
    for (const auto& [stored, read] : cases)
        colours.push_back(stored);
    const Result<std::vector<ComicData::Panel>> panels = ComicData::read(comicWithCaptionColours(colours));
    ASSERT_TRUE(panels.ok()) << panels.error().message.toStdString();
    ASSERT_EQ(panels->size(), 1u);
    const std::vector<Caption::Stored>& captions = panels->front().captions;
    ASSERT_EQ(captions.size(), std::size(cases));
    for (std::size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(captions[i].color, cases[i].second) << "stored " << cases[i].first;
        EXPECT_EQ(captions[i].text, QStringLiteral("نص"));
    }
}

// A panel with more captions than a page takes, or a longer text, keeps those that fit and says it
// was cut; one within the limits is whole.
TEST(ComicDataTest, CaptionsBeyondTheLimitsAreLeftOutAndThePanelSaysSo)
{
    const QString longText = QString(Caption::maxStoredLength, u'ب') + QStringLiteral("more");
    const struct {
        const char* name;
        std::size_t count;
        QString text;
        std::size_t kept;
        int length;
        bool cut;
    } cases[] = {
        { "within", Caption::maxStoredPerPanel, QStringLiteral("نص"), Caption::maxStoredPerPanel, 2, false },
        { "too many", Caption::maxStoredPerPanel + 50, QStringLiteral("نص"), Caption::maxStoredPerPanel, 2,
            true },
        { "too long", 3, longText, 3, Caption::maxStoredLength, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Amf3Value::Array captions;
        for (std::size_t i = 0; i < c.count; ++i) {
            for (Amf3Value value : { Amf3Value::number(double(i)), Amf3Value::number(20),
                     Amf3Value::number(0), Amf3Value::string(c.text) })
                captions.push_back(std::move(value));
        }
        const Amf3Value object
            = Amf3Value::object({ { QStringLiteral("stripB_panel1"), Amf3Value::boolean(true) },
                { QStringLiteral("stripB_panel1_texts"), Amf3Value::array(std::move(captions)) } });
        const Result<std::vector<ComicData::Panel>> panels = ComicData::read(object);
        ASSERT_TRUE(panels.ok());
        const ComicData::Panel& panel = panels->front();
        ASSERT_EQ(panel.captions.size(), c.kept);
        EXPECT_EQ(panel.captions.back().x, double(c.kept - 1)) << "the bottom-most are kept";
        EXPECT_EQ(panel.captions.front().text.size(), c.length);
        EXPECT_EQ(panel.cut, c.cut);
    }
}

} // namespace
} // namespace ink
