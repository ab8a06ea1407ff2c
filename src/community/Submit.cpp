#include "community/Submit.h"

#include "community/PostRefusalNotice.h"
#include "community/SubmitDialog.h"
#include "community/SubmitProgress.h"
#include "display/MultiStateControl.h"
#include "display/Stage.h"
#include "display/TextLayout.h"
#include "editor/ClickDispatcher.h"
#include "editor/EditorHooks.h"
#include "editor/PageClearer.h"
#include "platform/NativeServices.h"
#include "platform/PngWriter.h"

namespace ink {

namespace {

constexpr double fadedAlpha = 0.35;

} // namespace

Submit::Submit(EditorHooks& hooks, const PageSource& source, const PageClearer& page, Services services)
    : m_page(page)
    , m_services(std::move(services))
    , m_renderer(source)
    , m_dialog(make<SubmitDialog>())
    , m_tweetText(m_services.stage, QStringLiteral("tweetText"), SubmitDialog::titleRect)
{
    TextField& field = m_tweetText.field();
    field.setFont(TextLayout::systemFont(SubmitDialog::titleFontSize));
    field.setTextColor(Qt::black);
    field.setAlignment(TextField::Alignment::Centre);
    field.setMaxLength(titleMaxLength);
    // The hint makes room once the keyboard opens; attempt shows it again when the title is
    // missing.
    m_tweetText.setKeyboardOpened([this] { m_dialog->typeInfo->setVisible(false); });

    const auto onPress = [this](const NodePtr& node, std::function<void()> action) {
        m_presses.push_back(node->addEventListener(
            EventType::PointerDown, [action = std::move(action)](Event&) { action(); }));
    };
    for (std::size_t i = 0; i < m_dialog->ticks.size(); ++i)
        onPress(m_dialog->ticks[i], [this, i] { toggleTick(i); });
    onPress(m_dialog->closeButton, [this] { close(); });
    // The text input needs no hiding here, since open has already hidden it when this notice
    // shows.
    onPress(m_dialog->nothing, [this] { m_dialog->setVisible(false); });
    onPress(m_dialog->trueButton, [this] { attempt(); });
    m_dialog->animation->setRunEnded([this] { hide(); });

    hooks.placeOverlay(EditorHooks::Overlay::Submit, m_dialog);
    hooks.dispatcher().connect(ClickRow::SubmitToTwitter, [this](const NodePtr&) { open(); });
}

Submit::~Submit()
{
    // Both callbacks hold this, and the dialog is shared with the overlay, so neither may stay
    // registered after destruction.
    m_services.stage.clock().clearTimeout(m_limit);
    m_dialog->animation->setRunEnded(nullptr);
}

void Submit::open()
{
    m_dialog->setVisible(true);
    const bool empty = m_page.isPageEmpty();
    m_dialog->nothing->setVisible(empty);
    // On an empty page nothing can be posted: the boxes and the button fade and take no press, the
    // hint fades with them.
    std::vector<NodePtr> posting { m_dialog->trueButton };
    posting.insert(posting.end(), m_dialog->ticks.begin(), m_dialog->ticks.end());
    for (const NodePtr& control : posting) {
        control->setAlpha(empty ? fadedAlpha : 1);
        control->setMouseEnabled(!empty);
    }
    m_dialog->typeInfo->setAlpha(empty ? fadedAlpha : 1);
    if (empty)
        m_tweetText.hide();
    else
        m_tweetText.show();
}

void Submit::toggleTick(std::size_t index)
{
    MultiStateControl& box = *m_dialog->ticks[index];
    // A box marked Missing also turns Ticked, so one press answers the complaint.
    box.gotoState(box.currentState() == SubmitDialog::Ticked ? SubmitDialog::Unticked : SubmitDialog::Ticked);
}

// Leaves a running request and its limit alone; their outcome still reaches end.
void Submit::close()
{
    m_tweetText.hide();
    m_dialog->hidePostedTitle();
    m_dialog->setVisible(false);
    for (const auto& box : m_dialog->ticks)
        box->gotoState(SubmitDialog::Unticked);
    m_dialog->typeInfo->gotoState(SubmitDialog::Hint);
    m_tweetText.field().setText({});
}

void Submit::attempt()
{
    // The boxes and the title are all checked before deciding, so one press marks everything that
    // is lacking.
    bool allTicked = true;
    for (const auto& box : m_dialog->ticks) {
        if (box->currentState() != SubmitDialog::Ticked) {
            box->gotoState(SubmitDialog::Missing);
            allTicked = false;
        }
    }
    const bool titled = !m_tweetText.field().text().isEmpty();
    if (!titled) {
        m_dialog->typeInfo->gotoState(SubmitDialog::TitleNeeded);
        m_dialog->typeInfo->setVisible(true);
    }
    if (titled && allTicked)
        upload();
}

// The dialog is hidden while the page is drawn, so the picture shows the page alone; the text input
// lies over the stage, not in the editor's tree, and is hidden as well.
void Submit::upload()
{
    m_dialog->animation->holdStart();
    m_dialog->showPostedTitle(m_tweetText.field().text());
    m_tweetText.hide();
    m_dialog->setVisible(false);
    const QByteArray png = pagePng();
    m_dialog->setVisible(true);
    post(png);
}

QByteArray Submit::pagePng() const
{
    // An encoding error becomes an empty array, which post treats as a failure.
    const Result<QByteArray> png = PngWriter::encode(m_renderer.pagePicture()->image());
    return png ? *png : QByteArray();
}

// Without a configured service, or without a picture to send, there is nothing to wait for: the
// failure run plays at once, saying that posting is not set up when that is why.
void Submit::post(const QByteArray& png)
{
    m_client = m_services.communityClient ? m_services.communityClient() : nullptr;
    if (!m_client || png.isEmpty()) {
        end(m_client ? Ending::Failure : Ending::NotSetUp);
        return;
    }
    m_request = m_client->postComic(m_tweetText.field().text(), png,
        [this](const CommunityClient::PostAnswer& answer) { answered(answer); });
    m_limit = m_services.stage.clock().setTimeout(uploadLimitMs, [this] { end(Ending::Failure); });
}

// Other failures are left to the limit, which covers every way of not completing.
void Submit::answered(const CommunityClient::PostAnswer& answer)
{
    if (answer.outcome == CommunityClient::PostOutcome::Completed)
        return end(Ending::Success);
    if (answer.outcome != CommunityClient::PostOutcome::ClientError)
        return;
    end(Ending::Failure);
    if (const auto notice = PostRefusalNotice::text(answer))
        m_services.native.showToast(*notice);
}

void Submit::end(Ending ending)
{
    m_services.stage.clock().clearTimeout(m_limit);
    m_limit = 0;
    reset();
    if (ending == Ending::Success)
        m_dialog->animation->playSuccess();
    else
        m_dialog->animation->playFailure(ending == Ending::NotSetUp ? SubmitProgress::Failure::NotSetUp
                                                                    : SubmitProgress::Failure::TryLater);
}

// The request is dropped with its client, so that neither of the other endings arrives later.
void Submit::reset()
{
    for (const auto& box : m_dialog->ticks)
        box->gotoState(SubmitDialog::Unticked);
    m_dialog->typeInfo->gotoState(SubmitDialog::Hint);
    m_tweetText.field().setText({});
    m_request.reset();
    m_client.reset();
}

// Ticks and title need no clearing here, since end did that before the run began.
void Submit::hide()
{
    m_tweetText.hide();
    m_dialog->hidePostedTitle();
    m_dialog->setVisible(false);
}

} // namespace ink
