/*
 * Builds three hidden layers, a pause caption, a short note and a quit question, under one root,
 * then only switches their visibility and text. The layers are independent and can show together.
 * The note alone is timed, by frame, so it goes away only while that is called.
 */
#include "app/Overlay.hpp"

namespace {

constexpr double kViewW = 400, kViewH = 375;
// The note sits in the bottom-left corner, below every HUD figure.
constexpr double kNoteX = 6, kNoteY = 349, kNoteW = 130, kNoteH = 20;

std::shared_ptr<scene::Shape> box(double l, double t, double w, double h, double alpha) {
    auto s = scene::make<scene::Shape>();
    s->fillRect(l, t, w, h, 0x101830, alpha, 6);
    return s;
}

} // namespace

std::shared_ptr<scene::TextLabel> Overlay::text(const std::string& s, double y, double size) {
    auto label = scene::make<scene::TextLabel>();
    label->text = s, label->y = y, label->width = kViewW, label->fontSize = size;
    return label;
}

Overlay::Overlay()
    : root_(scene::make<scene::Node>()), pause_(scene::make<scene::Node>()),
      note_(scene::make<scene::Node>()), question_(scene::make<scene::Node>()),
      pauseHints_(text("", 200, 11)), noteText_(text("", kNoteY + 3, 11)),
      noteBox_(box(kNoteX, kNoteY, kNoteW, kNoteH, 0.8)) {
    pause_->addChild(text("PAUSED", 160, 28));
    pause_->addChild(pauseHints_);
    noteText_->x = kNoteX, noteText_->width = kNoteW;
    note_->addChild(noteBox_);
    note_->addChild(noteText_);
    // Centred in the view: x 60 to 340, y 157.5 to 217.5.
    question_->addChild(box(60, kViewH / 2 - 30, kViewW - 120, 60, 0.92));
    question_->addChild(text("Quit?", kViewH / 2 - 24, 18));
    question_->addChild(text("Enter yes · Esc no", kViewH / 2 + 2, 12));
    for (auto* part : {&pause_, &note_, &question_}) {
        (*part)->visible = false;
        root_->addChild(*part);
    }
}

void Overlay::showPause(bool paused, const std::string& hints) {
    pause_->visible = paused;
    pauseHints_->text = hints;
}

void Overlay::note(const std::string& text) {
    noteText_->text = text;
    note_->visible = true;
    // A new note replaces the old text and restarts the full count, whatever was left of it.
    noteLeft_ = kNoteFrames;
}

void Overlay::askQuit(bool asking) {
    question_->visible = asking;
}

void Overlay::frame() {
    // The first test keeps the count from going below zero; the note is hidden once, in the call
    // that brings it to zero.
    if (noteLeft_ > 0 && --noteLeft_ == 0) note_->visible = false;
}
