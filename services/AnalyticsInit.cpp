/*
 * Keeps one tagged object alive, waits in a routine until events are no longer held for consent,
 * then activates the app, initialising the service first if needed. At quit the surviving object
 * reports the order in hand. Analytics failures end in a warning, so they do not stop the game.
 */
#include "services/AnalyticsInit.h"

#include "data/CraftingObjectSO.h"
#include "platform/Sdk.h"
#include "progress/MegaGameData.h"
#include "services/AnalyticsEvents.h"

namespace voralind {

void AnalyticsInit::Awake()
{
    if (FindGameObjectsWithTag(Tag).size() > 1) {
        // Destroying the object does not end this call, and the flag keeps a copy from sending a
        // second quit report.
        _duplicate = true;
        GetEngine().Destroy(&GameObject());
        return;
    }
    GetEngine().DontDestroyOnLoad(GameObject());
    StartRoutine(StartWhenAllowed());
}

Routine AnalyticsInit::StartWhenAllowed()
{
    // The activation is an event too: nothing goes out before the player agreed.
    co_await WaitUntil([] { return !Analytics::IsHeldForConsent(); });
    IAnalyticsService* service = Analytics::Service();
    if (!service) {
        Log::Message("analytics", "There is no analytics service to start");
        co_return;
    }
    try {
        if (service->IsInitialized()) {
            service->ActivateApp();
        } else {
            // Activation waits for the service's ready callback, which looks the service up again
            // instead of holding the earlier pointer.
            service->Initialize([] {
                if (IAnalyticsService* ready = Analytics::Service()) {
                    ready->ActivateApp();
                }
            });
        }
    } catch (const AnalyticsError& e) {
        Log::Warning("analytics", Concat("The analytics service could not start: ", e.what()));
    }
}

void AnalyticsInit::OnApplicationQuit()
{
    if (_duplicate) {
        return;
    }
    try {
        const auto& order = MegaGameData::PlateInfo();
        if (!order || !order->CraftingObjectSo) {
            // Thrown so that a missing order and a failed send share the one warning below.
            throw AnalyticsError("there is no current order");
        }
        AnalyticsEvents::LogLevelQuitEvent(order->CraftingObjectSo->Name());
    } catch (const AnalyticsError& e) {
        Log::Warning("analytics", Concat("The event call LogLevelQuitEvent failed: ", e.what()));
    }
}

} // namespace voralind
