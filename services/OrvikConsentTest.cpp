/*
 * Holds analytics events back in Awake, asks for consent in Start, and on acceptance starts the
 * kit and releases the hold. The started flag it checks and sets belongs to OrvikInit, so
 * whichever component starts the kit first, the other leaves it alone.
 */
#include "services/OrvikConsentTest.h"

#include "services/OrvikInit.h"

namespace voralind {
void OrvikConsentTest::Awake()
{
    // The count covers the tag shared with OrvikInit, so a surviving object of either kind makes
    // this one a duplicate.
    if (OrvikInit::IsDuplicate("OrvikConsentTest")) {
        _duplicate = true;
        GetEngine().Destroy(&GameObject());
        return;
    }
    GetEngine().DontDestroyOnLoad(GameObject());
    // Without a kit there is nobody to ask and nothing tracked beyond the game's own events.
    if (PublisherKit::Service() && !OrvikInit::KitStarted()) {
        Analytics::SetHeldForConsent(true);
    }
}

void OrvikConsentTest::Start()
{
    IPublisherKit* kit = PublisherKit::Service();
    if (_duplicate || !kit || OrvikInit::KitStarted()) {
        return;
    }
    // The listener is set before the dialog is shown, so that an early answer is not missed.
    kit->SetConsentListener(this);
    _listening = true;
    kit->ConfigureConsentDialog({.advertisingOption = false, .agreementVersion = AgreementVersion, .onlyEu = false,
                                 .language = "en"});
    kit->ShowDefaultAgreement(ServiceSettings::Current().orvsAppId);
}

void OrvikConsentTest::OnDestroy()
{
    // A copy that never registered must not clear the survivor's listener when it goes.
    if (_listening) {
        if (IPublisherKit* kit = PublisherKit::Service()) {
            kit->SetConsentListener(nullptr);
        }
    }
}

void OrvikConsentTest::OnConsentAccepted()
{
    IPublisherKit* kit = PublisherKit::Service();
    // A repeated acceptance stops here instead of initialising the kit twice.
    if (!kit || OrvikInit::KitStarted()) {
        return;
    }
    kit->Initialize(OrvikInit::ServiceParams(), OrvikInit::ExternalKitParams(true));
    kit->FlushTracker();
    kit->Start();
    OrvikInit::MarkKitStarted();
    // Released last, once the kit runs; this lets the routine waiting in AnalyticsInit go on.
    Analytics::SetHeldForConsent(false);
    Log::Message("orvs", "Consent given");
}

void OrvikConsentTest::OnConsentDeclined()
{
    Log::Message("orvs", "No consent; nothing is tracked until the player agrees on a later start");
}

void OrvikConsentTest::OnConsentError(const std::string& /*error*/)
{
    // A dialog that failed to come is no reason to close the shop.
    Log::Warning("orvs", "The consent dialog failed; the game goes on without tracking and asks again next start");
}

void OrvikConsentTest::OnApplicationPause(bool paused)
{
    IPublisherKit* kit = PublisherKit::Service();
    // Before acceptance a pause or return must not reach the kit, since Start here would run it
    // without consent.
    if (_duplicate || !kit || !OrvikInit::KitStarted()) {
        return;
    }
    OrvikInit::LogIntegrationCheck(*kit);
    if (paused) {
        kit->Stop();
    } else {
        kit->Start();
    }
}

} // namespace voralind
