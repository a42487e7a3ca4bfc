/*
 * Ties each key of the settings file to a field of Settings, so that one table serves both to read
 * a value into the field and to write the field out.
 */
#include "app/Settings.hpp"

#include <string>

#include "app/KeyValueFile.hpp"
#include "platform/Keys.hpp"

namespace {

// A key of the keyboard, or a control of the pad, by its name.
void binding(KeyValueFile& file, const std::string& key, int& field, bool pad) {
    // A refused name leaves the field as it was: one that names no key, one from the wrong device,
    // or a reserved code. The lambda holds the field by reference, so the Settings must outlive
    // its use.
    auto read = [&field, pad](const std::string& v) {
        std::optional<int> code = keys::fromName(v);
        if (!code || keys::isPad(*code) != pad || Bindings::reserved(*code)) return false;
        field = *code;
        return true;
    };
    file.custom(
        key, read, [&field] { return keys::name(field); },
        pad ? "a gamepad control such as 'Pad A'" : "a free key such as 'Left' or 'W'");
}

} // namespace

void Settings::describe(KeyValueFile& file) {
    for (int a = 0; a < Bindings::kActions; ++a) {
        std::string action = Bindings::slug(Bindings::Action(a));
        binding(file, "key." + action, bindings.key[size_t(a)], false);
        binding(file, "pad." + action, bindings.pad[size_t(a)], true);
    }
    file.number("music_volume", musicVolume, 0, 100);
    file.number("effects_volume", effectsVolume, 0, 100);
    file.flag("sounds", sounds);
    file.flag("music", music);
    file.flag("fullscreen", fullscreen);
    // The names stand in the order of ScaleMode: Whole is 0, Fit is 1.
    file.choice("scale_mode", scaleMode, {"whole", "fit"});
    file.flag("reduce_flashing", reduceFlashing);
    file.flag("show_timer", showTimer);
    file.flag("ghost", ghost);
}
