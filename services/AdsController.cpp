/*
 * Runs the adverts and brings a watched advert's reward back to the screen that asked. Start sets
 * up the service, and ShowRewardedAd starts one video at a time, marked by _showInFlight. The
 * service's callbacks only set static flags; Update takes them up in the game's own frame and
 * calls the target registered with SetRewardTarget. A reward whose screen has no target keeps its
 * bit in _adShown, so it can be paid later, even by another scene's controller. Interstitials
 * carry no reward and are polled for in a routine.
 */
#include "services/AdsController.h"

#include "platform/Sdk.h"
#include "progress/MegaGameData.h"

namespace voralind {
namespace {
// One bit per placement: Undo (0) gives 1, OrderComplete (2) gives 4.
constexpr uint32_t Bit(AdPlacement placement) { return 1u << uint32_t(placement); }
} // namespace

void AdsController::Awake() { _instance = this; }

void AdsController::OnDestroy()
{
    // A newer controller may already have registered itself, and its registration must stay.
    if (_instance.Get() == this) {
        _instance.Reset();
    }
}

void AdsController::Start()
{
    IAdvertisingService* service = Adverts::Service();
    if (!service) {
        Log::Message("ads", "There is no advertising service; no adverts are shown");
        return;
    }
    // 1. The units in the service's order.
    static constexpr AdUnit Units[] = {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Offerwall, AdUnit::Banner};
    service->Init(ServiceSettings::Current().adsAppKey, Units);
    // 2. Plain functions over static state: a notice may outlive this scene.
    RewardedVideoCallbacks callbacks;
    callbacks.rewarded = &AdsController::OnRewardedVideoRewarded;
    callbacks.closed = &AdsController::OnRewardedVideoClosed;
    callbacks.showFailed = &AdsController::OnRewardedVideoShowFailed;
    service->SetRewardedVideoCallbacks(callbacks);
    // 3, 4.
    if (!service->IsInterstitialReady()) {
        service->LoadInterstitial();
    }
    service->LoadBanner({BannerWidth, BannerHeight}, BannerPosition::Bottom);
}

void AdsController::ShowRewardedAd(AdPlacement advertisementsEnum)
{
    _advertisementsEnum = advertisementsEnum;
    Log::Message("ads", Concat("Rewarded advert for ", AdPlacementName(advertisementsEnum)));
    IAdvertisingService* service = Adverts::Service();
    if (!service) {
        Log::Message("ads", "There is no advertising service");
        return;
    }
    if (_showInFlight.load()) {
        Log::Message("ads", "An advert is on; the request waits for nothing");
        return;
    }
    if (!service->IsRewardedVideoAvailable()) {
        Log::Message("ads", "No rewarded advert is available");
        return;
    }
    // Set before the call, so a close or failure reported during it is not overwritten. A close or
    // a failed show clears it; the reward does not.
    _showInFlight.store(true);
    service->ShowRewardedVideo(std::string(AdPlacementName(advertisementsEnum)));
}

void AdsController::ShowInterstitialAd()
{
    // The first interstitial can come at order number 3.
    if (MegaGameData::OrderNumber() <= 2 || !Adverts::Service()) {
        return;
    }
    StartRoutine(InterstitialReadiness());
}

Routine AdsController::InterstitialReadiness()
{
    // Asks for a load and waits between checks, fetching the service anew each time because it may
    // go during a wait.
    for (int check = 0; check < InterstitialChecks; ++check) {
        IAdvertisingService* service = Adverts::Service();
        _available = service && service->IsInterstitialReady();
        if (_available || !service) {
            break;
        }
        service->LoadInterstitial();
        co_await WaitSeconds(InterstitialCheckSeconds);
    }
    IAdvertisingService* service = Adverts::Service();
    if (!_available || !service) {
        Log::Message("ads", "Реклама недоступна");
        co_return;
    }
    Log::Message("ads", "Ща включим");
    service->ShowInterstitial();
    if (!service->IsInterstitialReady()) {
        service->LoadInterstitial();
    }
}

// An empty function takes the target away, after which rewards for that placement wait.
void AdsController::SetRewardTarget(AdPlacement placement, std::function<void()> target)
{
    const auto index = size_t(placement);
    if (index < _targets.size()) {
        _targets[index] = std::move(target);
    }
}

bool AdsController::HasRewardTarget(AdPlacement placement) const
{
    const auto index = size_t(placement);
    return index < _targets.size() && bool(_targets[index]);
}

void AdsController::Update()
{
    if (_instance.Get() != this) {
        return;
    }
    if (const int unknown = _unknownRewards.exchange(0); unknown > 0) {
        Log::Warning("ads", Concat("A reward named no placement of the game (", unknown, "); nothing was paid"));
    }
    // Takes all waiting bits in one step; a reward that comes in during the loop lands in the
    // emptied mask and is seen next frame.
    const uint32_t pending = _adShown.exchange(0);
    if (pending == 0) {
        return;
    }
    uint32_t kept = 0;
    for (int i = 0; i < AdPlacementCount; ++i) {
        const auto placement = AdPlacement(i);
        if ((pending & Bit(placement)) == 0) {
            continue;
        }
        if (_targets[size_t(i)]) {
            // Paid, so a later wait for this placement may warn once again.
            _warned &= ~Bit(placement);
            _targets[size_t(i)]();
            continue;
        }
        kept |= Bit(placement);
        if ((_warned & Bit(placement)) == 0) {
            _warned |= Bit(placement);
            Log::Warning("ads", Concat("The reward for ", AdPlacementName(placement),
                                       " waits for its screen, which this scene does not have"));
        }
    }
    // With Undo and NewItem pending the mask is 1 + 16 = 17; if only Undo has a target, 16 goes
    // back. Or-ing, not storing, keeps rewards that arrived meanwhile.
    if (kept != 0) {
        _adShown.fetch_or(kept);
    }
}

void AdsController::OnApplicationPause(bool paused)
{
    if (IAdvertisingService* service = Adverts::Service()) {
        service->OnApplicationPause(paused);
    }
}

void AdsController::OnRewardedVideoRewarded(std::string_view placementName)
{
    if (const auto placement = AdPlacementFromName(placementName)) {
        _adShown.fetch_or(Bit(*placement));
    } else {
        _unknownRewards.fetch_add(1);
    }
}

void AdsController::OnRewardedVideoClosed() { _showInFlight.store(false); }

void AdsController::OnRewardedVideoShowFailed(std::string_view /*reason*/) { _showInFlight.store(false); }

void AdsController::ResetForTests()
{
    _adShown.store(0);
    _showInFlight.store(false);
    _unknownRewards.store(0);
    _advertisementsEnum = AdPlacement::Undo;
}

} // namespace voralind
