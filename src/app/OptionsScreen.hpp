#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Bindings.hpp"
#include "platform/scene/Node.hpp"

class PlayerFiles;

// What the options screen acts on beyond the settings it writes.
class OptionsHost {
  public:
    virtual ~OptionsHost() = default;
    virtual void settingsChanged() = 0;      // volumes, window and the rest take effect
    virtual void effectsVolumeChanged() = 0; // a sample effect at the new volume
    // Why no world can be started now; empty when one can.
    virtual std::string whyNoWorldStart() const = 0;
    virtual void startWorld(int world) = 0;
    virtual void quitGame() = 0;
};

// The options screen: pages of entries over the whole view, chosen with Up and Down, changed
// with Left and Right, confirmed with Space or Enter; Escape goes back a page or closes it.
// Every change is written at once.
class OptionsScreen {
  public:
    // One line of a page. `value` is shown at its right; `change` takes -1 (Left) or +1
    // (Right); `confirm` runs on Space or Enter. Either may be empty.
    struct Entry {
        std::string label;
        std::function<std::string()> value;
        std::function<void(int step)> change;
        std::function<void()> confirm;
    };

    OptionsScreen(PlayerFiles& files, OptionsHost& host);

    // The screen's pictures, for the caller to put on top of the view.
    const scene::NodePtr& node() const { return root_; }
    bool isOpen() const { return open_; }
    bool capturing() const { return waiting_.has_value(); } // waits for an action's new key
    void open();
    void close();
    // A physical key or pad control went down (keys:: codes) while the screen is open.
    void keyDown(int physical);

    // The entries of the first page, in order. Add an entry here (`toggle`, `percent`, ...).
    std::vector<Entry> mainEntries();
    Entry toggle(const std::string& label, bool& setting);
    Entry percent(const std::string& label, int& setting, std::function<void()> after);
    Entry choice(const std::string& label, int& setting, std::vector<std::string> names);
    Entry page(const std::string& label, int which);
    Entry action(const std::string& label, std::function<void()> run);

    // For tests: where the highlight is, the page shown and its last note.
    size_t selected() const { return selected_; }
    const std::string& note() const { return note_; }
    std::vector<std::string> shownLines() const;

  private:
    enum Page { Main, Controls, Worlds };

    std::vector<Entry> controlEntries();
    std::vector<Entry> worldEntries();
    Entry binding(Bindings::Action a);
    void show(int which);
    void capture(int physical);
    // The direction or confirmation a key means on this screen, as a game key; 0 for none.
    int meaning(int physical) const;
    void saved();
    void redraw();
    void addLine(double y, const std::string& text, double left, double width,
                 scene::TextLabel::Align align, uint32_t colour);

    PlayerFiles& files_;
    OptionsHost& host_;
    bool open_ = false;
    int page_ = Main;
    std::vector<Entry> entries_;
    size_t selected_ = 0;
    size_t mainSelected_ = 0;                 // where the first page's highlight was
    bool padColumn_ = false;                  // the controls page: the gamepad's column
    std::optional<Bindings::Action> waiting_; // an action waiting for its new key
    std::string note_;
    scene::NodePtr root_;
    scene::NodePtr lines_; // remade at each redraw
};
