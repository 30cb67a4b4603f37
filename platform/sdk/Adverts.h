// The advertising mediation service stand-in: rewarded videos, interstitials and a
// banner. The game's advertising controller is its only caller.
//
//   StandInAdverts   the desktop service: a full-screen advert drawn by the game over
//                    everything, with a countdown and a close button, and a banner strip.
//                    In the window its reward notice comes from a worker thread, as on a
//                    phone; headless it is driven by frames and closes itself, so runs repeat.
//   ScriptedAdverts  the test double: records every call, availability set by the test,
//                    rewards and closes reported when (and on whichever thread) the test says.
//
// Callbacks are plain functions: a reward may be reported from another thread, after the
// component that registered them is gone, so they may only touch static state.
#pragma once

#include "platform/core/Object.h"
#include "platform/sdk/ServiceSettings.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace voralind {

class SceneObject;

enum class AdUnit : int32_t { RewardedVideo = 0, Interstitial = 1, Offerwall = 2, Banner = 3 };
enum class BannerPosition : int32_t { Bottom = 0, Top = 1 };
struct BannerSize {
    int width = 320; // density-independent pixels
    int height = 50;
    bool operator==(const BannerSize&) const = default;
};

struct RewardedVideoCallbacks {
    void (*opened)() = nullptr;
    void (*closed)() = nullptr;
    void (*availabilityChanged)(bool available) = nullptr;
    void (*started)() = nullptr;
    void (*ended)() = nullptr;
    void (*rewarded)(std::string_view placementName) = nullptr; // any thread
    void (*showFailed)(std::string_view reason) = nullptr;
};

class IAdvertisingService {
public:
    virtual ~IAdvertisingService() = default;
    // Repeated initialisation is accepted (every scene with a controller initialises).
    virtual void Init(const Secret& appKey, std::span<const AdUnit> units) = 0;
    // Replaces the callbacks registered before.
    virtual void SetRewardedVideoCallbacks(const RewardedVideoCallbacks& callbacks) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    // A later request replaces the banner shown.
    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

struct StandInAdvertsDef {
    float advertSeconds = 5.0f;        // the countdown before the close button shows
    bool rewardOnWorkerThread = true;  // false: the reward is reported on the main thread
    bool closeByItself = false;        // closes when the countdown ends, without a tap
};

class StandInAdverts final : public IAdvertisingService {
public:
    explicit StandInAdverts(StandInAdvertsDef def = {}) : _def(def) {}
    ~StandInAdverts() override;

    void Init(const Secret& appKey, std::span<const AdUnit> units) override;
    void SetRewardedVideoCallbacks(const RewardedVideoCallbacks& callbacks) override;
    bool IsRewardedVideoAvailable() const override { return _initialized && !IsShowing(); }
    void ShowRewardedVideo(const std::string& placementName) override;
    bool IsInterstitialReady() const override { return _initialized && _interstitialLoaded; }
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void OnApplicationPause(bool paused) override { _paused = paused; }

    bool IsShowing() const;
    int Inits() const { return _inits; }
    const StandInAdvertsDef& Def() const { return _def; }

    // Called by the advert on screen when it closes; a rewarded one watched to the end
    // reports its reward.
    void OnAdvertClosed(bool rewardedAdvert, bool watched, std::string placementName);

private:
    void Show(bool rewarded, const std::string& placementName);
    void JoinWorker();

    StandInAdvertsDef _def;
    RewardedVideoCallbacks _callbacks;
    bool _initialized = false;
    bool _interstitialLoaded = false;
    bool _paused = false;
    int _inits = 0;
    Ref<SceneObject> _advert; // the advert on screen
    Ref<SceneObject> _banner;
    std::thread _worker;
};

class ScriptedAdverts final : public IAdvertisingService {
public:
    void Init(const Secret& appKey, std::span<const AdUnit> units) override;
    void SetRewardedVideoCallbacks(const RewardedVideoCallbacks& callbacks) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placementName) override;
    bool IsInterstitialReady() const override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void OnApplicationPause(bool paused) override;

    // Reports the reward of the show on screen (or of `placementName`) from the calling
    // thread, as the service's worker would.
    void Reward();
    void Reward(std::string_view placementName);
    // The show on screen closes (after its reward, if any).
    void Close();
    void FailShow(std::string_view reason);

    // Set by the test
    bool rewardedAvailable = true;
    int interstitialReadyAfterLoads = 0; // ready once this many loads were asked; < 0: never

    // Seen by the test (main thread only)
    std::vector<std::string> calls;
    std::vector<std::vector<AdUnit>> inits;
    std::vector<std::string> shownRewarded; // placement names, in order
    int interstitialLoads = 0;
    int interstitialsShown = 0;
    int bannerRequests = 0;
    BannerSize bannerSize{0, 0};
    BannerPosition bannerPosition = BannerPosition::Top;
    bool hasKey = false;
    bool callbacksSet = false;
    std::string showing; // placement of the rewarded advert on screen, empty when none

private:
    std::mutex _mutex;
    RewardedVideoCallbacks _callbacks;
};

namespace Adverts {
// The process's service; null until the host (or a test) installs one.
IAdvertisingService* Service();
void SetService(std::shared_ptr<IAdvertisingService> service);
} // namespace Adverts

} // namespace voralind
