/*
 * Initialises the publisher kit once per process, then requests a video and shows it when the load
 * callback arrives. It also supplies the key sets, duplicate check and started flag that
 * OrvikConsentTest uses. A copy sets _duplicate in Awake, which makes its later callbacks leave
 * the kit alone.
 */
#include "services/OrvikInit.h"

namespace voralind {

OrvsServiceParams OrvikInit::ServiceParams()
{
    const ServiceSettings& settings = ServiceSettings::Current();
    return {settings.orvsAppId, settings.orvsClientSecret};
}

OrvsExternalKitParams OrvikInit::ExternalKitParams(bool withAttribution)
{
    const ServiceSettings& settings = ServiceSettings::Current();
    OrvsExternalKitParams params;
    params.tracker = {settings.tallybeamSdkKey, true};
    if (withAttribution) {
        // Left unset otherwise, so the kit gets no attribution keys from a start without consent.
        params.attribution = AttributionParams{settings.attributionDevKey, settings.attributionStoreAppId, false};
    }
    return params;
}

void OrvikInit::LogIntegrationCheck(const IPublisherKit& kit)
{
    // Only the verdict: a kit's own report may carry the keys it was given.
    Log::Message("orvs", kit.IntegrationCheck() ? "Integration check: pass" : "Integration check: fail");
}

bool OrvikInit::IsDuplicate(const char* who)
{
    const size_t count = FindGameObjectsWithTag(Tag).size();
    Log::Message("orvs", Concat(who, ": ", count, " ORVS objects"));
    // The caller's own object is counted when it carries the tag, so 1 means it is alone and 2
    // means another was there already.
    return count >= 2;
}

void OrvikInit::Awake()
{
    if (IsDuplicate("OrvikInit")) {
        _duplicate = true;
        GetEngine().Destroy(&GameObject());
        return;
    }
    GetEngine().DontDestroyOnLoad(GameObject());
    IPublisherKit* kit = PublisherKit::Service();
    if (!kit) {
        Log::Message("orvs", "There is no publisher kit to start");
        return;
    }
    // The object still lives on and handles video and pauses; only the second initialisation is
    // skipped.
    if (_kitStarted) {
        return;
    }
    kit->Initialize(ServiceParams(), ExternalKitParams(false));
    _kitStarted = true;
}

void OrvikInit::Start()
{
    IPublisherKit* kit = PublisherKit::Service();
    if (_duplicate || !kit) {
        return;
    }
    // Registered before the request, so that the load result has a receiver.
    kit->SetVideoListener(this);
    _listening = true;
    kit->RequestVideoContent();
}

void OrvikInit::OnDestroy()
{
    // Only the object that registered clears the listener; a destroyed copy would otherwise cut
    // off the survivor.
    if (_listening) {
        if (IPublisherKit* kit = PublisherKit::Service()) {
            kit->SetVideoListener(nullptr);
        }
    }
}

void OrvikInit::OnVideoLoaded()
{
    IPublisherKit* kit = PublisherKit::Service();
    // Asked again at this point, because a loaded video need not be showable at this moment.
    if (kit && kit->CanShowVideo()) {
        kit->ShowVideo();
    }
}

void OrvikInit::OnVideoLoadError(const std::string& /*error*/) { Log::Error("orvs", "Could not load"); }

void OrvikInit::OnVideoFinished()
{
    if (IPublisherKit* kit = PublisherKit::Service()) {
        LogIntegrationCheck(*kit);
    }
}

void OrvikInit::OnApplicationPause(bool paused)
{
    IPublisherKit* kit = PublisherKit::Service();
    if (_duplicate || !kit) {
        return;
    }
    if (paused) {
        kit->Stop();
    } else {
        kit->Start();
    }
}

} // namespace voralind
