// AdsController: the game's side of the advertising service, one per scene; the one
// created last is Instance. It starts the service (in every scene that has one: the
// service takes repeated initialisation, and the banner request replaces the banner),
// shows interstitials from the fourth order on, and shows rewarded adverts whose reward
// it routes, on the main thread, to the screen the advert was shown for.
//
// Routing: the placement is fixed when a show starts and travels with it to the
// service and back with the reward, so a request made while a show is still on (or
// between its close and its reward) can never send the reward elsewhere. The reward
// notice may come from the service's thread: it only sets that placement's bit in the
// static atomic _adShown, which the per-frame update clears and acts on, so two notices
// before a frame pay once. A reward whose screen is not in this scene stays pending
// (with a warning) until a controller that has it runs.
//
// Reward targets are the scene's authored references, wired by the scene builder.
#pragma once

#include "platform/Core.h"
#include "services/AdPlacement.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

namespace voralind {

class AdsController : public Component {
public:
    static AdsController* Instance() { return _instance.Get(); }

    // Remembers the placement, logs it, and shows a rewarded advert for it when one is
    // available and none is on; otherwise nothing changes for the calling screen.
    void ShowRewardedAd(AdPlacement advertisementsEnum);
    // From the fourth order on (more than 2 finished), after the readiness checks.
    void ShowInterstitialAd();

    // The authored reference a placement's reward goes to; empty where the scene has none.
    void SetRewardTarget(AdPlacement placement, std::function<void()> target);
    bool HasRewardTarget(AdPlacement placement) const;

    static AdPlacement AdvertisementsEnum() { return _advertisementsEnum; }
    // A show is on: from its start to its close or failure.
    static bool IsShowInFlight() { return _showInFlight.load(); }
    bool Available() const { return _available; }

    static constexpr int InterstitialChecks = 20;
    static constexpr float InterstitialCheckSeconds = 0.1f;
    static constexpr int BannerWidth = 320;
    static constexpr int BannerHeight = 50;

    // The service's callbacks: plain functions that touch only the static atomics.
    static void OnRewardedVideoRewarded(std::string_view placementName);
    static void OnRewardedVideoClosed();
    static void OnRewardedVideoShowFailed(std::string_view reason);

    // Test hook: forgets the process's pending rewards and the show on screen.
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    Routine InterstitialReadiness();

    static inline Ref<AdsController> _instance;
    static inline AdPlacement _advertisementsEnum = AdPlacement::Undo;
    static inline std::atomic<uint32_t> _adShown{0};      // one bit per placement whose reward waits
    static inline std::atomic<bool> _showInFlight{false};
    static inline std::atomic<int> _unknownRewards{0};    // notices naming no placement of ours

    std::array<std::function<void()>, AdPlacementCount> _targets;
    uint32_t _warned = 0; // placements whose waiting reward this controller has warned of
    bool _available = false;
};

} // namespace voralind
