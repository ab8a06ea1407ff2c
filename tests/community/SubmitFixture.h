#pragma once

#include "community/Submit.h"
#include "community/SubmitDialog.h"
#include "community/SubmitProgress.h"
#include "display/MultiStateControl.h"
#include "display/TextField.h"
#include "display/TextLine.h"
#include "panel/FullPanel.h"
#include "shell/EditorFixture.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"

#include <QRect>
#include <array>

namespace ink {

// The editor open on its page, with the submission dialog's parts at hand and the steps a user takes
// in it, all through the stage's event delivery.
class SubmitFixture : public EditorFixture {
protected:
    using Outcome = CommunityClient::PostOutcome;

    void SetUp() override { openEditorSeenHelp(); }

    EditorScreen& screen() const { return editor->editorScreen(); }
    SubmitDialog& dialog() const { return *editor->submit().dialog(); }
    SubmitProgress& animation() const { return *dialog().animation; }
    // The title that stands in its slot while the input is hidden for an upload; empty when none.
    QString postedTitle() const
    {
        for (const NodePtr& child : dialog().children()) {
            if (const auto* line = dynamic_cast<const TextLine*>(child.get()))
                return line->text();
        }
        return {};
    }
    OverlayTextInput& input() const { return editor->submit().tweetText(); }
    TextField& tweetText() const { return input().field(); }

    // What a committed stroke leaves in a panel's picture.
    void markThePage() { screen().stripB->panel1->canvasBitmap->fill(QRect(40, 60, 120, 80), 0xFF2B2D42); }
    // A caption typed on a panel as the user types one: focused, through the tool bar's field.
    void writeCaption(const QString& text)
    {
        tap(*screen().stripB->panel1);
        clock.advance(PanelFocus::durationMs);
        ToolBar& bar = *screen().stripB->buttons;
        tap(*bar.textFiled);
        stage->typeText(text);
        tap(*bar.goPageButton);
        clock.advance(PanelFocus::durationMs);
    }
    void openSubmit() { tap(*screen().submitToTwitter); }
    // A tap on the input, which opens the keyboard, then the text typed.
    void typeTitle(const QString& title)
    {
        tap(tweetText());
        stage->typeText(title);
    }
    void tapTick(int number) { tap(*dialog().ticks.at(std::size_t(number - 1))); }
    void tickAll()
    {
        for (int number = 1; number <= 3; ++number)
            tapTick(number);
    }
    void attempt() { tap(*dialog().trueButton); }
    // A marked page submitted with that title and every box ticked.
    void submitTitled(const QString& title = QStringLiteral("Rainy day"))
    {
        markThePage();
        openSubmit();
        typeTitle(title);
        tickAll();
        attempt();
    }

    std::array<int, 3> tickStates() const
    {
        return { dialog().ticks[0]->currentState(), dialog().ticks[1]->currentState(),
            dialog().ticks[2]->currentState() };
    }
    static constexpr std::array<int, 3> unticked { 1, 1, 1 };
    static constexpr std::array<int, 3> ticked { 2, 2, 2 };
};

} // namespace ink
