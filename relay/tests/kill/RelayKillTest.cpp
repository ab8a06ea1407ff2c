// The relay is killed (SIGKILL) at random instants while installs post. After each restart every
// listed comic has its whole picture, no picture is left without its comic, and every post the relay
// acknowledged is listed. INKVALE_RELAY_KILLS sets the number of kills (20 unless given).
#include "support/RelayFixture.h"
#include "support/TestPictures.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace inkvale::relay::test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

int killCount()
{
    const char* text = std::getenv("INKVALE_RELAY_KILLS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 20;
}

// What the posters have been told: the comic ids acknowledged, with their titles.
struct Acknowledged {
    std::mutex mutex;
    std::map<long long, std::string> titles;
    std::vector<Clock::duration> postTimes;
    std::atomic<int> started { 0 };

    Clock::duration typicalPost()
    {
        std::lock_guard lock(mutex);
        if (postTimes.empty())
            return 40ms;
        auto sorted = postTimes;
        std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

class RelayKillTest : public RelayFixture {
protected:
    static constexpr int posters = 3;

    void SetUp() override
    {
        for (std::uint8_t seed = 0; seed < 16; ++seed)
            m_pictures.push_back(TestPictures::png(600, 880, seed));
        startRelay(options());
        for (int i = 0; i < posters; ++i)
            m_installs.push_back(newInstall());
    }

    static std::vector<std::string> options() { return { "--posts-per-hour", "1000000" }; }

    // Posts until a request fails, as it does once the relay is killed.
    void postUntilKilled(TestInstall& install, int poster, std::atomic<int>& sequence)
    {
        install.reconnect(port());
        for (;;) {
            std::string title = std::to_string(poster);
            title.append("-").append(std::to_string(sequence++));
            const auto& picture = m_pictures[std::size_t(sequence.load()) % m_pictures.size()];
            const auto started = Clock::now();
            ++m_acknowledged.started;
            const auto result = install.post(title, picture);
            if (!result || result->status != 201)
                return;
            std::lock_guard lock(m_acknowledged.mutex);
            m_acknowledged.titles[nlohmann::json::parse(result->body)["id"].get<long long>()] = title;
            m_acknowledged.postTimes.push_back(Clock::now() - started);
        }
    }

    // Every comic the relay lists, by id, read page by page.
    std::map<long long, std::string> listed()
    {
        std::map<long long, std::string> comics;
        std::string query = "?limit=40";
        for (;;) {
            const auto page = feed(query);
            for (const auto& comic : page["comics"])
                comics[comic["id"].get<long long>()] = comic["title"].get<std::string>();
            if (page["next"].is_null())
                return comics;
            query = "?limit=40&before=";
            query.append(std::to_string(page["next"].get<long long>()));
        }
    }

    // The checks after a restart; pictures are read for the comics not checked before.
    void checkAfterRestart(std::map<long long, std::string>& checked, int inFlight)
    {
        const auto comics = listed();
        std::lock_guard lock(m_acknowledged.mutex);
        for (const auto& [id, title] : m_acknowledged.titles) {
            const auto found = comics.find(id);
            ASSERT_NE(found, comics.end()) << "acknowledged comic " << id << " lost";
            EXPECT_EQ(found->second, title);
        }
        EXPECT_LE(comics.size(), m_acknowledged.titles.size() + std::size_t(m_lostAnswers + inFlight))
            << "only posts in flight at a kill may be stored unacknowledged";
        m_lostAnswers += inFlight;
        auto c = client();
        for (const auto& [id, title] : comics) {
            if (checked.contains(id))
                continue;
            std::string path = "/v1/pictures/";
            path.append(std::to_string(id)).append(".png");
            const auto picture = c.Get(path);
            ASSERT_TRUE(picture && picture->status == 200) << "comic " << id << " without its picture";
            EXPECT_EQ(TestPictures::decode(picture->body).height, 880)
                << "comic " << id << "'s picture is whole";
            checked[id] = title;
        }
        if (!TestEngine::onPostgres()) {
            EXPECT_EQ(m_engine.pictureFiles().size(), comics.size()) << "a picture left without its comic";
        }
    }

    std::vector<std::string> m_pictures;
    std::vector<std::unique_ptr<TestInstall>> m_installs;
    Acknowledged m_acknowledged;
    int m_lostAnswers = 0;
};

TEST_F(RelayKillTest, AfterEachKillEveryListedComicHasItsPictureAndNoAcknowledgedPostIsLost)
{
    std::mt19937 random(20270102);
    std::map<long long, std::string> checked;
    std::atomic<int> sequence { 0 };
    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        std::vector<std::thread> threads;
        const int startedBefore = m_acknowledged.started;
        for (int i = 0; i < posters; ++i)
            threads.emplace_back([&, i] { postUntilKilled(*m_installs[std::size_t(i)], i, sequence); });
        // A random instant within the first posts of this round, where a post is being decoded,
        // written or committed.
        const auto post = m_acknowledged.typicalPost();
        const auto delay = std::uniform_int_distribution<long long>(0, 4 * post.count())(random);
        std::this_thread::sleep_for(Clock::duration(delay));
        relay().kill();
        for (auto& thread : threads)
            thread.join();
        // Each poster had at most one post in flight when the relay died.
        const int inFlight = std::min(posters, m_acknowledged.started - startedBefore);
        startRelay(options());
        checkAfterRestart(checked, inFlight);
        if (HasFatalFailure())
            return;
    }
    RecordProperty("kills", kills);
    RecordProperty("acknowledged", int(m_acknowledged.titles.size()));
    std::printf("%d kills, %zu posts acknowledged, %zu comics listed, a post takes %.1f ms\n", kills,
        m_acknowledged.titles.size(), checked.size(),
        std::chrono::duration<double, std::milli>(m_acknowledged.typicalPost()).count());
}

} // namespace

} // namespace inkvale::relay::test
