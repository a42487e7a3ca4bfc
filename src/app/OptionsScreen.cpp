/*
 * Shows a modal list of settings, key bindings and worlds, and turns key presses into changes of
 * them. Each page is a vector of entries whose closures read and write the settings directly; show
 * builds it, keyDown picks the closure to run, and redraw remakes every line from the result. A
 * changed setting goes through saved, which writes the file before the host is told. While
 * waiting_ holds an action, keys skip navigation and go to capture. The closures keep references
 * into files_, which must outlive the screen.
 */
#include "app/OptionsScreen.hpp"

#include <algorithm>

#include "app/PlayerFiles.hpp"
#include "platform/Keys.hpp"

namespace {

constexpr double kViewW = 400, kViewH = 375;
constexpr double kFirstRow = 62, kRowStep = 24, kRowSize = 13;
constexpr uint32_t kPanel = 0x141c3c, kHighlight = 0x2f4a8a, kText = 0xffffff, kDim = 0x8c96b4,
                   kPicked = 0xffd84a;
// The controls page: the action, its key, its pad control.
constexpr double kKeyColumn = 188, kPadColumn = 292, kColumnWidth = 96;

// Indexed by the Page values in their declared order, as are the titles in redraw, so a new page
// needs a line in both tables.
const char* hintOf(int page) {
    static const char* const hints[] = {
        "Up/Down choose · Left/Right change · Enter confirm · Esc back",
        "Enter: new key or button · Left/Right: keyboard or pad · Esc back",
        "Up/Down choose · Enter starts the world · Esc back"};
    return hints[page];
}

} // namespace

OptionsScreen::OptionsScreen(PlayerFiles& files, OptionsHost& host)
    : files_(files), host_(host), root_(scene::make<scene::Node>()),
      lines_(scene::make<scene::Node>()) {
    auto panel = scene::make<scene::Shape>();
    panel->fillRect(0, 0, kViewW, kViewH, kPanel);
    root_->addChild(panel);
    // The lines have a node of their own so that redraw can empty it without removing the panel.
    root_->addChild(lines_);
    root_->visible = false;
}

void OptionsScreen::open() {
    open_ = true;
    root_->visible = true;
    page_ = Main;
    // Must come before show, which stores selected_ as the main page's remembered place when that
    // page is already current; an old highlight would otherwise return.
    selected_ = mainSelected_ = 0;
    show(Main);
}

// Leaves entries_ as it is: a world entry calls this from its own closure and still reads its
// world number afterwards.
void OptionsScreen::close() {
    open_ = false;
    waiting_.reset();
    root_->visible = false;
}

std::vector<OptionsScreen::Entry> OptionsScreen::mainEntries() {
    Settings& s = files_.settings;
    return {
        page("Controls", Controls),
        percent("Music volume", s.musicVolume, {}),
        percent("Effects volume", s.effectsVolume, [this] { host_.effectsVolumeChanged(); }),
        toggle("Fullscreen", s.fullscreen),
        choice("Scale", s.scaleMode, {"whole", "fit"}),
        toggle("Reduce flashing", s.reduceFlashing),
        toggle("Show timer", s.showTimer),
        toggle("Ghost", s.ghost),
        page("World select", Worlds),
        action("Quit game", [this] { host_.quitGame(); }),
        action("Back", [this] { close(); }),
    };
}

OptionsScreen::Entry OptionsScreen::toggle(const std::string& label, bool& setting) {
    // The direction is ignored, so Left, Right and Enter all flip the setting.
    auto flip = [this, &setting](int) {
        setting = !setting;
        saved();
    };
    return {label, [&setting] { return std::string(setting ? "on" : "off"); }, flip,
            [flip] { flip(1); }};
}

OptionsScreen::Entry OptionsScreen::percent(const std::string& label, int& setting,
                                            std::function<void()> after) {
    auto step = [this, &setting, after](int dir) {
        // Moves in tens and stops at the ends: 95 goes up to 100, and a further step right returns
        // before anything is saved or the sample is played.
        int next = std::clamp(setting + 10 * dir, 0, 100);
        if (next == setting) return;
        setting = next;
        saved();
        // Runs after saved, so the host has been told of the new volume before it is asked for an
        // effect.
        if (after) after();
    };
    return {label, [&setting] { return std::to_string(setting) + " %"; }, step, {}};
}

OptionsScreen::Entry OptionsScreen::choice(const std::string& label, int& setting,
                                           std::vector<std::string> names) {
    int count = int(names.size());
    auto step = [this, &setting, count](int dir) {
        // Adding count keeps the left side from going negative: with two names, Left from 0 gives
        // (0 - 1 + 2) % 2 = 1. The value shown is looked up without a check, so the setting must
        // already be a valid index.
        setting = (setting + dir + count) % count;
        saved();
    };
    return {label, [&setting, names] { return names[size_t(setting)]; }, step, [step] { step(1); }};
}

OptionsScreen::Entry OptionsScreen::page(const std::string& label, int which) {
    return {label, [] { return std::string("›"); }, {}, [this, which] { show(which); }};
}

// The empty functions are tested before use, so Left and Right do nothing here and no value is
// shown.
OptionsScreen::Entry OptionsScreen::action(const std::string& label, std::function<void()> run) {
    return {label, {}, {}, std::move(run)};
}

OptionsScreen::Entry OptionsScreen::binding(Bindings::Action a) {
    // Only arms the capture; the next key that reaches keyDown is taken as the answer.
    auto start = [this, a] {
        waiting_ = a;
        note_ = std::string(padColumn_ ? "Press a pad button" : "Press a key") + " for " +
                Bindings::label(a) + "… (Esc cancels)";
    };
    auto value = [this, a] {
        const Bindings& b = files_.settings.bindings;
        // The tab marks a value with two columns; redraw splits there and uses the presence of a
        // tab to choose the layout.
        return keys::name(b.key[a]) + "\t" + keys::name(b.pad[a]);
    };
    // Either direction switches the column, and the choice is shared by all rows, so it stays when
    // the highlight moves.
    return {Bindings::label(a), value, [this](int) { padColumn_ = !padColumn_; }, start};
}

std::vector<OptionsScreen::Entry> OptionsScreen::controlEntries() {
    std::vector<Entry> entries;
    for (int a = 0; a < Bindings::kActions; ++a) entries.push_back(binding(Bindings::Action(a)));
    Bindings& b = files_.settings.bindings;
    // The page is not rebuilt, since the binding rows read the settings afresh at each redraw. The
    // note lasts until the next key, which clears it.
    auto use = [this, &b](Bindings preset, const char* what) {
        b = preset;
        note_ = what;
        saved();
    };
    entries.push_back(action("Use WASD + J", [use] { use(Bindings::wasd(), "WASD + J in use"); }));
    entries.push_back(action("Reset to defaults",
                             [use] { use(Bindings::defaults(), "The arrow keys are back"); }));
    entries.push_back(page("Back", Main));
    return entries;
}

std::vector<OptionsScreen::Entry> OptionsScreen::worldEntries() {
    std::vector<Entry> entries;
    std::vector<int> open = files_.progress.open();
    for (int w = 1; w <= Progress::kWorlds; ++w) {
        std::string label = "World " + std::to_string(w);
        // A world not yet open keeps its row and can be highlighted, but it has no confirm, so
        // Enter does nothing.
        if (std::find(open.begin(), open.end(), w) == open.end()) {
            entries.push_back({label, [] { return std::string("not reached yet"); }, {}, {}});
            continue;
        }
        entries.push_back(action(label, [this, w] {
            // A refusal becomes the note and leaves the screen open. Otherwise the screen closes
            // first and then the world starts.
            note_ = host_.whyNoWorldStart();
            if (!note_.empty()) return;
            close();
            host_.startWorld(w);
        }));
    }
    entries.push_back(page("Back", Main));
    return entries;
}

void OptionsScreen::show(int which) {
    if (page_ == Main && open_) mainSelected_ = selected_; // back comes to the same entry
    page_ = which;
    entries_ = which == Controls ? controlEntries()
               : which == Worlds ? worldEntries()
                                 : mainEntries();
    // The main page returns to its remembered row, limited to the last entry; other pages start at
    // the top. Every page has at least one entry, so the subtraction does not wrap.
    selected_ = which == Main ? std::min(mainSelected_, entries_.size() - 1) : 0;
    waiting_.reset();
    note_.clear();
    redraw();
}

void OptionsScreen::saved() {
    files_.saveSettings();
    host_.settingsChanged();
}

void OptionsScreen::keyDown(int physical) {
    if (!open_) return;
    // The raw code is passed on, not its meaning, so that an arrow or Enter can be offered as a
    // binding instead of moving the highlight.
    if (waiting_) {
        capture(physical);
        redraw();
        return;
    }
    note_.clear();
    // This refers into entries_, which show replaces, so it must not be used after a confirm or a
    // change of page.
    Entry& entry = entries_[selected_];
    switch (meaning(physical)) {
    case keys::Up:
        // The size is added before subtracting because the index is unsigned: from row 0 of 11, (0
        // + 11 - 1) % 11 gives 10.
        selected_ = (selected_ + entries_.size() - 1) % entries_.size();
        break;
    case keys::Down:
        selected_ = (selected_ + 1) % entries_.size();
        break;
    case keys::Left:
    case keys::Right:
        if (entry.change) entry.change(meaning(physical) == keys::Left ? -1 : 1);
        break;
    case keys::Enter:
        if (entry.confirm) entry.confirm();
        break;
    case keys::Escape:
        if (page_ == Main)
            close();
        else
            show(Main);
        break;
    default:
        break;
    }
    // The key may have closed the screen, and then there is nothing to draw.
    if (open_) redraw();
}

// Escape and an accepted key end the wait. A control from the wrong device or a reserved one
// returns early, leaving waiting_ set so that the player can try again.
void OptionsScreen::capture(int physical) {
    Bindings::Action a = *waiting_;
    Bindings& b = files_.settings.bindings;
    if (physical == keys::Escape) {
        note_ = "Unchanged";
    } else if (keys::isPad(physical) != padColumn_) {
        note_ = padColumn_ ? "That is a key: press a pad button (Esc cancels)"
                           : "That is a pad button: press a key (Esc cancels)";
        return;
    } else if (Bindings::reserved(physical)) {
        note_ = keys::name(physical) + " is kept for its own use: press another";
        return;
    } else {
        // If another action is affected, bind returns it; its control is read only after the call,
        // so the note can tell what that action has now.
        std::optional<Bindings::Action> other = b.bind(a, physical, padColumn_);
        note_ = std::string(Bindings::label(a)) + ": " + keys::name(physical);
        if (other) {
            int moved = padColumn_ ? b.pad[*other] : b.key[*other];
            note_ += " (was " + std::string(Bindings::label(*other)) + ", which now has " +
                     keys::name(moved) + ")";
        }
        saved();
    }
    waiting_.reset();
}

namespace {

// The fixed keys of the screen: arrows, Enter, Space, Escape, O and the pad's own.
int navigation(int code) {
    switch (code) {
    case keys::Up:
    case keys::PadUp:
        return keys::Up;
    case keys::Down:
    case keys::PadDown:
        return keys::Down;
    case keys::Left:
    case keys::PadLeft:
        return keys::Left;
    case keys::Right:
    case keys::PadRight:
        return keys::Right;
    case keys::Enter:
    case keys::Space:
    case keys::PadA:
        return keys::Enter;
    case keys::Escape:
    case keys::O:
    case keys::PadB:
    case keys::PadBack:
        return keys::Escape;
    default:
        return 0;
    }
}

} // namespace

int OptionsScreen::meaning(int physical) const {
    // The fixed keys are tried first, so no binding can change what they do here and the screen
    // stays usable with any layout.
    if (int fixed = navigation(physical)) return fixed;
    // The player's own keys move through the screen too, as the game keys they stand for.
    for (int game : files_.settings.bindings.gameKeysOf(physical))
        if (int bound = navigation(game)) return bound;
    return 0;
}

void OptionsScreen::addLine(double y, const std::string& text, double left, double width,
                            scene::TextLabel::Align align, uint32_t colour) {
    auto label = scene::make<scene::TextLabel>();
    label->text = text, label->x = left, label->y = y, label->width = width;
    label->align = align, label->colour = colour, label->fontSize = kRowSize;
    lines_->addChild(label);
}

void OptionsScreen::redraw() {
    lines_->removeAllChildren();
    using Align = scene::TextLabel::Align;
    static const char* const titles[] = {"Options", "Controls", "World select"};
    addLine(16, titles[page_], 0, kViewW, Align::Centre, kText);
    // Relies on addLine having just appended the title as the last child; the cast is unchecked,
    // so nothing may be added between the two lines. The footer below does the same.
    static_cast<scene::TextLabel&>(*lines_->children().back()).fontSize = 20;
    auto highlight = scene::make<scene::Shape>();
    // Starts 3 above the row's text and is 2 shorter than the row step, leaving a gap: row 2 has
    // its text at y 110 and its bar from 107 to 129.
    highlight->fillRect(12, kFirstRow + kRowStep * double(selected_) - 3, kViewW - 24, kRowStep - 2,
                        kHighlight, 1, 5);
    lines_->addChild(highlight);
    if (page_ == Controls) {
        addLine(kFirstRow - 20, "Keyboard", kKeyColumn, kColumnWidth, Align::Centre, kDim);
        addLine(kFirstRow - 20, "Gamepad", kPadColumn, kColumnWidth, Align::Centre, kDim);
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        double y = kFirstRow + kRowStep * double(i);
        const Entry& e = entries_[i];
        addLine(y, e.label, 24, 200, Align::Left, kText);
        std::string value = e.value ? e.value() : "";
        size_t tab = value.find('\t');
        // A value without a tab goes to the right edge. An empty one still adds a label, so
        // shownLines has an empty string for it.
        if (tab == std::string::npos) {
            addLine(y, value, kViewW - 224, 200, Align::Right, kText);
            continue;
        }
        bool here = i == selected_;
        addLine(y, value.substr(0, tab), kKeyColumn, kColumnWidth, Align::Centre,
                here && !padColumn_ ? kPicked : kText);
        addLine(y, value.substr(tab + 1), kPadColumn, kColumnWidth, Align::Centre,
                here && padColumn_ ? kPicked : kDim);
    }
    // An empty note means that the page's hint takes its place, in the dimmer colour.
    addLine(kViewH - 26, note_.empty() ? hintOf(page_) : note_, 0, kViewW, Align::Centre,
            note_.empty() ? kDim : kPicked);
    static_cast<scene::TextLabel&>(*lines_->children().back()).fontSize = 10;
}

std::vector<std::string> OptionsScreen::shownLines() const {
    std::vector<std::string> shown;
    // Follows the order in which redraw added the lines; the cast leaves out the highlight, which
    // is a shape and not a label.
    for (const auto& child : lines_->children())
        if (auto* label = dynamic_cast<const scene::TextLabel*>(child.get()))
            shown.push_back(label->text);
    return shown;
}
