#pragma once
#include <memory>
#include <string>

#include "platform/scene/Node.hpp"

// What the session draws over the game: the word on the pause, a short note when a switch
// is flipped, and the question before quitting. None of it is game state.
class Overlay {
  public:
    static constexpr int kNoteFrames = 60; // a switch's note stays about a second

    Overlay();
    const scene::NodePtr& node() const { return root_; }

    void showPause(bool paused, const std::string& hints);
    void note(const std::string& text);
    void askQuit(bool asking);
    bool askingQuit() const { return question_->visible; }
    void frame(); // ages the note

    const std::string& noteText() const { return noteText_->text; }
    bool noteShown() const { return note_->visible; }
    bool pauseShown() const { return pause_->visible; }

  private:
    static std::shared_ptr<scene::TextLabel> text(const std::string& s, double y, double size);

    scene::NodePtr root_, pause_, note_, question_;
    std::shared_ptr<scene::TextLabel> pauseHints_, noteText_;
    std::shared_ptr<scene::Shape> noteBox_;
    int noteLeft_ = 0;
};
