/*
 * Keeps each request as a record shared between the fake's queue and the request object handed to
 * the caller. Destroying that object only sets a flag on the record, which stays queued, so a test
 * can still see what was asked. Answering runs the caller's callback inside the answer call,
 * unless the flag is set.
 */
#include "support/FakeTwitter.h"

#include "platform/TimelineReader.h"

namespace ink {

namespace {

// Marks its record dropped when the caller lets go of the request.
template <class Record> class FakeRequest : public NetworkRequest {
public:
    explicit FakeRequest(std::shared_ptr<Record> record)
        : m_record(std::move(record))
    {
    }
    ~FakeRequest() override { m_record->dropped = true; }

private:
    std::shared_ptr<Record> m_record;
};

// The caller must hold on to the result: letting it go at once marks the record dropped.
template <class Record> NetworkRequestPtr requestFor(std::shared_ptr<Record> record)
{
    return std::make_unique<FakeRequest<Record>>(std::move(record));
}

} // namespace

// Adds to the private queues of a FakeTwitter as its friend, and holds it by reference, so the
// FakeTwitter must outlive its clients. It stands outside the unnamed namespace because the friend
// declaration names a class in ink.
class FakeTwitterClient : public CommunityClient {
public:
    explicit FakeTwitterClient(FakeTwitter& twitter)
        : m_twitter(twitter)
    {
    }

    NetworkRequestPtr postComic(const QString& title, const QByteArray& png, PostDone done) override
    {
        auto post = std::make_shared<FakeTwitter::Post>(FakeTwitter::Post { title, png, std::move(done) });
        m_twitter.m_posts.push_back(post);
        return requestFor(post);
    }

    NetworkRequestPtr readComics(int count, ComicsDone done) override
    {
        auto read = std::make_shared<FakeTwitter::TimelineRead>(
            FakeTwitter::TimelineRead { count, std::move(done) });
        m_twitter.m_timelineReads.push_back(read);
        return requestFor(read);
    }

private:
    FakeTwitter& m_twitter;
};

CommunityClientFactory FakeTwitter::factory()
{
    // The credentials are looked at on each call, so a change also affects factories already
    // handed out, but not clients already made.
    return [this]() -> std::unique_ptr<CommunityClient> {
        if (!m_credentialsSet)
            return nullptr;
        return std::make_unique<FakeTwitterClient>(*this);
    };
}

bool FakeTwitter::answerPost(const CommunityClient::PostAnswer& answer)
{
    if (m_postsAnswered >= m_posts.size())
        return false;
    // The count moves on before the callback runs, so an answer given from inside it goes to the
    // next post. With two posts and the first dropped, the first call returns true and runs
    // nothing; the second answers the second post.
    const auto post = m_posts[m_postsAnswered++];
    if (!post->dropped)
        post->done(answer);
    return true;
}

bool FakeTwitter::answerTimeline(const Result<QByteArray>& body)
{
    if (m_timelinesAnswered >= m_timelineReads.size())
        return false;
    const auto read = m_timelineReads[m_timelinesAnswered++];
    if (read->dropped)
        return true;
    // A body goes through the reader, whose result is passed on; an error skips it and reaches the
    // caller as given.
    if (body)
        read->done(TimelineReader::read(*body));
    else
        read->done(body.error());
    return true;
}

NetworkRequestPtr FakeWebPictures::load(const QUrl& address, Done done)
{
    auto record = std::make_shared<Load>(Load { address, std::move(done) });
    m_loads.push_back(record);
    return requestFor(record);
}

QStringList FakeWebPictures::addresses() const
{
    // Answered and dropped loads are listed too, and an address loaded twice appears twice.
    QStringList out;
    for (const auto& load : m_loads)
        out.append(load->address.toString());
    return out;
}

bool FakeWebPictures::answer(const QString& address, const Result<QImage>& picture)
{
    for (const auto& load : m_loads) {
        if (load->address.toString() != address || !load->done)
            continue;
        // Emptying the stored callback marks the load as answered: with two loads of one address,
        // the first call takes the older, the second the newer, and a third returns false. It is
        // emptied before the call so that the callback can't answer the same load again.
        const Done done = std::exchange(load->done, nullptr);
        if (!load->dropped)
            done(picture);
        // Leaving here also keeps the loop from going on over a queue to which the callback may
        // have added loads.
        return true;
    }
    return false;
}

} // namespace ink
