#include "platform/services/local_advert_service.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

#include "platform/core/scene.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/services/handler_guard.h"

namespace platform {

namespace {

// Sums of float frame times land a hair under the wait they should meet.
constexpr double kClockSlack = 1e-6;

void log_advert(const char* action, const std::string& unit,
                nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json fields = {{"action", action}, {"unit", unit}};
    for (auto& [k, v] : extra.items()) fields[k] = v;
    EventLog::write("advert", std::move(fields));
}

class LocalAdvert;

}  // namespace

struct LocalAdvertService::State {
    // Work that comes due at a real time, and never in the frame in which it was asked for.
    struct Due {
        std::int64_t asked_in;  // frame of the ask (the last one, between frames)
        double at;              // real seconds on the service's clock
        bool is_request;        // an initialisation or a load, counted as in flight
        std::function<void()> run;
    };

    Settings settings;
    double clock = 0.0;
    std::int64_t updates = 0;
    // The scene's clock when a scene drives the service. Its frame count is set at the very start
    // of a frame, so an ask from any hook, even one that runs before the service's turn, is
    // stamped with the frame it came in. Without a scene, each update counts as a frame.
    const Time* frames = nullptr;
    bool initialized = false;
    std::vector<Due> due;
    std::shared_ptr<LocalAdvert> on_screen;
    double close_at = 0.0;
    int shown_count = 0;

    std::int64_t frame() const { return frames ? frames->frame_count() : updates; }

    void later(double seconds, bool is_request, std::function<void()> run) {
        due.push_back({frame(), clock + std::max(0.0, seconds), is_request, std::move(run)});
    }
};

namespace {

class LocalAdvert final : public Advert, public std::enable_shared_from_this<LocalAdvert> {
  public:
    LocalAdvert(std::weak_ptr<LocalAdvertService::State> state, std::string unit, AdFormat format)
        : state_(std::move(state)), unit_(std::move(unit)), format_(format) {}

    bool can_show() const override { return !shown_ && !destroyed_ && !state_.expired(); }
    const std::string& ad_unit_id() const override { return unit_; }
    AdFormat format() const override { return format_; }

    void show() override {
        if (destroyed_) {
            Log::warning("advert: " + unit_ + " not shown: it was destroyed");
            return;
        }
        if (shown_) {
            Log::warning("advert: " + unit_ + " not shown: it was already shown");
            return;
        }
        auto state = state_.lock();
        if (!state) {
            Log::warning("advert: " + unit_ + " not shown: the advert service is gone");
            return;
        }
        auto self = shared_from_this();
        if (state->on_screen) {
            // The advert stays loaded; the game may show it once the other one has closed.
            const std::string why = "another advert is on screen";
            Log::warning("advert: " + unit_ + " not shown: " + why);
            state->later(0.0, false, [self, why] {
                self->fire(self->on_failed_to_show, "failed to show", why);
            });
            return;
        }
        shown_ = true;
        state->on_screen = self;
        state->close_at = state->clock + std::max(0.0f, state->settings.show_seconds);
        state->shown_count += 1;
        log_advert("shown", unit_);
        state->later(0.0, false, [self] {
            self->fire(self->on_opened, "opened");
            self->fire(self->on_impression, "impression");
        });
    }

    void destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        // Handlers often hold the advert themselves; dropping them breaks that cycle.
        on_opened = nullptr;
        on_closed = nullptr;
        on_failed_to_show = nullptr;
        on_impression = nullptr;
        on_earned_reward = nullptr;
        auto state = state_.lock();
        if (state && state->on_screen.get() == this) {
            // Kept to the end of this call: the screen may hold the last reference to us.
            auto keep = std::move(state->on_screen);
            log_advert("closed", unit_, {{"reason", "destroyed"}});
        }
    }

    /// Calls one of the handlers unless the advert was destroyed. The handler is copied first: it
    /// may destroy the advert, which clears the member it came from.
    template <typename... Args>
    void fire(const std::function<void(Args...)>& handler, const char* event,
              std::type_identity_t<Args>... args) {
        if (destroyed_ || !handler) return;
        auto copy = handler;
        call_handler("advert " + std::string(event) + " handler",
                     [&] { copy(std::move(args)...); });
    }

  private:
    std::weak_ptr<LocalAdvertService::State> state_;
    std::string unit_;
    AdFormat format_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace

namespace {

// Advances the service from inside the frame, by real time, for as long as the service lives.
class LocalAdvertDriver : public SceneModule {
  public:
    LocalAdvertDriver(const Time& time, std::weak_ptr<LocalAdvertService> service,
                      std::weak_ptr<LocalAdvertService::State> state)
        : time_(time), service_(std::move(service)), state_(std::move(state)) {}
    ~LocalAdvertDriver() override {
        // The service may outlive the scene; it must not keep reading the scene's clock. Asks
        // already stamped with scene frames stay comparable with the updates that follow.
        if (auto s = state_.lock(); s && s->frames) {
            s->updates = std::max(s->updates, s->frames->frame_count());
            s->frames = nullptr;
        }
    }
    void sample_input() override {
        if (auto s = service_.lock()) s->update(time_.unscaled_delta_time());
    }

  private:
    const Time& time_;
    std::weak_ptr<LocalAdvertService> service_;
    std::weak_ptr<LocalAdvertService::State> state_;
};

}  // namespace

LocalAdvertService::LocalAdvertService(Settings settings) : state_(std::make_shared<State>()) {
    state_->settings = settings;
}

LocalAdvertService::~LocalAdvertService() = default;

std::shared_ptr<LocalAdvertService> LocalAdvertService::create_in(Scene& scene, Settings settings) {
    auto service = std::make_shared<LocalAdvertService>(settings);
    service->state_->frames = &scene.time();
    scene.add_module<LocalAdvertDriver>(scene.time(), service, service->state_);
    return service;
}

void LocalAdvertService::initialize(std::function<void(Status)> done) {
    std::weak_ptr<State> weak = state_;
    state_->later(0.0, true, [weak, done = std::move(done)] {
        if (auto s = weak.lock()) s->initialized = true;
        if (done) call_handler("advert initialise handler", [&] { done(Status::ok()); });
    });
}

void LocalAdvertService::load(std::string_view ad_unit_id, const AdRequest& request,
                              std::function<void(Result<std::shared_ptr<Advert>>)> done) {
    std::string unit(ad_unit_id);
    const AdFormat format = request.format;
    nlohmann::json extra = nlohmann::json::object();
    if (!request.keywords.empty()) extra["keywords"] = request.keywords;
    if (format == AdFormat::Rewarded) extra["format"] = "rewarded";
    log_advert("load", unit, std::move(extra));

    // The answer is settled when asked, so a later set_fail_loads() does not change it.
    std::string error;
    if (unit.empty())
        error = "the ad unit id is empty";
    else if (state_->settings.fail_loads)
        error = "no advert available (loads are set to fail)";

    std::weak_ptr<State> weak = state_;
    state_->later(state_->settings.load_seconds, true,
                  [weak, unit, format, error, done = std::move(done)] {
                      using Answer = Result<std::shared_ptr<Advert>>;
                      Answer answer = Answer::fail(error);
                      if (error.empty()) {
                          answer = Answer::ok(std::make_shared<LocalAdvert>(weak, unit, format));
                          log_advert("loaded", unit);
                      } else {
                          log_advert("failed", unit, {{"error", error}});
                          Log::warning("advert: load of '" + unit + "' failed: " + error);
                      }
                      if (done)
                          call_handler("advert load handler", [&] { done(std::move(answer)); });
                  });
}

void LocalAdvertService::update(float real_seconds) {
    State& s = *state_;
    s.updates += 1;
    s.clock += std::max(0.0f, real_seconds);

    // Take out what is due before running any of it: a completion may ask for more work, which
    // waits for the next update.
    std::vector<State::Due> ready;
    auto keep = std::stable_partition(s.due.begin(), s.due.end(), [&](const State::Due& d) {
        return !(d.asked_in < s.frame() && s.clock + kClockSlack >= d.at);
    });
    std::move(keep, s.due.end(), std::back_inserter(ready));
    s.due.erase(keep, s.due.end());
    // A completion may destroy this service; the state lives on until we are done with it.
    auto alive = state_;
    for (auto& d : ready) d.run();

    if (alive->on_screen && alive->clock + kClockSlack >= alive->close_at) {
        auto ad = std::move(alive->on_screen);
        log_advert("closed", ad->ad_unit_id());
        // The house advert always plays to its end, so a rewarded one always earns its reward.
        if (ad->format() == AdFormat::Rewarded) ad->fire(ad->on_earned_reward, "reward");
        ad->fire(ad->on_closed, "closed");
    }
}

void LocalAdvertService::set_fail_loads(bool fail) {
    state_->settings.fail_loads = fail;
}
bool LocalAdvertService::fail_loads() const {
    return state_->settings.fail_loads;
}
bool LocalAdvertService::initialized() const {
    return state_->initialized;
}
bool LocalAdvertService::showing() const {
    return state_->on_screen != nullptr;
}

std::string LocalAdvertService::showing_unit() const {
    return state_->on_screen ? state_->on_screen->ad_unit_id() : std::string();
}

float LocalAdvertService::seconds_until_close() const {
    if (!state_->on_screen) return 0.0f;
    return static_cast<float>(std::max(0.0, state_->close_at - state_->clock));
}

int LocalAdvertService::shown_count() const {
    return state_->shown_count;
}

std::size_t LocalAdvertService::requests_in_flight() const {
    return static_cast<std::size_t>(std::count_if(
        state_->due.begin(), state_->due.end(), [](const State::Due& d) { return d.is_request; }));
}

}  // namespace platform
