/*
 * Provides two advertising services and the slot that holds the one in use. StandInAdverts draws
 * its adverts as overlay canvases in the running engine: Show builds the canvas, AdvertOnScreen
 * counts down on it, and closing it leads back to OnAdvertClosed, which calls the game's
 * callbacks. ScriptedAdverts draws nothing; it records the calls it receives and leaves it to its
 * driver to reward, close or fail an advert. In both, the rewarded callback may arrive on another
 * thread, so its handler must be ready for that.
 */
#include "platform/sdk/Adverts.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/OverlayKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace voralind {
namespace {

// A local static is created on first use, so the slot works whatever the order in which other
// statics start up. It is returned by reference so that SetService can assign to it.
std::shared_ptr<IAdvertisingService>& Current()
{
    static std::shared_ptr<IAdvertisingService> service;
    return service;
}

// The full-screen advert: counts down in frame time, then offers its close button (or
// closes by itself). Closing early forfeits a rewarded advert's reward, as on a phone.
class AdvertOnScreen final : public Component {
public:
    // Until this has run, _remaining is 0 and Update returns at once, so the null _service is not
    // touched.
    void Setup(StandInAdverts* service, bool rewarded, std::string placementName, Text* countdown, Button* close)
    {
        _service = service;
        _rewarded = rewarded;
        _placementName = std::move(placementName);
        _countdown = countdown;
        _close = close;
        _remaining = service->Def().advertSeconds;
        close->GameObject().SetActive(false);
        // Show creates the button with an empty handler, because this component does not exist yet
        // at that point; the real handler is added here.
        close->OnClick.Add([this] { Close(); });
        ShowCountdown();
    }

protected:
    void Update() override
    {
        // Once the countdown is over this stops the code below, so the end of the advert is
        // handled once.
        if (_remaining <= 0.0f) {
            return;
        }
        // Unscaled frame time, so the countdown does not follow the game's time scale.
        _remaining -= GetEngine().UnscaledDeltaTime();
        ShowCountdown();
        if (_remaining > 0.0f) {
            return;
        }
        if (_service->Def().closeByItself) {
            Close();
        } else if (Button* close = _close.Get()) {
            close->GameObject().SetActive(true);
        }
    }

private:
    void ShowCountdown()
    {
        if (Text* text = _countdown.Get()) {
            // Rounded up, so 4.2 seconds left shows 5 and the closing text waits until the time is
            // really over. The last frame usually overshoots below zero, which max turns into 0.
            const int seconds = int(std::ceil(std::max(_remaining, 0.0f)));
            text->SetText(seconds > 0 ? Concat("The advert ends in ", seconds, " s")
                                      : std::string(_rewarded ? "Reward earned" : "Thanks for watching"));
        }
    }
    void Close()
    {
        if (_closed) {
            return;
        }
        // The service must hear of each advert once, even if the button is clicked again before
        // the object is gone.
        _closed = true;
        const bool watched = _remaining <= 0.0f;
        // The next line still reads members, so this relies on Destroy not freeing the component
        // before Close has returned.
        GetEngine().Destroy(&GameObject());
        _service->OnAdvertClosed(_rewarded, watched, _placementName);
    }

    StandInAdverts* _service = nullptr; // the process's service outlives its adverts
    bool _rewarded = false;
    bool _closed = false;
    std::string _placementName;
    float _remaining = 0.0f;
    Ref<Text> _countdown;
    Ref<Button> _close;
};

} // namespace

// StandInAdverts

StandInAdverts::~StandInAdverts() { JoinWorker(); }

// Waits until the last reward notice has returned. Destroying or overwriting a std::thread that is
// still joinable ends the process, so this runs before both. A thread cannot join itself, so the
// rewarded callback must not lead here from the worker.
void StandInAdverts::JoinWorker()
{
    if (_worker.joinable()) {
        _worker.join();
    }
}

// A missing key only logs a warning; the units decide. With an empty list the service stays
// uninitialised: Show refuses, and LoadInterstitial and LoadBanner do nothing. A later call with
// no units switches it off again.
void StandInAdverts::Init(const Secret& appKey, std::span<const AdUnit> units)
{
    ++_inits;
    if (appKey.Empty() && !_initialized) {
        Log::Warning("ads", "No advertising app key is set; the desktop adverts run without one");
    }
    _initialized = !units.empty();
}

void StandInAdverts::SetRewardedVideoCallbacks(const RewardedVideoCallbacks& callbacks) { _callbacks = callbacks; }

bool StandInAdverts::IsShowing() const { return _advert.IsValid(); }

void StandInAdverts::ShowRewardedVideo(const std::string& placementName) { Show(true, placementName); }

void StandInAdverts::LoadInterstitial()
{
    if (_initialized) {
        _interstitialLoaded = true; // the desktop's inventory never runs dry
    }
}

void StandInAdverts::ShowInterstitial()
{
    if (!_interstitialLoaded) {
        Log::Warning("ads", "No interstitial is loaded");
        return;
    }
    // Cleared before showing, so one load allows one attempt.
    _interstitialLoaded = false;
    Show(false, "Interstitial");
}

// Refuses while another advert is up, without an engine or before Init. A refused rewarded advert
// reports showFailed; a refused interstitial ends silently.
void StandInAdverts::Show(bool rewarded, const std::string& placementName)
{
    Engine* engine = Engine::Current();
    if (!engine || !_initialized || IsShowing()) {
        if (rewarded && _callbacks.showFailed) {
            _callbacks.showFailed("no advert can be shown now");
        }
        return;
    }
    SceneObject* canvas = OverlayKit::Canvas(*engine, "Full-screen Advert", 10);
    SceneObject* back = OverlayKit::FullScreen(*engine, "Advert Screen", *canvas, {0.10f, 0.11f, 0.16f, 0.97f});
    OverlayKit::Panel(*engine, "Advert Card", *back, {0.5f, 0.55f}, {860.0f, 900.0f}, {0.0f, 0.0f},
                      {0.93f, 0.55f, 0.25f, 1.0f}, false);
    OverlayKit::Label(*engine, "Advert Title", *back, {0.5f, 0.70f}, {900.0f, 140.0f}, {0.0f, 0.0f},
                      rewarded ? "Rewarded advert" : "Advert", 96.0f, Color::White());
    OverlayKit::Label(*engine, "Advert Body", *back, {0.5f, 0.57f}, {800.0f, 220.0f}, {0.0f, 0.0f},
                      "Voralind clay: the finest glaze in town", 52.0f, Color::White());
    Text* countdown = OverlayKit::Label(*engine, "Countdown", *back, {0.5f, 0.42f}, {900.0f, 120.0f}, {0.0f, 0.0f},
                                        "", 64.0f, Color::White());
    Button* close = OverlayKit::TextButton(*engine, "Close Advert", *back, {0.5f, 0.22f}, {420.0f, 150.0f}, {0.0f, 0.0f},
                                           "Close", {0.25f, 0.55f, 0.35f, 1.0f}, [] {});
    // The component sits on the canvas, so when it destroys its own object the whole overlay goes
    // with it.
    canvas->AddComponent<AdvertOnScreen>()->Setup(this, rewarded, placementName, countdown, close);
    // Set before the callbacks run, so IsShowing is already true inside them and a second Show
    // from there is refused.
    _advert = canvas;
    if (rewarded) {
        if (_callbacks.opened) {
            _callbacks.opened();
        }
        if (_callbacks.started) {
            _callbacks.started();
        }
    }
}

// The order for a rewarded advert is ended, closed, then rewarded if it was watched to the end.
// placementName is taken by value because the caller's string belongs to the advert being
// destroyed.
void StandInAdverts::OnAdvertClosed(bool rewardedAdvert, bool watched, std::string placementName)
{
    // Reset first, so that a callback below can already show the next advert.
    _advert.Reset();
    if (!rewardedAdvert) {
        return;
    }
    if (_callbacks.ended) {
        _callbacks.ended();
    }
    if (_callbacks.closed) {
        _callbacks.closed();
    }
    if (!watched || !_callbacks.rewarded) {
        return;
    }
    if (!_def.rewardOnWorkerThread) {
        _callbacks.rewarded(placementName);
        return;
    }
    // As on a phone, the notice comes from the service's own thread, after the close.
    JoinWorker();
    // The lambda owns copies of the function and the name and touches no member, so the worker
    // shares no state with the service. The handler receives a view of that name and must copy it
    // to keep it after returning.
    _worker = std::thread([notify = _callbacks.rewarded, name = std::move(placementName)] { notify(name); });
}

void StandInAdverts::LoadBanner(BannerSize size, BannerPosition position)
{
    Engine* engine = Engine::Current();
    if (!engine || !_initialized) {
        return;
    }
    // One banner at a time: a new request replaces the old strip.
    if (SceneObject* old = _banner.Get()) {
        engine->Destroy(old);
    }
    // A dp is three canvas units on the 1080-wide reference phone.
    const Vector2 sizeUnits{float(size.width) * 3.0f, float(size.height) * 3.0f};
    const bool bottom = position == BannerPosition::Bottom;
    SceneObject* canvas = OverlayKit::Canvas(*engine, "Advert Banner");
    // A 320 by 50 banner becomes 960 by 150 units. Anchored to the bottom edge it is raised by 75,
    // half its height, so that it lies wholly on screen; at the top it is lowered by 75.
    SceneObject* strip = OverlayKit::Panel(*engine, "Banner", *canvas, {0.5f, bottom ? 0.0f : 1.0f}, sizeUnits,
                                           {0.0f, (bottom ? 0.5f : -0.5f) * sizeUnits.y},
                                           {0.20f, 0.24f, 0.34f, 0.92f}, false);
    OverlayKit::Label(*engine, "Banner Text", *strip, {0.5f, 0.5f}, sizeUnits, {0.0f, 0.0f}, "Advert", 60.0f,
                      {0.85f, 0.88f, 0.95f, 1.0f});
    _banner = canvas;
}

// ScriptedAdverts

void ScriptedAdverts::Init(const Secret& appKey, std::span<const AdUnit> units)
{
    calls.push_back("Init");
    // Copies the units, since a span does not own them and the caller's list may be gone when they
    // are examined. Each Init adds its own list.
    inits.emplace_back(units.begin(), units.end());
    // Remembers whether there was a key, not the key itself.
    hasKey = !appKey.Empty();
}

void ScriptedAdverts::SetRewardedVideoCallbacks(const RewardedVideoCallbacks& callbacks)
{
    calls.push_back("SetRewardedVideoCallbacks");
    // Pairs with the lock in Reward, which may run on another thread.
    std::lock_guard lock(_mutex);
    _callbacks = callbacks;
    callbacksSet = true;
}

bool ScriptedAdverts::IsRewardedVideoAvailable() const { return rewardedAvailable && showing.empty(); }

// Only records the request: no callback runs until Reward, Close or FailShow is called. showing
// doubles as the flag for an advert on screen, so a placement name must not be empty.
void ScriptedAdverts::ShowRewardedVideo(const std::string& placementName)
{
    calls.push_back("ShowRewardedVideo " + placementName);
    shownRewarded.push_back(placementName);
    showing = placementName;
}

bool ScriptedAdverts::IsInterstitialReady() const
{
    // With a threshold of 2 the first load is not enough and the second is. With 0 an interstitial
    // is ready without a load, and a negative value means never.
    return interstitialReadyAfterLoads >= 0 && interstitialLoads >= interstitialReadyAfterLoads;
}

void ScriptedAdverts::LoadInterstitial()
{
    calls.push_back("LoadInterstitial");
    ++interstitialLoads;
}

void ScriptedAdverts::ShowInterstitial()
{
    calls.push_back("ShowInterstitial");
    ++interstitialsShown;
    interstitialLoads = 0; // the one shown is used up
    // A threshold of 0 would leave the next one ready at once; raising it to 1 makes the following
    // interstitial need a load.
    if (interstitialReadyAfterLoads == 0) {
        interstitialReadyAfterLoads = 1;
    }
}

void ScriptedAdverts::LoadBanner(BannerSize size, BannerPosition position)
{
    calls.push_back("LoadBanner");
    ++bannerRequests;
    bannerSize = size;
    bannerPosition = position;
}

void ScriptedAdverts::OnApplicationPause(bool paused) { calls.push_back(paused ? "Pause true" : "Pause false"); }

// Uses the placement now showing and does not end the advert, so call it before Close, which
// clears the name.
void ScriptedAdverts::Reward() { Reward(showing); }

// Copies the callback under the lock but calls it after unlocking, so a handler may set new
// callbacks without waiting on the mutex held here.
void ScriptedAdverts::Reward(std::string_view placementName)
{
    void (*notify)(std::string_view) = nullptr;
    {
        std::lock_guard lock(_mutex);
        notify = _callbacks.rewarded;
    }
    if (notify) {
        notify(placementName);
    }
}

void ScriptedAdverts::Close()
{
    // Cleared before the callback, so a handler that asks for availability or shows the next
    // advert sees this one as gone. FailShow keeps the same order.
    showing.clear();
    if (_callbacks.closed) {
        _callbacks.closed();
    }
}

void ScriptedAdverts::FailShow(std::string_view reason)
{
    showing.clear();
    if (_callbacks.showFailed) {
        _callbacks.showFailed(reason);
    }
}

// Null until SetService has been given a service. The pointer does not own it, so do not keep it
// across a SetService call, which may destroy the old service.
IAdvertisingService* Adverts::Service() { return Current().get(); }

void Adverts::SetService(std::shared_ptr<IAdvertisingService> service) { Current() = std::move(service); }

} // namespace voralind
