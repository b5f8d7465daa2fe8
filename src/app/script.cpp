/*
 * Turns text of one JSON object per line into a list of timed input events, refusing the whole
 * text at the first bad line. The loop in `parse` skips blanks and '#' lines, hands each object to
 * `parse_line`, adds the source and line number to any error, and sorts the events by time at the
 * end. Touch lines branch off to a helper of their own because their fields depend on each other.
 * The player counts on these checks: it casts sizes to int and compares names without testing them
 * again.
 */
#include "app/script.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/text_file.h"

namespace app {

namespace {

using platform::Result;

// Reads [x, y] with both in 0–1.
bool read_fraction_pair(const nlohmann::json& v, platform::Vec2& out) {
    // The size is tested before anything is indexed, and `out` is written only once every check
    // has passed, so a refused pair leaves it as it was.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    if (x < 0.0 || x > 1.0 || y < 0.0 || y > 1.0) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Reads [x, y] pixels, each within kMaxScriptPixels of the corner.
bool read_pixel_pair(const nlohmann::json& v, platform::Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    // Negative values pass, as in [-20, 135] for a mouse dragged off the left edge. Written as
    // "not within" so that a value that compares false with everything is refused too.
    if (!(std::abs(x) <= kMaxScriptPixels) || !(std::abs(y) <= kMaxScriptPixels)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Reads [width, height], whole pixels from 1 to kMaxScreenSide.
bool read_screen_size(const nlohmann::json& v, platform::Vec2& out) {
    if (!v.is_array() || v.size() != 2) return false;
    // A side written 960.0 is refused, since the JSON parser reads it as a floating-point number.
    // The range is tested as long long, before the narrowing to int below.
    for (const auto& side : v)
        if (!side.is_number_integer() || side.get<long long>() < 1 ||
            side.get<long long>() > kMaxScreenSide)
            return false;
    // Sides of at most 8192 fit a float exactly, so the player gets the same whole numbers when it
    // casts them back.
    out = {static_cast<float>(v[0].get<int>()), static_cast<float>(v[1].get<int>())};
    return true;
}

// Fills in the touch part of an event that already carries its time. `parse_line` has refused
// unknown fields by now, so only the values and their combination are left to check.
Result<ScriptEvent> parse_touch(const nlohmann::json& j, ScriptEvent e) {
    using R = Result<ScriptEvent>;
    e.kind = ScriptEvent::Kind::Touch;
    const auto& t = j["touch"];
    if (!t.is_string() || (t != "down" && t != "move" && t != "up" && t != "cancel"))
        return R::fail("\"touch\" must be \"down\", \"move\", \"up\" or \"cancel\"");
    e.name = t.get<std::string>();
    // Without "id" the event keeps 0. The range is tested before the value is narrowed to int.
    if (auto id = j.find("id"); id != j.end()) {
        if (!id->is_number_integer() || id->get<long long>() < 0 ||
            id->get<long long>() > std::numeric_limits<int>::max())
            return R::fail("\"id\" must be a whole number from 0 to 2147483647");
        e.touch_id = id->get<int>();
    }
    const bool pos = j.contains("pos"), pixels = j.contains("pixels");
    // A cancel has no position, so it must leave before the rule below, which demands one.
    if (e.name == "cancel") {
        if (pos || pixels) return R::fail("a cancelled touch takes no \"pos\" or \"pixels\"");
        return R::ok(std::move(e));
    }
    // The flags are equal both when neither field is given and when both are, so this one test
    // refuses either case.
    if (pos == pixels)
        return R::fail(
            "\"touch\" needs \"pos\": [x, y] (fractions from 0 to 1) or "
            "\"pixels\": [x, y], not both");
    if (pos && !read_fraction_pair(j["pos"], e.position))
        return R::fail("\"touch\" needs \"pos\": [x, y] with both between 0 and 1");
    if (pixels && !read_pixel_pair(j["pixels"], e.position))
        return R::fail("\"pixels\" must be [x, y], each within 1e6 pixels of the corner");
    // Tells the player how to read `position`: true means pixels from the bottom-left, false means
    // fractions from the top.
    e.in_pixels = pixels;
    return R::ok(std::move(e));
}

// Checks one line in stages: the time, then exactly one action, then no unknown or misplaced
// fields, and only then the action's own value. The later stages lean on the earlier ones.
Result<ScriptEvent> parse_line(const nlohmann::json& j) {
    using R = Result<ScriptEvent>;
    if (!j.is_object()) return R::fail("a line must be a JSON object");
    ScriptEvent e;
    auto at = j.find("at");
    if (at == j.end() || !at->is_number() || !(at->get<double>() >= 0.0) ||
        at->get<double>() > kMaxScriptSeconds)
        return R::fail("\"at\" must be a number of seconds from 0 to 1e9");
    e.at = at->get<double>();

    static const char* k_actions[] = {"press", "tap",  "touch", "key", "button",
                                      "size",  "push", "focus", "quit"};
    static const char* k_details[] = {"at", "pos", "pixels", "id", "down"};
    int actions = 0;
    // Only the presence of a key counts, not its value: a line with both "tap" and "quit" gives 2
    // and is refused, and one with just "at" gives 0.
    for (const char* a : k_actions) actions += j.contains(a) ? 1 : 0;
    if (actions != 1)
        return R::fail(
            "a line needs exactly one of \"press\", \"tap\", \"touch\", \"key\", "
            "\"button\", \"size\", \"push\", \"focus\", \"quit\"");
    // A misspelt field is an error rather than ignored; otherwise a line with "dwon" for "down"
    // would play as a full key press.
    for (auto& [key, value] : j.items()) {
        (void)value;
        const bool known =
            std::find(std::begin(k_details), std::end(k_details), key) != std::end(k_details) ||
            std::find(std::begin(k_actions), std::end(k_actions), key) != std::end(k_actions);
        if (!known) return R::fail("unknown field \"" + key + "\"");
    }
    for (const char* touch_only : {"pos", "pixels", "id"})
        if (j.contains(touch_only) && !j.contains("touch"))
            return R::fail("\"" + std::string(touch_only) + "\" belongs to \"touch\" lines only");
    // When "down" is absent `e.down` stays empty, which is a third state besides true and false:
    // for a key it means press and release.
    if (j.contains("down")) {
        if (!j.contains("key") && !j.contains("button"))
            return R::fail("\"down\" belongs to \"key\" and \"button\" lines only");
        if (!j["down"].is_boolean()) return R::fail("\"down\" must be true or false");
        e.down = j["down"].get<bool>();
    }

    // Exactly one action is present by now, so the order of these branches does not matter and the
    // last one can only be "quit".
    if (j.contains("press")) {
        if (!j["press"].is_string() || j["press"].get<std::string>().empty())
            return R::fail("\"press\" must name a control");
        e.kind = ScriptEvent::Kind::Press;
        e.name = j["press"].get<std::string>();
    } else if (j.contains("tap")) {
        e.kind = ScriptEvent::Kind::Tap;
        if (!read_fraction_pair(j["tap"], e.position))
            return R::fail("\"tap\" must be [x, y] with both between 0 and 1");
    } else if (j.contains("touch")) {
        return parse_touch(j, std::move(e));
    } else if (j.contains("key")) {
        if (!j["key"].is_string() || j["key"].get<std::string>().empty())
            return R::fail("\"key\" must name a key");
        e.kind = ScriptEvent::Kind::Key;
        e.name = j["key"].get<std::string>();
    } else if (j.contains("button")) {
        if (!j["button"].is_string() || j["button"].get<std::string>().empty())
            return R::fail("\"button\" must name an input button");
        // Tests whether "down" was given, not what it says: a release, with "down": false, passes.
        if (!e.down) return R::fail("\"button\" needs \"down\": true or false");
        e.kind = ScriptEvent::Kind::Button;
        e.name = j["button"].get<std::string>();
    } else if (j.contains("size")) {
        if (!read_screen_size(j["size"], e.position))
            return R::fail("\"size\" must be [width, height], whole pixels from 1 to 8192");
        e.kind = ScriptEvent::Kind::Size;
    } else if (j.contains("push")) {
        if (!j["push"].is_object()) return R::fail("\"push\" must be an object");
        // Each field is optional, so an empty object is a valid push; the player's handler fills
        // in what is left out.
        for (auto& [field, v] : j["push"].items()) {
            if (field != "from" && field != "title" && field != "body")
                return R::fail("\"push\" takes \"from\", \"title\" and \"body\", not \"" + field +
                               "\"");
            if (!v.is_string()) return R::fail("\"push\" field \"" + field + "\" must be text");
        }
        e.kind = ScriptEvent::Kind::Push;
        e.payload = j["push"];
    } else if (j.contains("focus")) {
        const auto& f = j["focus"];
        if (!f.is_string() || (f != "lost" && f != "gained"))
            return R::fail("\"focus\" must be \"lost\" or \"gained\"");
        e.kind = ScriptEvent::Kind::Focus;
        e.name = f.get<std::string>();
    } else {
        // Compared as JSON, so "quit": false and "quit": 1 are both refused.
        if (j["quit"] != true) return R::fail("\"quit\" must be true");
        e.kind = ScriptEvent::Kind::Quit;
    }
    return R::ok(std::move(e));
}

}  // namespace

// Nothing is returned from a script with a faulty line, not even the events before it.
Result<Script> Script::parse(std::string_view text, std::string_view source) {
    Script script;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before the skip below, so that blank and comment lines keep the reported numbers
        // in step with the file.
        ++number;
        // '\r' counts as blank because getline leaves it on lines that end in CRLF.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::string where = std::string(source) + " line " + std::to_string(number) + ": ";
        // The last argument turns exceptions off: bad text comes back as a discarded value, tested
        // next. Each line is parsed alone, so an object cannot span two lines.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) return Result<Script>::fail(where + "not valid JSON");
        Result<ScriptEvent> e = parse_line(j);
        if (!e) return Result<Script>::fail(where + e.error());
        e->line = number;
        script.events_.push_back(std::move(*e));
    }
    // The player walks the list from the front and stops at the first event not yet due, so it
    // must be in time order. Stability matters for a touch "down" and "up" with the same "at": an
    // unstable sort could swap them.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return Result<Script>::ok(std::move(script));
}

Result<Script> Script::load(const std::filesystem::path& file) {
    auto text = platform::read_text_file(file);
    if (!text) return Result<Script>::fail("cannot read the script " + text.error());
    return parse(*text, file.string());
}

// The events are sorted, so the first quit found is the earliest. No line can have a negative
// time, which leaves -1 free to mean none.
double Script::quit_at() const {
    for (auto& e : events_)
        if (e.kind == ScriptEvent::Kind::Quit) return e.at;
    return -1.0;
}

}  // namespace app
