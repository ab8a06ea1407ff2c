#pragma once

#include "platform/CommunityClient.h"
#include "platform/WebPictures.h"

#include <QStringList>
#include <deque>
#include <memory>

namespace ink {

// The Twitter client and the picture loader for tests: requests are recorded and wait until the test
// answers them, oldest first; a timeline is answered with Twitter's body, which the client reads as
// the real one does (TimelineReader). A request that was dropped is answered by nothing.
class FakeTwitter {
public:
    struct Post {
        QString status;
        QByteArray png;
        CommunityClient::PostDone done;
        bool dropped = false;
    };
    struct TimelineRead {
        int count = 0;
        CommunityClient::ComicsDone done;
        bool dropped = false;
    };

    // Clients while the credentials are set (the default), null otherwise.
    CommunityClientFactory factory();
    void setCredentialsSet(bool set) { m_credentialsSet = set; }

    const std::deque<std::shared_ptr<Post>>& posts() const { return m_posts; }
    const std::deque<std::shared_ptr<TimelineRead>>& timelineReads() const { return m_timelineReads; }
    // Answer the oldest post or timeline read not yet answered; false when none waits. A dropped
    // request counts as answered.
    bool answerPost(const CommunityClient::PostAnswer& answer);
    bool answerTimeline(const Result<QByteArray>& body);

private:
    friend class FakeTwitterClient;
    bool m_credentialsSet = true;
    std::deque<std::shared_ptr<Post>> m_posts;
    std::deque<std::shared_ptr<TimelineRead>> m_timelineReads;
    std::size_t m_postsAnswered = 0;
    std::size_t m_timelinesAnswered = 0;
};

class FakeWebPictures : public WebPictures {
public:
    struct Load {
        QUrl address;
        Done done;
        bool dropped = false;
    };

    NetworkRequestPtr load(const QUrl& address, Done done) override;

    const std::deque<std::shared_ptr<Load>>& loads() const { return m_loads; }
    QStringList addresses() const;
    // Answers the load of that address still waiting, the oldest first; false when none waits.
    bool answer(const QString& address, const Result<QImage>& picture);

private:
    std::deque<std::shared_ptr<Load>> m_loads;
};

} // namespace ink
